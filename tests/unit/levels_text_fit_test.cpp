// Fact lines over the next-level disc: in categories 1 to 5 a solved level shows its lines over the red disc, and
// every line of every committed level must stay on the disc's red face, inside the wheel base's grey ring, at the
// height where the board draws it, measured in the font and size the board draws it in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/harness.hpp"
#include "levels/module_name.hpp"
#include "platform/resources.hpp"
#include "platform/sdl/media.hpp"

#include <SDL_ttf.h>

namespace {

namespace fs = std::filesystem;
using zelvora::Harness;

const fs::path kLevels = fs::path(ZELVORA_SOURCE_DIR) / "resources/levels";
constexpr int kFactLines = 5;
constexpr int kCategoriesOverDisc = 5;
const char* const kSuffixes[] = {"l", "ns", "nh", "np", "nf"};

// Where the board puts the disc and its fact lines in one category, read from the board itself.
struct DiscLook {
  double cx = 0, cy = 0, radius = 0;
  double lineX[kFactLines + 1] = {};
  double lineY[kFactLines + 1] = {};
  double lineHeight = 0;
  std::string font;
  double fontSize = 0;
};

DiscLook boardLook(int category) {
  Harness h(zelvora::HarnessOptions{
      .resourceRoots = {ZELVORA_BUILT_RESOURCES_DIR, fs::path(ZELVORA_SOURCE_DIR) / "resources"}});
  const std::string suffix = kSuffixes[category - 1];
  for (const auto& [name, value] : std::map<std::string, std::string>{{"chozencategory.txt", std::to_string(category)},
                                                                      {"currentlvl" + suffix + ".txt", "1"},
                                                                      {"completedlvl" + suffix + ".txt", "0"}})
    h.platform().store.save(name, value);
  h.platform().scenes.gotoScene("game");
  h.platform().settle();
  h.advance(100);
  DiscLook look;
  auto disc = std::dynamic_pointer_cast<plat::Circle>(h.named("nextlvlcircle"));
  if (!disc) return look;
  look.cx = disc->x;
  look.cy = disc->y;
  look.radius = disc->radius;
  for (int k = 1; k <= kFactLines; ++k) {
    auto t = std::dynamic_pointer_cast<plat::Text>(h.named("facttext" + std::to_string(k)));
    if (!t) return DiscLook{};
    look.lineX[k] = t->x;
    look.lineY[k] = t->y;
    look.lineHeight = t->height();
    look.font = t->font;
    look.fontSize = t->fontSize;
  }
  return look;
}

const DiscLook& lookOf(int category) {
  static std::map<int, DiscLook> looks;
  auto it = looks.find(category);
  if (it == looks.end()) it = looks.emplace(category, boardLook(category)).first;
  return it->second;
}

plat::sdl::Media& media() {
  static const plat::Resources resources({ZELVORA_BUILT_RESOURCES_DIR});
  static const bool ttf = TTF_WasInit() || TTF_Init() == 0;
  static plat::sdl::Media m(resources);
  EXPECT_TRUE(ttf) << TTF_GetError();
  return m;
}

// How far a centred line of that width, drawn as fact line k, runs past the disc's red face on either side, at the
// edge of its box farther from the disc's centre (the grey of the wheel's base rings the face); 0 when it fits.
double overflow(const DiscLook& look, int k, double width) {
  const double dy = std::abs(look.lineY[k] - look.cy) + look.lineHeight / 2;
  const double half = dy * dy < look.radius * look.radius ? std::sqrt(look.radius * look.radius - dy * dy) : 0;
  const double left = look.lineX[k] - width / 2, right = look.lineX[k] + width / 2;
  return std::max({0.0, (look.cx - half) - left, right - (look.cx + half)});
}

double overflowOf(int category, int k, const std::string& line) {
  const DiscLook& look = lookOf(category);
  return overflow(look, k, media().measureText(look.font, look.fontSize, line, 0).width);
}

TEST(FactLinesFitTheDisc, TheBoardShowsTheDiscAndFiveLinesInEachCategory) {
  for (int c = 1; c <= kCategoriesOverDisc; ++c) {
    const DiscLook& look = lookOf(c);
    EXPECT_GT(look.radius, 0) << "category " << c;
    EXPECT_FALSE(look.font.empty()) << "category " << c;
    for (int k = 1; k <= kFactLines; ++k)
      EXPECT_LT(std::abs(look.lineY[k] - look.cy), look.radius) << "category " << c << " line " << k;
  }
}

// The rule itself: a long line low on the disc runs past it, the same line high up and a short one do not.
TEST(FactLinesFitTheDisc, CatchesALineWiderThanTheDiscAtItsHeight) {
  const std::string longLine = "που βγαίνει από τον κορμό.";
  EXPECT_GT(overflowOf(1, 5, longLine), 0);
  EXPECT_EQ(overflowOf(1, 1, longLine), 0);
  EXPECT_EQ(overflowOf(1, 5, "Λίγα λόγια."), 0);
}

TEST(FactLinesFitTheDisc, EveryCommittedLineOfCategoriesOneToFive) {
  std::ostringstream report;
  int lines = 0, levels = 0;
  for (int c = 1; c <= kCategoriesOverDisc; ++c) {
    const auto* cat = zelvora::levels::category_modules(c);
    ASSERT_NE(cat, nullptr);
    for (int n = 1; n <= cat->count; ++n) {
      const fs::path file = kLevels / zelvora::levels::module_file({c, n});
      std::ifstream in(file);
      if (!in) continue;  // a missing level is the loader's and the checker's concern
      const auto j = nlohmann::json::parse(in, nullptr, false);
      if (j.is_discarded()) continue;
      bool bad = false;
      for (int k = 1; k <= kFactLines; ++k) {
        char field[8];
        std::snprintf(field, sizeof field, "fact%02d", k);
        if (!j.contains(field) || !j[field].is_string() || j[field].get<std::string>().empty()) continue;
        const std::string line = j[field];
        if (const double over = overflowOf(c, k, line); over > 0) {
          report << file.parent_path().filename().string() << "/" << file.filename().string() << " line " << k
                 << " \"" << line << "\" by " << std::lround(over) << " px\n";
          ++lines;
          bad = true;
        }
      }
      levels += bad ? 1 : 0;
    }
  }
  EXPECT_EQ(lines, 0) << lines << " lines in " << levels << " levels run past the disc:\n" << report.str();
}

}  // namespace
