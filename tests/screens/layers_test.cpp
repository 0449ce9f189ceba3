// Screenshots with the painter's composed bottom layer are the same bytes as screenshots drawn from nothing,
// on the screens where the layer is kept: a still screen, a trace over the board, a box over it, a scrolled list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/harness.hpp"
#include "harness/process.hpp"
#include "harness/temp_folder.hpp"
#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "platform/scene.hpp"

namespace {

namespace fs = std::filesystem;
using zelvora::Harness;
using plat::Phase;

// The same app twice, on the same files: one keeps its composed layer, the other draws every shot anew.
struct Twins {
  explicit Twins(const std::map<std::string, std::string>& files) {
    for (int i = 0; i < 2; ++i) {
      for (const auto& [name, text] : files) std::ofstream(docs[i] / name, std::ios::binary) << text;
      plat::Settings s;
      s.documents = docs[i].path();
      h[i] = std::make_unique<Harness>(zelvora::HarnessOptions{.settings = s, .keepLayers = i == 0});
    }
  }
  void both(const std::function<void(Harness&)>& fn) {
    for (auto& one : h) fn(*one);
  }
  // A shot of each; the bytes of the two files must match.
  void same(const std::string& name) {
    const fs::path kept = shots / ("kept-" + name + ".png"), fresh = shots / ("fresh-" + name + ".png");
    ASSERT_TRUE(h[0]->screenshot(kept)) << name;
    ASSERT_TRUE(h[1]->screenshot(fresh)) << name;
    const std::string a = zelvora::process::readFile(kept), b = zelvora::process::readFile(fresh);
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_TRUE(a == b) << name << ": the kept layer changed the picture";
    if (const char* out = std::getenv("ZELVORA_SCREENSHOTS"))
      fs::copy_file(kept, fs::path(out) / ("layers-" + name + ".png"), fs::copy_options::overwrite_existing);
  }

  zelvora::TempFolder docs[2] = {zelvora::TempFolder{"zelvora-layers-a"}, zelvora::TempFolder{"zelvora-layers-b"}};
  zelvora::TempFolder shots{"zelvora-layers-shots"};
  std::unique_ptr<Harness> h[2];
};

// The busiest committed board, with some of its words found.
void saveBoard(plat::Store& store) {
  for (auto [name, value] : {std::pair{"chozencategory.txt", 1LL}, {"currentlvll.txt", 166LL},
                             {"completedlvll.txt", 200LL}, {"allcoins.txt", 500LL}})
    store.save(name, value);
  for (int k = 1; k <= 14; ++k) store.save("savecheckanswer" + std::to_string(k) + ".txt", k <= 5 ? 1LL : 0LL);
}

void enter(Harness& h, const std::string& scene) {
  h.platform().scenes.gotoScene(scene, plat::Effect::CrossFade);
  h.platform().settle();
  h.advance(plat::Scenes::kCrossFadeMs / 2);
}

TEST(Layers, ScreenshotsWithTheKeptLayerAreTheBytesOfOnesDrawnAnew) {
  Twins t(std::map<std::string, std::string>{{"gdprcheckz2.txt", "2"}});  // the consent question answered: the start leads to the menu
  t.both([](Harness& h) { h.advance(3500); });
  ASSERT_EQ(t.h[0]->currentScene(), "menu");
  // A still screen: the second and third shots come from the layer.
  for (const char* n : {"menu1", "menu2", "menu3"}) t.same(n);

  // Half way through a cross-fade, then settled on the board.
  t.both([](Harness& h) {
    saveBoard(h.platform().store);
    enter(h, "game");
  });
  t.same("fade");
  t.both([](Harness& h) { h.advance(1500); });
  ASSERT_EQ(t.h[0]->currentScene(), "game");
  t.same("board1");
  t.same("board2");

  // A finger from a wheel tile towards the centre and back: the band changes over the kept bottom.
  auto tile = t.h[0]->named("wheeltile1"), base = t.h[0]->named("wheelbase");
  ASSERT_TRUE(tile && base);
  t.both([&](Harness& h) { h.touch(Phase::Began, tile->x, tile->y); });
  for (int i = 1; i <= 4; ++i) {
    const double k = i <= 2 ? i / 2.0 : (4 - i) / 2.0;
    t.both([&](Harness& h) {
      h.touch(Phase::Moved, tile->x + (base->x - tile->x) * k, tile->y + (base->y - tile->y) * k);
      h.advance(Harness::kFrameMs);
    });
    t.same("trace" + std::to_string(i));
  }
  t.both([&](Harness& h) {
    h.touch(Phase::Ended, tile->x, tile->y);
    h.advance(500);
  });
  t.same("lifted");

  // The hint box over the board, as it opens and once it is open.
  auto help = t.h[0]->named("helpbutton");
  ASSERT_TRUE(help);
  t.both([&](Harness& h) {
    h.tap(help->x, help->y);
    h.advance(Harness::kFrameMs);
  });
  t.same("helpbox1");
  t.both([](Harness& h) { h.advance(1000); });
  t.same("helpbox2");
  t.same("helpbox3");

  // The level chooser, still and dragged (a clipped list over a kept background).
  t.both([](Harness& h) {
    enter(h, "listlevels");
    h.advance(1500);
  });
  ASSERT_EQ(t.h[0]->currentScene(), "listlevels");
  t.same("list1");
  t.same("list2");
  t.both([](Harness& h) { h.touch(Phase::Began, 320, 600); });
  for (int i = 1; i <= 3; ++i) {
    t.both([&](Harness& h) {
      h.touch(Phase::Moved, 320, 600 - 60 * i);
      h.advance(Harness::kFrameMs);
    });
    t.same("scroll" + std::to_string(i));
  }
}

// The frame of a solve and the one after it: the band, the wheel's tiles and letters go, the next-level
// disc comes, over a bottom that the trace had kept.
TEST(Layers, TheSolvesFramesWithTheKeptLayerAreTheBytesOfOnesDrawnAnew) {
  auto level = zelvora::levels::read_level(fs::path(ZELVORA_SOURCE_DIR) / "resources/levels", "levelsl.levell1");
  ASSERT_TRUE(level);
  const auto words = level->words();
  ASSERT_GE(words.size(), 2u);
  std::map<std::string, std::string> files{{"gdprcheckz2.txt", "2"}, {"chozencategory.txt", "1"},
                                           {"currentlvll.txt", "1"}, {"completedlvll.txt", "0"},
                                           {"answerscounter.txt", std::to_string(words.size() - 1)}};
  for (size_t k = 1; k <= 14; ++k) files["savecheckanswer" + std::to_string(k) + ".txt"] = k < words.size() ? "1" : "0";
  Twins t(files);
  t.both([](Harness& h) {
    h.advance(3500);
    enter(h, "game");
    h.advance(1500);
  });
  ASSERT_EQ(t.h[0]->currentScene(), "game");
  std::vector<std::string> wheel;
  for (int k = 1; k <= 8; ++k)
    if (auto l = t.h[0]->named("wheelletter" + std::to_string(k))) wheel.push_back(static_cast<plat::Text&>(*l).text);
  const auto tiles = zelvora::levels::tiles_for_word(wheel, words.back());
  ASSERT_TRUE(tiles);
  t.same("unsolved1");
  t.same("unsolved2");
  auto at = [&](int k) {
    auto tile = t.h[0]->named("wheeltile" + std::to_string(k));
    return std::pair{tile->x, tile->y};
  };
  t.both([&](Harness& h) { h.touch(Phase::Began, at(tiles->front()).first, at(tiles->front()).second); });
  for (size_t i = 0; i < tiles->size(); ++i) {
    for (int j = 0; j < 2; ++j) {  // each tile reached, then held a frame
      t.both([&](Harness& h) {
        h.touch(Phase::Moved, at((*tiles)[i]).first + j, at((*tiles)[i]).second);
        h.advance(Harness::kFrameMs);
      });
      t.same("spell" + std::to_string(i) + "-" + std::to_string(j));
    }
  }
  t.both([&](Harness& h) { h.touch(Phase::Ended, at(tiles->back()).first + 1, at(tiles->back()).second); });
  auto disc = t.h[0]->named("nextlvlcircle");
  ASSERT_TRUE(disc && disc->alpha > 0) << "the level was not solved";
  t.same("solved");
  t.both([](Harness& h) { h.advance(Harness::kFrameMs); });
  t.same("solved-next1");
  t.both([](Harness& h) { h.advance(Harness::kFrameMs); });
  t.same("solved-next2");
}

}  // namespace
