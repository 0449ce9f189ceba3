// The level validator: a small valid level, and single faults that each break one rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "levels/level_check.hpp"

namespace fs = std::filesystem;
using namespace zelvora::levels;
using Json = nlohmann::ordered_json;

namespace {

Json fixture() {
  std::ifstream in(fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures/levels/levelsl/levell2.json");
  return Json::parse(in);
}

std::vector<std::string> rules_of(const Json& j, ModuleId id = {1, 2}) {
  std::vector<std::string> rules;
  for (const auto& v : check_level_json(j, id)) rules.push_back(v.rule);
  return rules;
}

// Moves word w (1-based) of the fixture to new cells, keeping its letters.
void place(Json& j, int w, int first, int step) {
  for (int k = 1; k <= 7; ++k) {
    auto& pos = j["positionletters" + std::to_string(w) + std::to_string(k)];
    if (pos.get<int>() > 0) pos = first + (k - 1) * step;
  }
}

void set_word(Json& j, int w, const std::vector<std::string>& letters) {
  std::string word;
  for (const auto& l : letters) word += l;
  j[std::string("correctword0") + std::to_string(w)] = word;
  for (std::size_t k = 0; k < letters.size(); ++k) j["hidenletters" + std::to_string(w) + std::to_string(k + 1)] = letters[k];
}

void add_eighth_fields(Json& j, bool box, bool positions) {
  Json out = Json::object();
  for (auto& [key, value] : j.items()) {
    out[key] = value;
    if (box && key == "boxletter07") out["boxletter08"] = "";
    if (positions && key.starts_with("positionletters") && key.back() == '7')
      out[key.substr(0, key.size() - 1) + "8"] = 0;
  }
  j = out;
}

}  // namespace

TEST(LevelCheck, TheFixtureIsValid) {
  EXPECT_EQ(rules_of(fixture()), std::vector<std::string>{});
  // An eighth wheel field that is empty, with every eighth position at 0, is a valid seven-letter table.
  Json j = fixture();
  add_eighth_fields(j, true, true);
  EXPECT_EQ(rules_of(j), std::vector<std::string>{});
}

TEST(LevelCheck, EachFaultIsCaughtByItsRule) {
  struct Case {
    const char* what;
    const char* rule;
    std::function<void(Json&)> fault;
  } cases[] = {
      {"across word wraps into the next row", "straight", [](Json& j) { place(j, 1, 28, 1); }},
      {"crossing letters disagree", "crossing", [](Json& j) { set_word(j, 2, {"Ρ", "Ο", "Ε"}); }},
      {"words touch side by side", "contact", [](Json& j) { place(j, 3, 27, 10); }},
      {"a word crosses nothing", "connection", [](Json& j) { place(j, 3, 68, 10); }},
      {"a letter not on the wheel", "wheel-letters", [](Json& j) { set_word(j, 3, {"Ρ", "Α", "Ε"}); }},
      {"U+03A2 on the wheel", "alphabet", [](Json& j) { j["boxletter04"] = "\u03A2"; }},
      {"U+03A2 in a word", "alphabet", [](Json& j) { j["correctword03"] = "ΡΟ\u03A2"; }},
      {"accented letter in a word", "alphabet", [](Json& j) { j["correctword03"] = "ΡΟΈ"; }},
      {"empty word slot with a position", "empty-slot", [](Json& j) { j["positionletters41"] = 5; }},
      {"boxletter08 without the eighth positions", "eighth-letter", [](Json& j) { add_eighth_fields(j, true, false); }},
      {"an eighth position without boxletter08", "eighth-letter",
       [](Json& j) {
         add_eighth_fields(j, false, true);
         j["positionletters48"] = 9;
       }},
      {"an eighth position without its letter", "eighth-letter",
       [](Json& j) {
         add_eighth_fields(j, true, true);
         j["positionletters18"] = 27;
       }},
      {"a title in category 1", "title", [](Json& j) { j["thetitle"] = "Τίτλος"; }},
      {"a missing field", "fields", [](Json& j) { j.erase("fact03"); }},
      {"a number given as text", "fields", [](Json& j) { j["sizeofbox"] = "60"; }},
      {"an unknown field", "fields", [](Json& j) { j["correctword15"] = ""; }},
      {"wrong number of words", "words", [](Json& j) { j["wantedwordsnumber"] = 2; }},
      {"a gap among the words", "words",
       [](Json& j) {
         j["correctword04"] = j["correctword03"];
         j["correctword03"] = "";
       }},
      {"the same word twice", "words", [](Json& j) { j["correctword03"] = "ΝΟΕ"; }},
      {"maxlength is not the wheel size", "wheel", [](Json& j) { j["maxlength"] = 5; }},
      {"a gap on the wheel", "wheel", [](Json& j) { j["boxletter02"] = ""; j["boxletter05"] = "Ε"; }},
      {"a letter field disagrees with its word", "letters", [](Json& j) { j["hidenletters12"] = "Ο"; }},
      {"a position past the end of a word", "letters", [](Json& j) { j["positionletters25"] = 63; }},
      {"a cell outside the grid", "straight", [](Json& j) { place(j, 3, 95, 10); }},
      {"a cell off the top of the screen", "placement", [](Json& j) { j["moveupdown"] = -220; }},
      {"glossary lines with a gap", "glossary", [](Json& j) { j["fact03"] = j["fact02"]; j["fact02"] = ""; }},
  };
  for (const Case& c : cases) {
    Json j = fixture();
    c.fault(j);
    auto rules = rules_of(j);
    EXPECT_NE(std::find(rules.begin(), rules.end(), c.rule), rules.end()) << c.what << ": no " << c.rule << " violation";
  }
}

TEST(LevelCheck, CategoryTwoNeedsTitleAndQuestion) {
  Json j = fixture();
  auto rules = rules_of(j, {2, 2});
  EXPECT_NE(std::find(rules.begin(), rules.end(), "title"), rules.end());
  j["thetitle"] = "Τίτλος";
  j["thequestion"] = "Ερώτηση;";
  EXPECT_EQ(rules_of(j, {2, 2}), std::vector<std::string>{});
}

TEST(LevelCheck, TilesForWordTakeEachTileOnce) {
  const std::vector<std::string> wheel{"Α", "Λ", "Α", "Σ"};
  EXPECT_EQ(tiles_for_word(wheel, "ΑΛΑΣ"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(tiles_for_word(wheel, "ΣΑΛΑ"), (std::vector<int>{4, 1, 2, 3}));
  EXPECT_FALSE(tiles_for_word(wheel, "ΑΑΑ"));
  EXPECT_FALSE(tiles_for_word(wheel, ""));
}

TEST(LevelCheck, DirectoryReportsStrayAndMissingFiles) {
  const fs::path root = fs::temp_directory_path() / "zelvora-levels-check-dir";
  fs::remove_all(root);
  fs::create_directories(root / "levelsl");
  fs::copy_file(fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures/levels/levelsl/levell2.json", root / "levelsl/levell2.json");
  std::ofstream(root / "levelsl/levell007.json") << "{}";
  auto violations = check_directory(root);
  fs::remove_all(root);
  auto has = [&](const std::string& module, const std::string& rule) {
    return std::any_of(violations.begin(), violations.end(),
                       [&](const Violation& v) { return v.module == module && v.rule == rule; });
  };
  EXPECT_TRUE(has("levelsl/levell007.json", "name"));
  EXPECT_TRUE(has("levelsl.levell1", "file"));
  EXPECT_TRUE(has("levelsl.levell139", "file"));
  EXPECT_FALSE(std::any_of(violations.begin(), violations.end(),
                           [](const Violation& v) { return v.module == "levelsl.levell2"; }));
}

// Every level of every category must be a file the board can open: a deleted one, or a folder under a
// level's name, is reported under its module.
TEST(LevelCheck, DirectoryReportsEveryLevelThatIsNoFile) {
  const fs::path root = fs::temp_directory_path() / "zelvora-levels-check-tree";
  fs::remove_all(root);
  fs::copy(fs::path(ZELVORA_SOURCE_DIR) / "resources/levels", root, fs::copy_options::recursive);
  fs::remove(root / "levelsl/levell2.json");
  fs::remove(root / "levelsns/levelns5.json");
  fs::remove(root / "levelsl/levell12.json");
  fs::create_directory(root / "levelsl/levell12.json");
  auto violations = check_directory(root);
  fs::remove_all(root);
  std::vector<std::string> missing;
  for (const Violation& v : violations)
    if (v.rule == "file") missing.push_back(v.module);
  std::sort(missing.begin(), missing.end());
  EXPECT_EQ(missing, (std::vector<std::string>{"levelsl.levell12", "levelsl.levell2", "levelsns.levelns5"}));
}
