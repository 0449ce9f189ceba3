// The typewriter's apostrophe and quote in a level's texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "levels/level_check.hpp"
#include "levels/text_check.hpp"

namespace fs = std::filesystem;
using namespace zelvora::levels;

namespace {

LevelTable fixture_table() {
  std::ifstream in(fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures/levels/levelsl/levell2.json");
  return *parse_level_table(nlohmann::ordered_json::parse(in), "levelsl.levell2", 1).table;
}

}  // namespace

TEST(TextCheck, AnASCIIApostropheOrQuoteInGreekFails) {
  const struct {
    const char* text;
    bool fault;
  } cases[] = {
      {"Η Ελισάβετ Β' ζούσε", true},    {"απ' όπου βγαίνει", true},   {"του '60.", true},
      {"Ο Τ'Τσάλα", true},              {"το \"μάτι\"", true},        {"«What's up, Doc?»", false},
      {"The Queen's Gambit", false},    {"«How you doin'?».", false}, {"Η Ελισάβετ Β΄ ζούσε", false},
      {"απ’ όπου βγαίνει", false},      {"όπως το «αν».", false},
  };
  for (const auto& c : cases) {
    LevelTable t = fixture_table();
    t.fact[2] = c.text;
    EXPECT_EQ(check_texts(t, {1, 2}).size(), c.fault ? 1u : 0u) << c.text;
  }
  // The title and the question are read too, and the rule stands among the level's own.
  LevelTable t = fixture_table();
  t.thetitle = "Ο Τ'Τσάλα";
  t.thequestion = "Πού ζει η \"βασίλισσα\";";
  const auto found = check_texts(t, {2, 5});
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].rule, "ascii-quote");
  EXPECT_NE(found[1].detail.find("thequestion"), std::string::npos);
  bool in_level_check = false;
  for (const auto& v : check_level_json(to_json(t), {2, 5})) in_level_check |= v.rule == "ascii-quote";
  EXPECT_TRUE(in_level_check);
}
