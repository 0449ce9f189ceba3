// Level module names, the grid rule, the table's fields and the loader's cache and errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "levels/grid_layout.hpp"
#include "levels/level_loader.hpp"

namespace fs = std::filesystem;
using namespace zelvora::levels;

namespace {

// Exercises the path from a module name to a level table: the name is parsed and turned into a
// file path, the loader reads and checks the file, and the table answers lookups by field, word
// and cell. Tests of good data read the fixture folder; those that delete or break files work in a
// scratch folder, filled from the same fixture text. The grid tests stand apart and check plain
// arithmetic on category, level and cell number.
const fs::path kFixtures = fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures/levels";

// A scratch levels folder that disappears with the test.
struct ScratchLevels {
  // The run's seed and the test's name keep folders of different tests apart. As a member
  // initialiser it is set before the constructor body creates the folder.
  fs::path root = fs::temp_directory_path() / ("zelvora-levels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
  ScratchLevels() { fs::create_directories(root / "levelsl"); }
  ~ScratchLevels() { fs::remove_all(root); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following load reads it.
  void write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
  std::string fixture() const {
    std::ifstream in(kFixtures / "levelsl/levell2.json");
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

}  // namespace

TEST(LevelGrid, SizeFollowsCategoryAndLevel) {
  struct Case {
    // The category 1 cases sit on both sides of each change: 69 to 70 goes from 100 to 200 cells,
    // 105 to 106 from 200 to 300. Categories 5 and 2 keep 100 cells at levels where category 1 has
    // more.
    int category, level, cells, width;
  } cases[] = {{1, 1, 100, 10},   {1, 69, 100, 10},  {1, 70, 200, 20}, {1, 105, 200, 20},
               {1, 106, 300, 20}, {1, 433, 300, 20}, {5, 80, 100, 10}, {2, 135, 100, 10}};
  for (const Case& c : cases) {
    GridShape s = grid_shape(c.category, c.level);
    EXPECT_EQ(s.cells, c.cells) << c.category << "/" << c.level;
    EXPECT_EQ(s.gridwidth, c.width) << c.category << "/" << c.level;
    EXPECT_EQ(s.cells, s.gridwidth * s.rows);
  }
}

// Cells count from 1, row by row. Cell 23 on a grid 10 wide lies two columns and two rows from
// cell 1, and both coordinates grow by 200, a step of 100 for a box of 90. With a box of 53 the
// step is about 58.89: cell 105 on a width of 20 is four columns and five rows on, so x grows by
// 235.56 and y by 294.45.
TEST(LevelGrid, CellCentres) {
  struct Case {
    int cell, width, box, dx, dy;
    double x, y;
  } cases[] = {{1, 10, 90, -20, -35, 61.82, -5.00},
               {23, 10, 90, -20, -35, 261.82, 195.00},
               {1, 20, 53, -5, -25, 43.18, 91.33},
               {105, 20, 53, -5, -25, 278.74, 385.78}};
  for (const Case& c : cases) {
    CellPoint p = cell_centre(c.cell, c.width, c.box, c.dx, c.dy);
    EXPECT_NEAR(p.x, c.x, 0.005) << "cell " << c.cell;
    EXPECT_NEAR(p.y, c.y, 0.005) << "cell " << c.cell;
  }
}

TEST(LevelModules, NamesAreCheckedBeforeTheyBecomePaths) {
  EXPECT_EQ(parse_module_name("levelsl.levell1"), (ModuleId{1, 1}));
  EXPECT_EQ(parse_module_name("levelsl.levell433"), (ModuleId{1, 433}));
  EXPECT_EQ(parse_module_name("levelsng.levelng35"), (ModuleId{6, 35}));
  EXPECT_EQ(parse_module_name("levelsnf.levelnf100"), (ModuleId{5, 100}));
  EXPECT_EQ(module_file({1, 104}), fs::path("levelsl/levell104.json"));
  // Near misses of valid names: 434 is one past the accepted 433, 01 and +1 are other spellings of
  // 1, and the names with slashes would lead to other paths. The whole name has to match, so a
  // trailing .json is refused too.
  for (const char* bad : {"levelsl.levell0", "levelsl.levell434", "levelsl.levell01", "levelsns.levelns136",
                          "levelsg.levelg1", "levelsl.levell", "levelsl.levell1/../../x", "../levelsl/levell1",
                          "levelsl.levell1.json", "levelsl.levell+1", "levelsnp.levelnp34", ""})
    EXPECT_FALSE(parse_module_name(bad)) << bad;
}

TEST(LevelTable, FieldsInOrderAndTypedAccess) {
  LevelLoader loader(kFixtures);
  auto t = loader.load("levelsl.levell2");
  auto fields = t->fields();
  // The indexes below fix the order: 14 words, 7 wheel letters, 98 hidden letters and 98
  // positions, which is 14 words of 7 each, then the facts from 217 and moveupdown last at 228.
  ASSERT_EQ(fields.size(), 229u);
  EXPECT_EQ(fields[0].name, "correctword01");
  EXPECT_EQ(fields[14].name, "boxletter01");
  EXPECT_EQ(fields[21].name, "hidenletters11");
  EXPECT_EQ(fields[118].name, "hidenletters147");
  EXPECT_EQ(fields[119].name, "positionletters11");
  EXPECT_EQ(fields[217].name, "fact01");
  EXPECT_EQ(fields[228].name, "moveupdown");
  EXPECT_EQ(std::get<int>(fields[228].value), -25);
  EXPECT_EQ(t->words(), (std::vector<std::string>{"ΝΕΡΟ", "ΝΟΕ", "ΡΟΕ"}));
  // Word numbers start at 1, while the returned cells are indexed from 0: word 2 is ΝΟΕ and its
  // cell [1] holds Ο. Word 4 is an unused slot and has no cells.
  ASSERT_EQ(t->board_cells(2).size(), 3u);
  EXPECT_EQ(t->board_cells(2)[1].letter, "Ο");
  EXPECT_EQ(t->board_cells(2)[1].cellnumber, 33);
  EXPECT_TRUE(t->board_cells(4).empty());
}

TEST(LevelTable, AnEmptyTraceMatchesNoWordAndNoEmptySlot) {
  LevelLoader loader(kFixtures);
  auto t = loader.load("levelsl.levell2");
  // Shows first that the table does have an empty slot, which a plain comparison with an empty
  // trace would match.
  EXPECT_EQ(t->correctword[13], "");
  EXPECT_FALSE(t->grid_word(""));
  EXPECT_EQ(t->grid_word("ΝΟΕ"), 2);
  // The start of ΝΟΕ is not enough; a trace has to be the whole word.
  EXPECT_FALSE(t->grid_word("ΝΟ"));
}

TEST(LevelLoader, CachesUntilUnloaded) {
  LevelLoader loader(kFixtures);
  auto first = loader.load("levelsl.levell2");
  // Compares pointers: the second load must hand out the very same table.
  EXPECT_EQ(loader.load("levelsl.levell2"), first);
  EXPECT_TRUE(loader.is_loaded("levelsl.levell2"));
  loader.unload("levelsl.levell2");
  EXPECT_FALSE(loader.is_loaded("levelsl.levell2"));
  auto again = loader.load("levelsl.levell2");
  // Because first still holds the old table, the new one cannot sit at its address, so differing
  // pointers prove a fresh load.
  EXPECT_NE(again, first);
  EXPECT_EQ(again->fields().size(), first->fields().size());
  EXPECT_EQ(first->correctword[0], "ΝΕΡΟ");  // still held, still valid
  loader.unload("levelsl.levell99");          // not loaded: harmless
}

TEST(LevelLoader, UnloadThenLoadReadsTheFileAnew) {
  ScratchLevels dir;
  dir.write("levelsl/levell2.json", dir.fixture());
  LevelLoader loader(dir.root);
  auto first = loader.load("levelsl.levell2");
  fs::remove(dir.root / "levelsl/levell2.json");
  EXPECT_EQ(loader.load("levelsl.levell2"), first);  // cached: the file is not read again
  loader.unload("levelsl.levell2");
  EXPECT_THROW(loader.load("levelsl.levell2"), LevelError);
}

TEST(LevelLoader, ErrorsNameTheModuleAndTheRule) {
  ScratchLevels dir;
  std::string broken_rule = dir.fixture();
  // 22 is the length of the searched text, quotes, colon, space and digit included. The fixture
  // has three words, so a count of 4 contradicts it while the JSON stays well formed.
  broken_rule.replace(broken_rule.find("\"wantedwordsnumber\": 3"), 22, "\"wantedwordsnumber\": 4");
  dir.write("levelsl/levell3.json", "{ not json");
  dir.write("levelsl/levell4.json", broken_rule);
  dir.write("levelsl/levell5.json", "[]");
  struct Case {
    // One case for each stage that can refuse a module: the name, a file that was not written,
    // text that is not JSON, JSON that is no object, and a count that does not fit the words.
    const char* module;
    const char* rule;
  } cases[] = {{"levelsl.levell0", "name"},  {"../levelsl/levell2", "name"}, {"levelsl.levell6", "file"},
               {"levelsl.levell3", "json"},  {"levelsl.levell4", "words"},   {"levelsl.levell5", "fields"}};
  LevelLoader loader(dir.root);
  for (const Case& c : cases) {
    try {
      loader.load(c.module);
      // Reached only when no exception came, so a module that loads by mistake is reported too.
      ADD_FAILURE() << c.module << " loaded";
    } catch (const LevelError& e) {
      EXPECT_EQ(e.module(), c.module);
      EXPECT_EQ(e.rule(), c.rule) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.module), std::string::npos);
    }
    // A failed load must leave nothing behind in the cache.
    EXPECT_FALSE(loader.is_loaded(c.module));
  }
}
