// The committed level files: every one validates, and every grid word can be traced on its wheel.
#include <gtest/gtest.h>

#include <filesystem>

#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "levels/level_plans.hpp"

namespace fs = std::filesystem;
using namespace zelvora::levels;

namespace {
const fs::path kLevels = fs::path(ZELVORA_SOURCE_DIR) / "resources/levels";
}

TEST(CommittedLevels, EveryFileValidates) {
  for (const auto& v : check_directory(kLevels)) ADD_FAILURE() << v.module << ": " << v.rule << ": " << v.detail;
}

TEST(CommittedLevels, EveryGridWordCanBeTracedOnItsWheel) {
  LevelLoader loader(kLevels);
  for (const LevelPlan& plan : level_plans()) {
    const std::string name = "levelsl.levell" + std::to_string(plan.level);
    std::shared_ptr<const LevelTable> t;
    ASSERT_NO_THROW(t = loader.load(name)) << name;
    const auto wheel = t->wheel_letters();
    for (const auto& word : t->words()) {
      auto tiles = tiles_for_word(wheel, word);
      ASSERT_TRUE(tiles) << name << ": " << word;
      std::string traced;
      for (int tile : *tiles) traced += wheel[tile - 1];
      EXPECT_EQ(t->grid_word(traced), t->grid_word(word)) << name << ": " << word;
    }
    EXPECT_FALSE(t->grid_word("")) << name;
  }
}
