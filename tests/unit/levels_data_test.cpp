// The committed level files: every one validates, and every grid word can be traced on its wheel.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "levels/greek_text.hpp"
#include "levels/vocabulary.hpp"
#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "levels/level_plans.hpp"

namespace fs = std::filesystem;
using namespace zelvora::levels;

namespace {
// Holds the level files and the level plans against the rules from both sides. Some tests take the
// committed data as it stands and expect no violation: a check of the whole folder, a trace of
// every planned level and fixed tallies for blocks of ten levels. Others start from a copy of a
// good level or plan, put in one fault and expect it to be reported. The loops over level_plans()
// cover only what that list holds, so the test that pins its exact set of numbers keeps their
// reach from shrinking unnoticed.
const fs::path kLevels = fs::path(ZELVORA_SOURCE_DIR) / "resources/levels";
}

TEST(CommittedLevels, EveryFileValidates) {
  const fs::path tools = fs::path(ZELVORA_SOURCE_DIR) / "tools/levelgen";
  std::string error;
  auto vocabulary = read_vocabulary(tools / "vocabulary.txt", error);
  ASSERT_TRUE(vocabulary) << error;
  for (const auto& v : check_directory(kLevels, *vocabulary)) ADD_FAILURE() << v.module << ": " << v.rule << ": " << v.detail;
}

TEST(CommittedLevels, EveryGridWordCanBeTracedOnItsWheel) {
  LevelLoader loader(kLevels);
  for (const LevelPlan& plan : level_plans()) {
    const std::string name = "levelsl.levell" + std::to_string(plan.level);
    // Declared before the load because ASSERT_NO_THROW puts its statement in a block of its own; a
    // variable declared in there would be gone on the next line.
    std::shared_ptr<const LevelTable> t;
    ASSERT_NO_THROW(t = loader.load(name)) << name;
    const auto wheel = t->wheel_letters();
    for (const auto& word : t->words()) {
      auto tiles = tiles_for_word(wheel, word);
      ASSERT_TRUE(tiles) << name << ": " << word;
      std::string traced;
      // Tile numbers start at 1, so tile 1 is wheel[0]. The word is spelled again from the tiles,
      // so the lookup below runs on what a trace yields and not on the stored word.
      for (int tile : *tiles) traced += wheel[tile - 1];
      EXPECT_EQ(t->grid_word(traced), t->grid_word(word)) << name << ": " << word;
    }
    EXPECT_FALSE(t->grid_word("")) << name;
  }
}

TEST(CommittedLevels, TheHandLaidLevelsAreLevels1And10To18And100To179) {
  // Both sides are sets, so the order of the plans does not matter; a missing or an extra level
  // number fails.
  std::set<int> planned, wanted{1};
  for (const LevelPlan& plan : level_plans()) planned.insert(plan.level);
  for (int n = 10; n <= 18; ++n) wanted.insert(n);
  for (int n = 100; n <= 179; ++n) wanted.insert(n);
  EXPECT_EQ(planned, wanted);
}

// A committed level with one fault put in is caught by the rule that guards its figure.
TEST(CommittedLevels, AFaultInALaterLevelIsCaughtByItsRule) {
  LevelLoader loader(kLevels);
  struct Case {
    int level;
    const char* rule;
    std::function<void(LevelTable&)> fault;
  };
  auto reversed_word1 = [](LevelTable& t) {
    auto letters = *split_capitals(t.correctword[0]);
    for (std::size_t k = 0; k < letters.size(); ++k) t.boxletter[k] = letters[letters.size() - 1 - k];
  };
  const Case cases[] = {
      {14, "fact-length", [](LevelTable& t) { t.fact[1] = "Νερό που γίνεται ατμός"; }},
      {15, "fact-length", [](LevelTable& t) { t.fact[1] = "Φυτό της Ασίας με"; }},
      {170, "wheel-order", reversed_word1},
      {150, "wheel-order",
       [](LevelTable& t) {
         // A wheel that holds grid word 7 (four letters) reversed, in its last four tiles.
         auto all = *split_capitals(t.correctword[0]);
         auto seven = *split_capitals(t.correctword[6]);
         std::vector<std::string> rest = all;
         for (const auto& l : seven) rest.erase(std::find(rest.begin(), rest.end(), l));
         for (std::size_t k = 0; k < rest.size(); ++k) t.boxletter[k] = rest[k];
         for (std::size_t k = 0; k < seven.size(); ++k) t.boxletter[rest.size() + k] = seven[seven.size() - 1 - k];
       }},
      {171, "headword", [](LevelTable& t) { t.fact[2] = "πίτα, ελιά, αλάτι:"; }},
      {171, "glossary-entry", [](LevelTable& t) { t.fact[3] = "Τρόφιμα."; }},
      {177, "special-lines", [](LevelTable& t) { t.fact[4] = "Κάθε πράγμα στην ώρα του."; }},
      {162, "special-lines", [](LevelTable& t) { t.fact[1] = "Και καφτός."; }},
      {148, "headword", [](LevelTable& t) { t.fact[3] = "κρανίο: (ουσιαστικό)"; }},
      {144, "headword", [](LevelTable& t) { t.fact[0] = "παύλος: (ουσιαστικό)"; }},
      {145, "headword", [](LevelTable& t) { t.fact[0] = "τόνος: (ουσιαστικό)"; }},
      {141, "headword", [](LevelTable& t) { t.fact[0] = "φορεσιά: (ουσιαστικό)"; }},
      {170, "definition", [](LevelTable& t) { t.fact[4] = "ο μετρητής χιλιομέτρων."; }},
      {149, "wheel-figures", [](LevelTable& t) { t.boxletter[0] = "Α"; }},
      // The word class of each entry of levels 150 to 179.
      {152, "headword", [](LevelTable& t) { t.fact[2] = "κούραση: (επίθετο)"; }},
      {175, "headword", [](LevelTable& t) { t.fact[0] = "αργός: (ουσιαστικό)"; }},
      {161, "headword", [](LevelTable& t) { t.fact[0] = "έτσι: (ουσιαστικό)"; }},
      {163, "headword", [](LevelTable& t) { t.fact[2] = "ακριβώς: (επίθετο)"; }},
      {171, "headword", [](LevelTable& t) { t.fact[3] = "(επίθετα)"; }},
  };
  for (const Case& c : cases) {
    const std::string name = "levelsl.levell" + std::to_string(c.level);
    LevelTable t = *loader.load(name);
    ASSERT_TRUE(check_plan(t, {1, c.level}).empty()) << name;
    c.fault(t);
    bool caught = false;
    for (const auto& v : check_plan(t, {1, c.level})) caught = caught || v.rule == c.rule;
    EXPECT_TRUE(caught) << name << " fault not caught by " << c.rule;
  }
}

// A layout that passes its block's highest cell, or a top level of a block that falls short of it.
TEST(LevelPlans, TheHighestCellOfEachBlockOf150To179Holds) {
  for (const LevelPlan& plan : level_plans()) EXPECT_FALSE(highest_cell_fault(plan)) << plan.level;
  struct Case {
    int level;
    std::string_view layout;
  };
  const Case cases[] = {
      {156, "7:121a 6:65d 5:47d 5:102d 5:161a 5:85a 4:47a 4:129d"},   // word 8 down to cell 189
      {176, "7:8d 6:104a 6:66d 6:61a 6:161a 5:3d 5:25a 4:143d"},      // word 8 down to cell 203
      {166, "7:8d 7:102a 7:5a 6:103d 6:64a 6:141a 5:11d 5:202a"},    // the block's top level ends at 206
      {179, "7:82a 7:24d 5:82d 6:67d 5:6d 5:6a 4:164a 4:41a"},       // and at 167
  };
  for (const Case& c : cases) {
    // Only the layout is swapped. The copied plan keeps its level number, so the layout is judged
    // by the limit of that level's block.
    LevelPlan plan = *level_plan(c.level);
    plan.layout = c.layout;
    EXPECT_TRUE(highest_cell_fault(plan)) << c.level;
  }
}

// Over each block of levels 150 to 179, the glossary word classes and the highest cell used add up to the
// block's figures.
TEST(CommittedLevels, LevelsOf150To179ShowTheirBlocksWordClassesAndHighestCell) {
  LevelLoader loader(kLevels);
  // Covers the ten levels from first on: how often each word class occurs in their fact lines, and
  // the largest cell number any of their words uses.
  struct Block {
    int first;
    std::map<std::string, int> classes;
    int highest_cell;
  };
  const Block blocks[] = {
      {150, {{"ουσιαστικό", 16}, {"επίθετο", 2}}, 184},
      {160, {{"ουσιαστικό", 13}, {"επίρρημα", 2}, {"επίθετο", 1}, {"κύριο όνομα", 1}, {"ζεματιστός", 1}}, 207},
      {170, {{"ουσιαστικό", 12}, {"ουσιαστικά", 1}, {"επίθετο", 2}, {"επίρρημα", 2}, {"ζώο", 1}}, 187},
  };
  for (const Block& b : blocks) {
    std::map<std::string, int> classes;
    int highest = 0;
    for (int n = b.first; n < b.first + 10; ++n) {
      const LevelTable t = *loader.load("levelsl.levell" + std::to_string(n));
      for (const auto& line : t.fact) {
        // "word: (class)", or "(classes)" alone under the head line of several words.
        const auto open = line.find('(');
        // The npos test comes first, so back() is never called on an empty line. Text before the
        // bracket must end in ": " right at it: in "ab: (x)" the bracket is at 4 and ": (" is
        // found at 2, which is 4 - 2. A line that starts with the bracket skips that test.
        if (open == std::string::npos || line.back() != ')' || (open > 0 && line.find(": (") != open - 2)) continue;
        // The length leaves out everything up to the opening bracket and the closing one: for "ab:
        // (x)", size 7 and bracket at 4, it is substr(5, 1), "x".
        classes[line.substr(open + 1, line.size() - open - 2)]++;
      }
      for (const auto& word : t.positionletters)
        for (int cell : word) highest = std::max(highest, cell);
    }
    // Whole maps are compared, so a class that is not in the table fails just as a wrong count
    // does.
    EXPECT_EQ(classes, b.classes) << "levels " << b.first << " to " << b.first + 9;
    // Equality means that some level of the block reaches this cell and none goes beyond it.
    EXPECT_EQ(highest, b.highest_cell) << "levels " << b.first << " to " << b.first + 9;
  }
}
