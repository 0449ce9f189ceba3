// The reviewed vocabulary: how its file is read, and the rule that every grid word stands in it with a verdict its
// level may show.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "levels/level_table.hpp"
#include "levels/vocabulary.hpp"
#include "levels/vocabulary_check.hpp"

namespace fs = std::filesystem;
using namespace zelvora::levels;

namespace {

const fs::path kFixtures = fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures";

// The level fixture's words are ΝΕΡΟ, ΝΟΕ and ΡΟΕ.
LevelTable fixture_table() {
  std::ifstream in(kFixtures / "levels/levelsl/levell2.json");
  return *parse_level_table(nlohmann::ordered_json::parse(in), "levelsl.levell2", 1).table;
}

Vocabulary fixture_vocabulary() {
  std::string error;
  auto v = read_vocabulary(kFixtures / "vocabulary/vocabulary.txt", error);
  EXPECT_TRUE(v) << error;
  return v.value_or(Vocabulary{});
}

std::vector<std::string> found(const std::vector<std::pair<ModuleId, LevelTable>>& levels, const Vocabulary& v) {
  std::vector<std::string> out;
  for (const auto& x : check_vocabulary(levels, v)) out.push_back(x.module + " " + x.rule + " " + x.detail);
  return out;
}

}  // namespace

TEST(Vocabulary, ReadsVerdictsAndReasons) {
  const Vocabulary v = fixture_vocabulary();
  ASSERT_EQ(v.size(), 3u);
  EXPECT_EQ(v.at("ΝΕΡΟ").verdict, Verdict::Everyday);
  EXPECT_EQ(v.at("ΝΟΕ").verdict, Verdict::Rare);
  EXPECT_EQ(v.at("ΝΟΕ").reason, "seldom said");
  EXPECT_EQ(everyday_words(v), std::set<std::string>{"ΝΕΡΟ"});
  for (auto verdict : {Verdict::Everyday, Verdict::Rare, Verdict::Learned, Verdict::Odd, Verdict::Unsuitable,
                       Verdict::Name})
    EXPECT_EQ(parse_verdict(verdict_name(verdict)), verdict);
}

TEST(Vocabulary, AMalformedLineIsRefusedWithItsLineNumber) {
  const struct {
    const char* text;
    const char* says;
  } cases[] = {
      {"ΝΕΡΟ\teveryday\nΓΑΤΑ\n", "t:2: no verdict"},
      {"ΝΕΡΟ\tcommon\n", "t:1: \"common\" is no verdict"},
      {"ΝΕΡΟ\trare\n", "t:1: ΝΕΡΟ is rare without a reason"},
      {"ΝΕΡΟ\trare\t \n", "without a reason"},
      {"νερό\teveryday\n", "is no word of Greek capitals"},
      {"ΝΕΡΟ\teveryday\n# a note\nΝΕΡΟ\tname\tbrand\n", "t:3: ΝΕΡΟ stands twice"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_vocabulary(c.text, "t", error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_TRUE(parse_vocabulary("# comment\r\nΝΕΡΟ\teveryday\r\n\r\nΝΟΕ\todd\tgenitive\r\n", "t", error)) << error;
  EXPECT_FALSE(read_vocabulary(kFixtures / "vocabulary/no-such-file.txt", error));
  EXPECT_NE(error.find("cannot be read"), std::string::npos);
}

TEST(VocabularyCheck, AGridWordUnreadOrOfAVerdictItsLevelMayNotShowFails) {
  const LevelTable t = fixture_table();
  Vocabulary v = fixture_vocabulary();
  // ΡΟΕ is learned; ΝΟΕ, rare, is left to the rule on rare words.
  EXPECT_EQ(found({{{1, 2}, t}}, v),
            std::vector<std::string>{"levelsl.levell2 word-verdict ΡΟΕ is learned (bookish)"});
  for (auto bad : {Verdict::Odd, Verdict::Unsuitable, Verdict::Name}) {
    v["ΡΟΕ"] = {bad, "why"};
    EXPECT_EQ(found({{{1, 2}, t}}, v).size(), 1u) << verdict_name(bad);
  }
  v["ΡΟΕ"] = {Verdict::Everyday, ""};
  EXPECT_EQ(found({{{1, 2}, t}}, v), std::vector<std::string>{});
  v.erase("ΝΟΕ");
  EXPECT_EQ(found({{{1, 2}, t}}, v),
            std::vector<std::string>{"levelsl.levell2 unread-word ΝΟΕ is not in the reviewed vocabulary"});
}

TEST(VocabularyCheck, AThemedLevelsAnswerIsExemptButNotItsOtherWords) {
  LevelTable t = fixture_table();
  Vocabulary v = fixture_vocabulary();
  v["ΝΕΡΟ"] = {Verdict::Name, "a name"};
  v["ΡΟΕ"] = {Verdict::Everyday, ""};
  // Word 1 of a themed level is what its question asks for.
  EXPECT_EQ(found({{{4, 7}, t}}, v), std::vector<std::string>{});
  v.erase("ΝΕΡΟ");
  EXPECT_EQ(found({{{4, 7}, t}}, v), std::vector<std::string>{});
  // The general category has no answer: its word 1 is read too.
  EXPECT_EQ(found({{{1, 2}, t}}, v).size(), 1u);
  v["ΝΟΕ"] = {Verdict::Odd, "accusative"};
  EXPECT_EQ(found({{{4, 7}, t}}, v),
            std::vector<std::string>{"levelsnp.levelnp7 word-verdict ΝΟΕ is odd (accusative)"});
}

TEST(VocabularyCheck, ANameStandsOnlyWhereAHandLaidLevelMustGlossOne) {
  std::ifstream in(fs::path(ZELVORA_SOURCE_DIR) / "resources/levels/levelsl/levell11.json");
  const LevelTable t = *parse_level_table(nlohmann::ordered_json::parse(in), "levelsl.levell11", 1).table;
  Vocabulary v;
  for (const auto& w : t.words()) v[w] = {Verdict::Everyday, ""};
  const std::string name = t.words().front();  // the place its glossary explains
  v[name] = {Verdict::Name, "place name"};
  EXPECT_EQ(found({{{1, 11}, t}}, v), std::vector<std::string>{});
  // The same words where no glossary must explain a name.
  EXPECT_EQ(found({{{1, 12}, t}}, v).size(), 1u);
  // And an unglossed name beside the glossed one.
  v[t.words().back()] = {Verdict::Name, "brand"};
  EXPECT_EQ(found({{{1, 11}, t}}, v).size(), 1u);
}
