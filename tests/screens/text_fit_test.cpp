// Every text of every screen and box, played to through the harness, stays inside the box, plate or button it
// is written in, and a text without one inside the content area's width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.hpp"
#include "harness/temp_folder.hpp"
#include "platform/widgets.hpp"
#include "state/progress.hpp"

namespace {

using plat::Kind;
using zelvora::Harness;

constexpr double kContentWidth = plat::Display::kContentWidth;
constexpr double kSeeThrough = 0.5;
constexpr double kScrollFrom = 700, kScrollBy = 300;  // a drag up the chooser list

// A shape that a later text can be written in: its content box, and whether it is a disc.
struct Holder {
  const plat::DisplayObject* object;
  plat::Bounds box;
  bool round;
};

// Where a text's tightest line runs, against the room its holder gives it at that line's height.
struct Fit {
  const plat::Text* object;
  std::string text, holder;
  double left, right, roomLeft, roomRight;
  double width() const { return right - left; }
  double room() const { return roomRight - roomLeft; }
  double share() const { return width() / room(); }
  bool inside() const { return left >= roomLeft - 1e-6 && right <= roomRight + 1e-6; }
};

std::string describe(const plat::DisplayObject& o) {
  std::string kind = plat::kindName(o.kind);
  return o.name.empty() ? kind : kind + " " + o.name;
}

// The room a holder gives across the height y: a disc's chord there, any other shape's width.
std::pair<double, double> roomAt(const Holder& h, double y) {
  if (!h.round) return {h.box.xMin, h.box.xMax};
  const double r = (h.box.xMax - h.box.xMin) / 2, cx = (h.box.xMin + h.box.xMax) / 2,
               dy = y - (h.box.yMin + h.box.yMax) / 2;
  const double half = dy * dy < r * r ? std::sqrt(r * r - dy * dy) : 0;
  return {cx - half, cx + half};
}

bool holds(const Holder& h, double x, double y) {
  if (!h.box.contains(x, y)) return false;
  auto [l, r] = roomAt(h, y);
  return x >= l && x <= r;
}

// Every text on the stage, shown now or not (each one is shown at some moment), against the last shape drawn
// before it that holds its centre. Shapes as wide as the content area are backgrounds, dims and covers: a text
// over one of those and nothing else has the content area as its room.
std::vector<Fit> fits(Harness& h) {
  plat::Display& d = h.platform().display;
  std::vector<Holder> holders;
  std::vector<Fit> out;
  plat::walk(d.stage(), [&](const plat::DisplayObject& o, int) {
    if (o.removed()) return;
    const plat::Bounds b = o.contentBounds();
    switch (o.kind) {
      case Kind::Rect:
      case Kind::RoundedRect:
      case Kind::Image:
      case Kind::Circle:
        if (b.xMax - b.xMin < kContentWidth)
          holders.push_back({&o, b, o.kind == Kind::Circle});
        else if (o.alpha * o.fill.a >= kSeeThrough)
          holders.clear();  // a background or cover hides what lies under it; a dim leaves it in sight
        return;
      case Kind::Text: break;
      default: return;
    }
    const auto& t = static_cast<const plat::Text&>(o);
    if (t.metrics.lines.empty() || t.text.empty()) return;
    const double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    const Holder* holder = nullptr;
    for (auto it = holders.rbegin(); it != holders.rend() && !holder; ++it)
      if (holds(*it, cx, cy)) holder = &*it;
    // Each line where the painter puts it: aligned inside the text's own box, in content units.
    const double w = t.metrics.width, sx = w > 0 ? (b.xMax - b.xMin) / t.width() : 1;
    const double step = (b.yMax - b.yMin) / static_cast<double>(t.metrics.lines.size());
    Fit worst{};
    double worstSlack = 1e18;
    for (size_t i = 0; i < t.metrics.lines.size(); ++i) {
      const std::string& line = t.metrics.lines[i];
      if (line.find_first_not_of(' ') == std::string::npos) continue;
      const double lw = d.metrics().measureText(t.font, t.fontSize, line, 0).width;
      const double left = t.align == plat::Align::Left ? -w / 2 : t.align == plat::Align::Right ? w / 2 - lw : -lw / 2;
      const double y = b.yMin + step * (static_cast<double>(i) + 0.5);
      const double x0 = cx + left * sx, x1 = x0 + lw * sx;
      auto [rl, rr] = holder ? roomAt(*holder, y) : std::pair<double, double>{0, kContentWidth};
      Fit f{&t, line, holder ? describe(*holder->object) : "content area", x0, x1, rl, rr};
      const double slack = std::min(x0 - rl, rr - x1);
      if (slack < worstSlack || (slack == worstSlack && f.width() > worst.width())) worst = f, worstSlack = slack;
    }
    if (worstSlack < 1e18) out.push_back(worst);
  });
  return out;
}

// How a case starts and what it plays through before its texts are measured.
struct Case {
  const char* name;
  std::map<std::string, std::string> files;  // in the documents folder before the start
  std::function<void(Harness&)> play;
  const char* scene;  // where the play must end
  const char* layer = nullptr;  // the box open over the screen: the widest are told of its texts
};

// Test listings name a case, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

bool inLayer(const plat::DisplayObject& o, const char* layer) {
  if (!layer) return true;
  for (const plat::Group* g = o.parent(); g; g = g->parent())
    if (g->name == layer) return true;
  return false;
}

std::pair<double, double> centre(const plat::DisplayObject& o) {
  plat::Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

void tapNamed(Harness& h, const std::string& name) {
  auto o = h.named(name);
  ASSERT_TRUE(o) << "no " << name << " on " << h.currentScene();
  auto [x, y] = centre(*o);
  h.tap(x, y);
}

// The chooser button with this number, scrolled into the list's window as a player drags it there, and tapped.
void tapChooser(Harness& h, int number) {
  std::shared_ptr<plat::Button> found;
  plat::walk(h.platform().display.stage(), [&](const plat::DisplayObject& o, int) {
    auto* b = dynamic_cast<const plat::Button*>(&o);
    if (b && b->id() == std::to_string(number))
      found = std::static_pointer_cast<plat::Button>(const_cast<plat::Button*>(b)->shared_from_this());
  });
  ASSERT_TRUE(found) << "no chooser button " << number;
  for (int drags = 0; drags < 10 && centre(found->shape()).second > kScrollFrom; ++drags) {
    h.drag({{kContentWidth / 2, kScrollFrom}, {kContentWidth / 2, kScrollFrom - kScrollBy}});
    h.advance(1500);
  }
  auto [x, y] = centre(found->shape());
  h.tap(x, y);
}

// A scene's cross-fade, its frame's timer and the menu's later buttons.
void settle(Harness& h) { h.advance(plat::Scenes::kCrossFadeMs + 2000 + 100); }

void toMenu(Harness& h) { h.advance(3500); }

void toCategories(Harness& h) {
  toMenu(h);
  tapNamed(h, "start");
  settle(h);
}

// A finger held on the wheel after passing every tile: the longest word the wheel makes shows in the word box.
void traceEveryTile(Harness& h) {
  auto tile = [&](int k) { return h.named("wheeltile" + std::to_string(k)); };
  std::vector<std::pair<double, double>> at;
  for (int k = 1; tile(k) && h.named("wheelletter" + std::to_string(k)); ++k) at.push_back(centre(*tile(k)));
  ASSERT_FALSE(at.empty()) << "no wheel on " << h.currentScene();
  h.touch(plat::Phase::Began, at[0].first, at[0].second);
  for (auto [x, y] : at) h.touch(plat::Phase::Moved, x, y);
  h.advance(100);
}

// The board of that category and level, reached as a player reaches it: the menu continues into the level
// left in play.
std::map<std::string, std::string> inPlay(int category, int level) {
  const auto& c = zelvora::progress::category(category);
  return {{"gdprcheckz2.txt", "2"},
          {"chozencategory.txt", std::to_string(category)},
          {c.currentFile, std::to_string(level)},
          {c.completedFile, std::to_string(level - 1)},
          {"extrawords.txt", "9"}};
}

void toBoard(Harness& h) {
  toMenu(h);
  h.advance(plat::Scenes::kCrossFadeMs + 500);
}

std::function<void(Harness&)> board() {
  return [](Harness& h) {
    toBoard(h);
    traceEveryTile(h);
  };
}

std::function<void(Harness&)> boxOver(const char* button) {
  return [button](Harness& h) {
    toBoard(h);
    tapNamed(h, button);
    h.advance(500);
  };
}

std::function<void(Harness&)> levelChooser(int category) {
  return [category](Harness& h) {
    toCategories(h);
    tapChooser(h, category);
    settle(h);
  };
}

const std::map<std::string, std::string> kAnswered{{"gdprcheckz2.txt", "2"}};

const std::vector<Case> kCases{
    {"ConsentQuestion", {}, [](Harness& h) { h.advance(2000); }, "gdprcheck"},
    {"ConsentAgreed", {}, [](Harness& h) { h.advance(2000), tapNamed(h, "agree"), h.advance(1000); }, "gdpryes"},
    {"ConsentRefused", {}, [](Harness& h) { h.advance(2000), tapNamed(h, "refuse"), h.advance(1000); }, "gdprno"},
    // First visit: the loading cover and Start, before the switches and links show.
    {"MenuUnderItsCover", kAnswered, [](Harness& h) { h.advance(1500); }, "menu"},
    {"MenuWithTheSwitchesOff",
     {{"gdprcheckz2.txt", "2"}, {"musicontxt.txt", "1"}, {"soundontxt.txt", "1"}},
     toMenu,
     "menu"},
    {"Information", kAnswered, [](Harness& h) { toMenu(h), tapNamed(h, "information"), settle(h); }, "moreinfo"},
    {"Categories", kAnswered, toCategories, "categories"},
    {"LevelsOfCategory1", kAnswered, levelChooser(1), "listlevels"},
    {"LevelsOfCategory2", kAnswered, levelChooser(2), "listlevels"},
    {"LevelsOfCategory3", kAnswered, levelChooser(3), "listlevels"},
    {"LevelsOfCategory4", kAnswered, levelChooser(4), "listlevels"},
    {"LevelsOfCategory5", kAnswered, levelChooser(5), "listlevels"},
    {"LevelsOfCategory6", kAnswered, levelChooser(6), "listlevels"},
    {"Completion", kAnswered,
     [](Harness& h) { toMenu(h), h.platform().scenes.gotoScene("donelvls"), h.platform().settle(), settle(h); },
     "donelvls"},
    {"Board100Cells", inPlay(1, 14), board(), "game"},
    {"Board200Cells", inPlay(1, 104), board(), "game"},
    {"Board300Cells", inPlay(1, 150), board(), "game"},
    {"BoardOfCategory2", inPlay(2, 60), board(), "game"},
    {"BoardOfCategory3", inPlay(3, 40), board(), "game"},
    {"BoardOfCategory4", inPlay(4, 20), board(), "game"},
    {"BoardOfCategory5", inPlay(5, 50), board(), "game"},
    {"BoardOfCategory6", inPlay(6, 20), board(), "game"},
    {"HintBox100Cells", inPlay(1, 14), boxOver("helpbutton"), "game", "helpbox"},
    {"HintBox200Cells", inPlay(1, 104), boxOver("helpbutton"), "game", "helpbox"},
    {"HintBox300Cells", inPlay(1, 150), boxOver("helpbutton"), "game", "helpbox"},
    {"SettingsBox", inPlay(1, 14), boxOver("settingsbutton"), "game", "setbox"},
    {"ExtraWordsBox", inPlay(1, 14), boxOver("extrabutton"), "game", "extrabox"},
    {"ExitAlert", kAnswered, [](Harness& h) { toMenu(h), h.key(plat::KeyEvent::Back), h.advance(100); }, "menu",
     "alert"},
};

class TextFit : public ::testing::TestWithParam<Case> {};

TEST_P(TextFit, EveryTextStaysInsideWhatItIsWrittenIn) {
  const Case& c = GetParam();
  zelvora::TempFolder docs{"zelvora-textfit"};
  for (const auto& [name, text] : c.files) std::ofstream(docs.path() / name, std::ios::binary) << text;
  plat::Settings s;
  s.documents = docs.path();
  Harness h(zelvora::HarnessOptions{.settings = s});
  c.play(h);
  ASSERT_EQ(h.currentScene(), c.scene);
  if (c.layer) {
    ASSERT_TRUE(h.named(c.layer)) << "the " << c.layer << " is not open";
  }

  auto all = fits(h);
  ASSERT_FALSE(all.empty());
  // For the record: the text that fills most of its box, and the widest written on nothing.
  const Fit *widestBoxed = nullptr, *widestFree = nullptr;
  for (const Fit& f : all) {
    EXPECT_TRUE(f.inside()) << "\"" << f.text << "\" spans " << f.left << " to " << f.right << " (" << f.width()
                            << " wide) in its " << f.holder << " from " << f.roomLeft << " to " << f.roomRight
                            << " (" << f.room() << ")";
    if (!inLayer(*f.object, c.layer)) continue;
    const Fit*& widest = f.holder == "content area" ? widestFree : widestBoxed;
    if (!widest || f.share() > widest->share()) widest = &f;
  }
  for (const Fit* f : {widestBoxed, widestFree})
    if (f)
      std::cout << "widest: " << c.name << ": \"" << f->text << "\" " << f->width() << " in " << f->holder << " "
                << f->room() << "\n";
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAndBox, TextFit, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
