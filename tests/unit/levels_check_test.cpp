// The level validator: a small valid level, and single faults that each break one rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <unistd.h>

#include "levels/board_furniture.hpp"
#include "levels/kept_findings.hpp"
#include "levels/level_check.hpp"
#include "levels/level_curve.hpp"
#include "levels/repetition_check.hpp"
#include "levels/word_forms.hpp"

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
      {"a word below the rows levels use", "grid-bounds", [](Json& j) { place(j, 3, 65, 10); }},
      {"a word into the last column", "grid-bounds", [](Json& j) { place(j, 1, 27, 1); }},
      {"cells under the level label", "furniture", [](Json& j) { j["moveupdown"] = -200; }},
      {"a cell under the settings button", "furniture",
       [](Json& j) {
         j["moveupdown"] = -200;
         j["moveleftrigh"] = -110;
       }},
      {"a noun and its plural", "two-forms", [](Json& j) { j["correctword02"] = "ΝΕΡΑ"; }},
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
  // The fixture's top row reaches two pixels into the question's lines; five pixels lower it is still nearer than
  // the clearance, ten pixels lower it is clear.
  rules = rules_of(j, {2, 2});
  EXPECT_EQ(std::set<std::string>(rules.begin(), rules.end()), std::set<std::string>{"furniture"});
  j["moveupdown"] = -20;
  rules = rules_of(j, {2, 2});
  EXPECT_EQ(std::set<std::string>(rules.begin(), rules.end()), std::set<std::string>{"furniture"});
  j["moveupdown"] = -15;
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
  // One folder a process, so that two runs of the suite at once do not share it.
  fs::path root = fs::temp_directory_path() / "zelvora-levels-check-dir-";
  root += std::to_string(::getpid());
  fs::remove_all(root);
  fs::create_directories(root / "levelsl");
  fs::copy_file(fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures/levels/levelsl/levell2.json", root / "levelsl/levell2.json");
  std::ofstream(root / "levelsl/levell007.json") << "{}";
  auto violations = check_directory(root, KnownWords{"ΝΕΡΟ", "ΝΟΕ", "ΡΟΕ"});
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

TEST(LevelCheck, CategorySixKeepsItsCellsAboveItsFactLines) {
  Json j = fixture();
  j["thetitle"] = "Τίτλος";
  j["thequestion"] = "Ερώτηση;";
  // Smaller cells, so that the grid fits between the question and the fact lines with its clearance.
  j["sizeofbox"] = 55;
  j["sizeofletter"] = 50;
  j["moveupdown"] = -12;
  EXPECT_EQ(rules_of(j, {6, 2}), std::vector<std::string>{});
  // Twenty pixels lower, the last row reaches the first fact line; the same grid in category 5 is fine.
  j["moveupdown"] = 8;
  const auto rules = rules_of(j, {6, 2});
  EXPECT_EQ(std::set<std::string>(rules.begin(), rules.end()), std::set<std::string>{"furniture"});
  EXPECT_EQ(rules_of(j, {5, 2}), std::vector<std::string>{});
}

TEST(LevelCheck, HandLaidLevelsKeepClearOfTheFurnitureButForTheirKeptCells) {
  // A hand-laid level is held clear of the buttons and the label like a made one.
  Json j = fixture();
  j["moveupdown"] = -200;
  for (const ModuleId id : {ModuleId{1, 3}, ModuleId{1, 1}, ModuleId{1, 105}}) {
    const auto found = check_content(*parse_level_table(j, *module_name(id), 1).table, id);
    EXPECT_TRUE(std::any_of(found.begin(), found.end(), [](const Violation& v) { return v.rule == "furniture"; }))
        << *module_name(id);
  }
  // Level 105's cell 30 lies on the hint button where its plan fixes it: only that kept cell passes, not one more.
  std::ifstream in(fs::path(ZELVORA_SOURCE_DIR) / "resources/levels/levelsl/levell105.json");
  Json level = Json::parse(in);
  EXPECT_TRUE(check_level_json(level, {1, 105}).empty());
  {
    const auto kept = check_level_table(*parse_level_table(level, "levelsl.levell105", 1).table, {1, 105});
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [](const Violation& v) { return v.rule == "furniture"; }));
  }
  level["moveupdown"] = -200;
  const auto moved = check_level_json(level, {1, 105});
  EXPECT_TRUE(std::any_of(moved.begin(), moved.end(), [](const Violation& v) { return v.rule == "furniture"; }));
}

TEST(LevelCheck, AKeptFindingThatIsFoundNoMoreIsReported) {
  // Every kept entry stands for a finding of the committed levels; with nothing found, each one is stale.
  const auto all_stale = stale_kept({});
  ASSERT_FALSE(all_stale.empty());
  EXPECT_TRUE(std::all_of(all_stale.begin(), all_stale.end(), [](const Violation& v) { return v.rule == "kept-finding"; }));
  const Violation still{"levelsl.levell105", "furniture", "cell 30 lies on the hint button"};
  const auto rest = stale_kept({still});
  EXPECT_EQ(rest.size() + 1, all_stale.size());
  EXPECT_TRUE(std::none_of(rest.begin(), rest.end(), [](const Violation& v) {
    return v.module == "levelsl.levell105" && v.detail.find("cell 30 lies on the hint button") != std::string::npos;
  }));
  // The same finding under another level is no match.
  EXPECT_EQ(stale_kept({{"levelsl.levell106", "furniture", "cell 30 lies on the hint button"}}).size(), all_stale.size());
}

TEST(WordForms, TellsFormsOfOneWordFromWordsThatLookAlike) {
  const struct {
    const char* a;
    const char* b;
    bool forms;
  } cases[] = {
      {"ΧΕΡΙ", "ΧΕΡΙΑ", true},   {"ΤΡΑΓΟΣ", "ΤΡΑΓΟ", true}, {"ΧΡΗΜΑ", "ΧΡΗΜΑΤΑ", true}, {"ΝΕΟΣ", "ΝΕΟΥ", true},
      {"ΓΡΑΦΩ", "ΓΡΑΦΕΙ", true}, {"ΠΙΑΝΟ", "ΠΙΑΝΩ", false},  {"ΠΑΝΙ", "ΠΑΝΩ", false},    {"ΟΧΙ", "ΟΧΙΑ", false},
      {"ΣΚΙ", "ΣΚΙΑ", false},    {"ΤΑΡΤΑ", "ΤΑΡΤΑΝ", false}, {"ΝΕΡΟ", "ΝΕΡΟ", false},    {"ΜΟΥ", "ΜΟΣ", false},
      {"ΓΑΤΑ", "ΣΚΥΛΟΣ", false},
      // Short stems and words whose forms share no stem.
      {"ΟΛΟ", "ΟΛΟΣ", true},     {"ΝΕΟ", "ΝΕΟΣ", true},     {"ΙΣΑ", "ΙΣΟΣ", true},      {"ΕΝΑ", "ΕΝΑΣ", true},
      {"ΕΣΥ", "ΣΟΥ", true},      {"ΕΓΩ", "ΜΟΥ", true},      {"ΠΡΟ", "ΠΡΟΣ", false},     {"ΝΕΟΝ", "ΝΕΟ", false},
      {"ΕΝΩ", "ΕΝΑ", false},     {"ΣΟΥ", "ΜΟΥ", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(two_forms_of_one_word(std::string_view(c.a), std::string_view(c.b)), c.forms) << c.a << " " << c.b;
    EXPECT_EQ(two_forms_of_one_word(std::string_view(c.b), std::string_view(c.a)), c.forms) << c.b << " " << c.a;
  }
}

namespace {

LevelTable fixture_table() { return *parse_level_table(fixture(), "levelsl.levell2", 1).table; }

std::vector<std::string> collection_rules(const std::vector<NumberedTable>& levels, const KnownWords& known) {
  std::vector<std::string> rules;
  for (const auto& v : check_collection(levels, known)) rules.push_back(v.module + " " + v.rule);
  return rules;
}

}  // namespace

TEST(LevelCollection, ARareWordStandsOnceAndIsGlossedWhereItsLevelHasAGlossary) {
  LevelTable t = fixture_table();
  LevelTable other = t;
  other.correctword[0] = "ΡΟΕΝ";  // word 1 differs, the wheel stays
  const KnownWords all{"ΝΕΡΟ", "ΝΟΕ", "ΡΟΕ", "ΡΟΕΝ"};
  EXPECT_EQ(collection_rules({{{2, 1}, t}, {{3, 1}, other}}, all), std::vector<std::string>{});
  // ΝΟΕ unknown: once is fine in a themed level, twice is not.
  const KnownWords no_noe{"ΝΕΡΟ", "ΡΟΕ", "ΡΟΕΝ"};
  EXPECT_EQ(collection_rules({{{2, 1}, t}}, no_noe), std::vector<std::string>{});
  EXPECT_EQ(collection_rules({{{2, 1}, t}, {{3, 1}, other}}, no_noe),
            std::vector<std::string>{"levelsnh.levelnh1 rare-word"});
  // In a made level of the general category it must be glossed; ΝΕΡΟ is, by the fixture's headword line.
  EXPECT_EQ(collection_rules({{{1, 2}, t}}, no_noe), std::vector<std::string>{"levelsl.levell2 rare-word"});
  const KnownWords no_nero{"ΝΟΕ", "ΡΟΕ"};
  EXPECT_EQ(collection_rules({{{1, 2}, t}}, no_nero), std::vector<std::string>{});
  // The answer of a themed level, its word 1, is no word chosen for the grid.
  EXPECT_EQ(collection_rules({{{2, 1}, t}, {{5, 1}, t}}, no_nero), std::vector<std::string>{});
}

TEST(LevelCollection, WheelsAndFirstWordsDoNotComeBackTooSoon) {
  LevelTable t = fixture_table();
  LevelTable other = t;
  other.correctword[0] = "ΡΟΕΝ";
  const KnownWords known{"ΝΕΡΟ", "ΝΟΕ", "ΡΟΕ", "ΡΟΕΝ"};
  EXPECT_EQ(collection_rules({{{2, 1}, t}, {{2, 21}, other}}, known),
            std::vector<std::string>{"levelsns.levelns21 same-wheel"});
  EXPECT_EQ(collection_rules({{{2, 1}, t}, {{2, 22}, other}}, known), std::vector<std::string>{});
  // The same word 1 any distance apart, in one category only.
  EXPECT_EQ(collection_rules({{{2, 1}, t}, {{2, 100}, t}}, known), std::vector<std::string>{"levelsns.levelns100 word1"});
  EXPECT_EQ(collection_rules({{{2, 1}, t}, {{3, 1}, t}}, known), std::vector<std::string>{});
}

TEST(LevelCollection, TheGeneralCategoryDoesNotGetEasierFromOneBandToTheNext) {
  const KnownWords known{"ΝΕΡΟ", "ΝΟΕ", "ΡΟΕ"};
  const LevelTable full = fixture_table();
  LevelTable fewer = full;
  fewer.correctword[2] = "";  // two words: 7 letters to trace instead of 10
  fewer.wantedwordsnumber = 2;
  auto category = [&](int easier_from, int easier_to) {
    std::vector<NumberedTable> levels;
    for (int n = 1; n <= kCategoryModules[0].count; ++n) {
      LevelTable t = n >= easier_from && n <= easier_to ? fewer : full;
      t.correctword[0] = "ΝΕΡΟ" + std::to_string(n);  // a word 1 of its own
      levels.push_back({{1, n}, t});
    }
    std::vector<std::string> curve;
    for (const auto& v : check_collection(levels, known))
      if (v.rule == "curve") curve.push_back(v.module);
    return curve;
  };
  EXPECT_EQ(category(0, 0), std::vector<std::string>{});
  EXPECT_EQ(category(1, 20), std::vector<std::string>{});
  EXPECT_EQ(category(221, 240), std::vector<std::string>{"levelsl.levell221"});
  // One easier level pulls its band's mean below the band before.
  EXPECT_EQ(category(433, 433), std::vector<std::string>{"levelsl.levell421"});
}

TEST(LevelCheck, AFindingKeptForAHandLaidLevelHidesNoOther) {
  std::ifstream in(fs::path(ZELVORA_SOURCE_DIR) / "resources/levels/levelsl/levell103.json");
  Json j = Json::parse(in);
  auto rules = rules_of(j, {1, 103});
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "two-forms"), 0);
  j["correctword05"] = "ΤΡΑΓΟΥ";  // a second form of its ΤΡΑΓΟΣ beside the kept one
  rules = rules_of(j, {1, 103});
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "two-forms"), 2);
  // The same level under another number keeps nothing.
  rules = rules_of(Json::parse(std::ifstream(fs::path(ZELVORA_SOURCE_DIR) / "resources/levels/levelsl/levell103.json")),
                   {1, 104});
  EXPECT_NE(std::find(rules.begin(), rules.end(), "two-forms"), rules.end());
}

// Every level of every category must be a file the board can open: a deleted one, or a folder under a
// level's name, is reported under its module.
TEST(LevelCheck, DirectoryReportsEveryLevelThatIsNoFile) {
  // One folder a process, so that two runs of the suite at once do not share it.
  fs::path root = fs::temp_directory_path() / "zelvora-levels-check-tree-";
  root += std::to_string(::getpid());
  fs::remove_all(root);
  fs::copy(fs::path(ZELVORA_SOURCE_DIR) / "resources/levels", root, fs::copy_options::recursive);
  fs::remove(root / "levelsl/levell2.json");
  fs::remove(root / "levelsns/levelns5.json");
  fs::remove(root / "levelsl/levell12.json");
  fs::create_directory(root / "levelsl/levell12.json");
  auto violations = check_directory(root, KnownWords{});
  fs::remove_all(root);
  std::vector<std::string> missing;
  for (const Violation& v : violations)
    if (v.rule == "file") missing.push_back(v.module);
  std::sort(missing.begin(), missing.end());
  EXPECT_EQ(missing, (std::vector<std::string>{"levelsl.levell12", "levelsl.levell2", "levelsns.levelns5"}));
}

// Every cell of a made level keeps six pixels from each piece of furniture as drawn: the buttons' rings, the
// wheel's base and the hint box's plates among them.
TEST(BoardFurniture, ACellKeepsItsClearanceFromWhatTheBoardDraws) {
  const double s = 40;
  const struct {
    const char* what;
    int category;
    double x, y;
    bool clear;
  } cases[] = {
      {"under the ring of the settings button", 1, 50 + 42.5 + 5 + s / 2, 50, false},
      {"clear of the ring of the settings button", 1, 50 + 42.5 + 6.5 + s / 2, 50, true},
      {"against the top of the wheel base", 1, 320, 520 - 5 - s / 2, false},
      {"clear of the top of the wheel base", 1, 320, 520 - 6.5 - s / 2, true},
      {"beside the wheel base, over the back plate", 1, 60, 524.17 - s / 2 + 1, false},
      {"beside the wheel base, above the back plate", 1, 60, 524.17 - s / 2 - 0.5, true},
      {"over the coins plate", 3, 600, 510, false},
      {"against the question", 2, 320, 186 + s / 2 - 1, false},
      {"clear of the question", 2, 320, 186.5 + s / 2, true},
      {"against category 6's fact lines", 6, 320, 379 - s / 2 + 1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(clear_of_furniture(c.category, c.x, c.y, s), c.clear) << c.what;
}

// The repetition figures: how often a word stands in a category, how soon a long word comes back, and a headword
// glossed twice; between two hand-laid levels nothing is reported.
TEST(Repetition, EachFigureIsFoundAtTheLevelThatBreaksIt) {
  LevelTable t = fixture_table();  // ΝΕΡΟ, ΝΟΕ, ΡΟΕ and a headword line for "νερό"
  t.correctword[0] = "ΝΕΡΟΣΤ";     // a long word
  auto found = [](const std::vector<NumberedTable>& levels) {
    std::vector<std::string> out;
    for (const auto& v : check_repetition(levels)) out.push_back(v.module + " " + v.rule);
    return out;
  };
  // Nine made levels of category 1, 31 apart: the ninth holds each of its three words a ninth time, and every
  // level after the first glosses "νερό" again.
  std::vector<NumberedTable> general;
  for (int n = 0; n < 9; ++n) general.push_back({{1, 180 + 31 * n}, t});
  auto rules = found(general);
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "levelsl.levell428 word-repeat"), 3);
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "levelsl.levell397 word-repeat"), 0);
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "levelsl.levell211 gloss-repeat"), 1);
  EXPECT_EQ(std::count_if(rules.begin(), rules.end(), [](const std::string& r) { return r.ends_with("long-word-repeat"); }), 0);
  // A long word again thirty levels later, not thirty-one.
  EXPECT_EQ(found({{{2, 1}, t}, {{2, 31}, t}}), (std::vector<std::string>{"levelsns.levelns31 long-word-repeat", "levelsns.levelns31 gloss-repeat"}));
  EXPECT_EQ(found({{{2, 1}, t}, {{2, 32}, t}}), std::vector<std::string>{"levelsns.levelns32 gloss-repeat"});
  // A themed category allows four levels of a word.
  std::vector<NumberedTable> themed;
  for (int n = 0; n < 5; ++n) themed.push_back({{3, 1 + 20 * n}, t});
  rules = found(themed);
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "levelsnh.levelnh81 word-repeat"), 3);
  EXPECT_EQ(std::count(rules.begin(), rules.end(), "levelsnh.levelnh61 word-repeat"), 0);
  // Two hand-laid levels of category 1 repeat nothing that a made level could mend.
  EXPECT_EQ(found({{{1, 140}, t}, {{1, 150}, t}}), std::vector<std::string>{});
  EXPECT_EQ(found({{{1, 140}, t}, {{1, 150}, t}, {{1, 180}, t}}).size(), 2u);
}
