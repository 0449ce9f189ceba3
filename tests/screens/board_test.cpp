// The game board through the harness: traces spelled from the level's own wheel, the files, sounds and screen.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "board/game.hpp"
#include "harness/harness.hpp"
#include "harness/screen_view.hpp"
#include "harness/temp_folder.hpp"
#include "levels/board_furniture.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "state/progress.hpp"
#include "state/wordlist.hpp"

namespace {

namespace fs = std::filesystem;
using zelvora::Harness;
using zelvora::TempFolder;
namespace progress = zelvora::progress;

const fs::path kFixtureLevel = fs::path(ZELVORA_SOURCE_DIR) / "tests/fixtures/levels/levelsl/levell2.json";

// A levels folder of our own: the fixture level under the numbers a test plays, its cells renumbered for the
// wider grids of later levels (same rows and columns, so the same places on the screen).
class Levels {
 public:
  // The folder exists from the start, so that it is the app's levels folder even while it holds no level.
  Levels() {
    std::ifstream in(kFixtureLevel);
    fixture_ = nlohmann::ordered_json::parse(in);
    fs::create_directories(dir_ / "levels/levelsl");
  }
  const fs::path& root() const { return dir_.path(); }
  void add(int level) {
    nlohmann::ordered_json j = fixture_;
    const int width = zelvora::levels::grid_shape(1, level).gridwidth;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key().rfind("positionletters", 0) != 0 || it.value().get<int>() <= 0) continue;
      const int n = it.value().get<int>();
      it.value() = zelvora::levels::cell_row(n, 10) * width + zelvora::levels::cell_column(n, 10) + 1;
    }
    fs::create_directories(dir_ / "levels/levelsl");
    std::ofstream(dir_ / ("levels/levelsl/levell" + std::to_string(level) + ".json")) << j.dump(1);
  }
  void addBroken(int level) {
    fs::create_directories(dir_ / "levels/levelsl");
    std::ofstream(dir_ / ("levels/levelsl/levell" + std::to_string(level) + ".json")) << "{ \"correctword01\": 3 ";
  }

 private:
  TempFolder dir_{"zelvora-board-levels"};
  nlohmann::ordered_json fixture_;
};

const zelvora::WordTable& wordTable() {
  static const zelvora::WordTable table = [] {
    std::ifstream in(fs::path(ZELVORA_BUILT_RESOURCES_DIR) / "wordlistl.txt", std::ios::binary);
    return zelvora::WordTable(std::string((std::istreambuf_iterator<char>(in)), {}));
  }();
  return table;
}

// One store value, as the board would read it.
std::map<std::string, std::string> defaultsFor(int level) {
  std::map<std::string, std::string> f{{"chozencategory.txt", "1"},  {"currentlvll.txt", std::to_string(level)},
                                       {"completedlvll.txt", std::to_string(level - 1)},
                                       {"extrawords.txt", "0"},      {"allcoins.txt", "16"},
                                       {"adzcounter.txt", "0"},      {"answerscounter.txt", "0"},
                                       {"musicontxt.txt", "0"},      {"soundontxt.txt", "0"}};
  for (int k = 1; k <= 14; ++k) f.emplace(progress::foundWordFile(k), "0");
  return f;
}

// A stand-in for a scene the board leaves for: its module load clears the leave request, as the real ones do.
class Away : public plat::Scene {
 public:
  explicit Away(zelvora::Shared& s) { s.tomenufrommodule = false; }
};

class Board {
 public:
  Board(const Levels& levels, const std::map<std::string, std::string>& files, plat::Settings settings = {},
        std::optional<fs::path> documents = std::nullopt)
      : Board(levels.root(), files, std::move(settings), std::move(documents)) {}
  // With the levels of the first resource folder that has them.
  Board(const fs::path& firstRoot, const std::map<std::string, std::string>& files, plat::Settings settings = {},
        std::optional<fs::path> documents = std::nullopt)
      : h_(std::make_unique<Harness>(zelvora::HarnessOptions{
            .settings = withDocuments(std::move(settings), documents),
            .resourceRoots = {firstRoot, ZELVORA_BUILT_RESOURCES_DIR, fs::path(ZELVORA_SOURCE_DIR) / "resources"}})) {
    auto& shared = h_->app().shared();
    shared.wordTable = wordTable();
    auto& scenes = h_->platform().scenes;
    for (const char* away : {"categories", "donelvls"})
      scenes.define(away, [&shared] { return std::make_unique<Away>(shared); });
    for (auto& [name, value] : files) h_->platform().store.save(name, value);
  }

  void enter() {
    h_->platform().scenes.gotoScene("game");
    h_->platform().settle();
    h_->advance(100);
  }

  Harness& h() { return *h_; }
  std::string file(const std::string& name) const { return h_->file(name); }
  zelvora::Shared& shared() { return h_->app().shared(); }

  plat::DisplayObject& object(const std::string& name) const {
    auto o = h_->named(name);
    if (!o) throw std::runtime_error("no object named " + name);
    return *o;
  }
  std::vector<plat::ObjectPtr> all(const std::string& name) const { return h_->findName(name); }
  bool shows(const std::string& text) const {
    for (auto& t : h_->findText(text))
      if (t->effectivelyShown()) return true;
    return false;
  }

  // The wheel as the board shows it: tile k's letter.
  std::vector<std::string> wheel() const {
    std::vector<std::string> letters;
    for (int k = 1; k <= 8; ++k) {
      auto o = h_->named("wheelletter" + std::to_string(k));
      if (!o) break;
      letters.push_back(static_cast<plat::Text&>(*o).text);
    }
    return letters;
  }
  Harness::Point tile(int k) const {
    auto& t = object("wheeltile" + std::to_string(k));
    return {t.x, t.y};
  }

  // A finger down on the first tile, a little move within it, then through the wheel's centre onto each next tile.
  std::vector<Harness::Point> tracePath(const std::vector<int>& tiles) const {
    auto& base = object("wheelbase");
    const Harness::Point centre{base.x, base.y};
    std::vector<Harness::Point> path{tile(tiles.front()), {tile(tiles.front()).first + 3, tile(tiles.front()).second}};
    for (size_t i = 1; i < tiles.size(); ++i) {
      path.push_back(centre);
      path.push_back(tile(tiles[i]));
    }
    return path;
  }
  void trace(const std::vector<int>& tiles) { h_->drag(tracePath(tiles)); }
  void traceWord(const std::string& word) {
    auto tiles = zelvora::levels::tiles_for_word(wheel(), word);
    ASSERT_TRUE(tiles) << word << " cannot be spelled on this wheel";
    trace(*tiles);
  }

  // Sounds played since the mark, as "file@channel".
  size_t mark() const { return h_->sounds().size(); }
  std::vector<std::string> played(size_t since) const {
    std::vector<std::string> out;
    const auto& s = h_->sounds();
    for (size_t i = since; i < s.size(); ++i)
      if (s[i].call == "play") out.push_back(s[i].file + "@" + std::to_string(s[i].channel));
    return out;
  }

 private:
  static plat::Settings withDocuments(plat::Settings s, const std::optional<fs::path>& documents) {
    if (documents) s.documents = *documents;
    return s;
  }
  std::unique_ptr<Harness> h_;
};

// Words of the dictionary that the fixture's wheel spells, split by what the level makes of them.
struct WheelWords {
  std::vector<std::string> extra, tooShort, wrong;
};
WheelWords wheelWords(const std::vector<std::string>& wheel, const zelvora::levels::LevelTable& level) {
  WheelWords out;
  const auto grid = level.words();
  std::set<std::string, std::less<>> dictionary;
  for (std::string_view w : wordTable()) dictionary.emplace(w);
  // Every arrangement of 2 to maxlength tiles.
  std::vector<int> tiles(wheel.size());
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = static_cast<int>(i);
  std::set<std::string> seen;
  do {
    for (size_t n = 2; n <= tiles.size(); ++n) {
      std::string w;
      for (size_t i = 0; i < n; ++i) w += wheel[static_cast<size_t>(tiles[i])];
      if (!seen.insert(w).second || std::find(grid.begin(), grid.end(), w) != grid.end()) continue;
      const bool known = dictionary.count(w) > 0;
      const int len = static_cast<int>(n);
      if (known && len >= level.minlength && len <= level.maxlength) out.extra.push_back(w);
      else if (known && len < level.minlength) out.tooShort.push_back(w);
      else if (!known && len >= level.minlength) out.wrong.push_back(w);
    }
  } while (std::next_permutation(tiles.begin(), tiles.end()));
  return out;
}

std::shared_ptr<const zelvora::levels::LevelTable> fixtureTable() {
  static auto table = zelvora::levels::read_level(kFixtureLevel.parent_path().parent_path(), "levelsl.levell2");
  return table;
}

const std::string kWrong = "audio/wrong.mp3@5", kExtra = "audio/correct1.mp3@8", kFound = "audio/correct3.mp3@7",
                  kWin = "audio/win.mp3@6", kPick = "audio/pop.mp3@4", kClick = "audio/touch2.mp3@2";

bool interstitialShown(const Harness& h) {
  for (auto& c : h.sdkCalls())
    if (c.name == "show" && !c.args.empty() && c.args[0] == plat::kInterstitial) return true;
  return false;
}

size_t count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<size_t>(std::count(v.begin(), v.end(), s));
}

TEST(Board, LaysOutTheLevelByItsTable) {
  Levels levels;
  levels.add(5);
  Board b(levels, defaultsFor(5));
  b.enter();
  const auto& table = *fixtureTable();

  EXPECT_EQ(b.h().currentScene(), "game");
  EXPECT_TRUE(b.shows("Zelvora: 5"));
  // The wheel of four: tile 1 on top, 2 right, 3 left, 4 at the bottom; the rest take no touches.
  const double bx = 320, top = 960 - 440, bottom = 960 - 10, d = 100;
  const Harness::Point expected[] = {
      {bx, top + d / 1.5}, {bx + 1.2 * d, top + d / 1.5 + 1.2 * d}, {bx - 1.2 * d, top + d / 1.5 + 1.2 * d},
      {bx, bottom - d / 1.5}};
  for (int k = 1; k <= 8; ++k) {
    auto& t = b.object("wheeltile" + std::to_string(k));
    if (k <= 4) {
      EXPECT_DOUBLE_EQ(t.x, expected[k - 1].first) << k;
      EXPECT_DOUBLE_EQ(t.y, expected[k - 1].second) << k;
    }
    EXPECT_EQ(t.alpha, k <= table.maxlength ? 0.01 : 0) << k;
  }
  EXPECT_EQ(b.wheel(), (std::vector<std::string>{"Ν", "Ε", "Ρ", "Ο", "", "", ""}));

  // The grid: 100 cells, those of the words lit at 0.6, each answer letter hidden on its cell's centre.
  auto cells = b.all("gridbox");
  ASSERT_EQ(cells.size(), 100u);
  std::set<int> used;
  for (int w = 1; w <= 14; ++w)
    for (auto& c : table.board_cells(w)) used.insert(c.cellnumber);
  for (int n = 1; n <= 100; ++n) {
    const auto& cell = *cells[static_cast<size_t>(n - 1)];
    const auto centre = zelvora::levels::cell_centre(n, 10, table.sizeofbox, table.moveleftrigh, table.moveupdown);
    EXPECT_DOUBLE_EQ(cell.x, centre.x);
    EXPECT_DOUBLE_EQ(cell.y, centre.y);
    EXPECT_EQ(cell.alpha, used.count(n) ? 0.6 : 0) << n;
  }
  size_t letters = 0;
  for (int w = 1; w <= 14; ++w) letters += table.board_cells(w).size();
  EXPECT_EQ(b.all("gridletter").size(), letters);
  for (auto& l : b.all("gridletter")) EXPECT_EQ(l->alpha, 0);

  // Furniture.
  EXPECT_EQ(b.object("settingsbutton").x, 50);
  EXPECT_EQ(b.object("settingsbutton").y, 50);
  EXPECT_EQ(b.object("extrabutton").y, 910);
  EXPECT_EQ(b.object("helpbutton").x, 590);
  EXPECT_EQ(b.object("nextlvlcircle").alpha, 0);
  b.h().screenshot(b.h().tempFolder() / "board.png");
  if (const char* out = std::getenv("ZELVORA_SCREENSHOTS")) b.h().screenshot(fs::path(out) / "board.png");

  // Mid-trace: the picked tiles lit and joined, the band on the finger, the word above the wheel.
  auto& h = b.h();
  const auto t1 = b.tile(1), t2 = b.tile(2), t4 = b.tile(4);
  h.touch(plat::Phase::Began, t1.first, t1.second);
  for (auto [x, y] : std::vector<Harness::Point>{{t1.first + 3, t1.second}, {320, 735}, t2, {380, 800}, t4,
                                                 {250, 780}})
    h.touch(plat::Phase::Moved, x, y);
  EXPECT_EQ(static_cast<plat::Text&>(b.object("onscreenword")).text, b.wheel()[0] + b.wheel()[1] + b.wheel()[3]);
  EXPECT_EQ(b.object("madewordbox").alpha, 1);
  EXPECT_EQ(b.object("wheeltile2").fill, (plat::Color{1, 1, 1, 1}));
  if (const char* out = std::getenv("ZELVORA_SCREENSHOTS")) h.screenshot(fs::path(out) / "board-trace.png");
  h.touch(plat::Phase::Ended, 250, 780);
  EXPECT_TRUE(h.findName("onscreenword").empty());
  EXPECT_EQ(b.object("madewordbox").alpha, 0);
  EXPECT_EQ(b.object("wheeltile2").fill, (plat::Color{0.8, 0.8, 0.8, 0.01}));
}

TEST(Board, PlaysALevelFromItsFirstWordToTheNext) {
  Levels levels;
  levels.add(5);
  levels.add(6);
  Board b(levels, defaultsFor(5));
  b.enter();
  const auto& table = *fixtureTable();
  const WheelWords words = wheelWords(b.wheel(), table);
  ASSERT_FALSE(words.extra.empty());
  ASSERT_FALSE(words.tooShort.empty());
  ASSERT_FALSE(words.wrong.empty());

  // A word that is nothing: the wrong sound, and nothing saved.
  size_t m = b.mark();
  b.traceWord(words.wrong.front());
  auto s = b.played(m);
  EXPECT_EQ(count(s, kWrong), 1u);
  EXPECT_GE(count(s, kPick), 3u);
  EXPECT_EQ(b.file("extrawords.txt"), "0");
  EXPECT_EQ(b.file("answerscounter.txt"), "0");

  // An extra word: counted and saved, the button pops, its sound and the wrong sound.
  m = b.mark();
  b.traceWord(words.extra.front());
  s = b.played(m);
  EXPECT_EQ(count(s, kExtra), 1u);
  EXPECT_EQ(count(s, kWrong), 1u);
  EXPECT_EQ(b.file("extrawords.txt"), "1");
  EXPECT_EQ(b.file("allcoins.txt"), "16");
  EXPECT_LT(b.object("extrabutton").xScale, 1);
  b.h().advance(1000);
  EXPECT_DOUBLE_EQ(b.object("extrabutton").xScale, 1);

  // The same again: warning 2 for a second, nothing counted.
  b.traceWord(words.extra.front());
  EXPECT_TRUE(b.shows("Έχετε ήδη βρει αυτή την έξτρα λέξη!"));
  EXPECT_EQ(b.object("warningbar").alpha, 0.5);
  EXPECT_EQ(b.file("extrawords.txt"), "1");
  b.h().advance(1000);
  EXPECT_FALSE(b.shows("Έχετε ήδη βρει αυτή την έξτρα λέξη!"));
  EXPECT_EQ(b.object("warningbar").alpha, 0);

  // A dictionary word of too few tiles: warning 3.
  b.traceWord(words.tooShort.front());
  EXPECT_TRUE(b.shows("Προσοχή στον αριθμό γραμμάτων!"));
  EXPECT_EQ(b.file("extrawords.txt"), "1");
  b.h().advance(1000);

  // Every grid word but the last: shown on its cells, saved with the count, its sound and no wrong sound.
  const auto grid = table.words();
  for (size_t i = 0; i + 1 < grid.size(); ++i) {
    m = b.mark();
    b.traceWord(grid[i]);
    s = b.played(m);
    EXPECT_EQ(count(s, kFound), 1u) << grid[i];
    EXPECT_EQ(count(s, kWrong), 0u) << grid[i];
    EXPECT_EQ(b.file("savecheckanswer" + std::to_string(i + 1) + ".txt"), "1");
    EXPECT_EQ(b.file("answerscounter.txt"), std::to_string(i + 1));
  }
  b.h().advance(1000);
  size_t shown = 0;
  for (auto& l : b.all("gridletter")) shown += l->alpha == 1 && l->xScale == 1;
  size_t expectedShown = 0;
  for (size_t i = 0; i + 1 < grid.size(); ++i) expectedShown += table.board_cells(static_cast<int>(i) + 1).size();
  EXPECT_EQ(shown, expectedShown);

  // A grid word again: warning 1 and the wrong sound; nothing saved again.
  m = b.mark();
  b.traceWord(grid.front());
  EXPECT_TRUE(b.shows("Έχετε ήδη βρει αυτή τη λέξη!"));
  EXPECT_EQ(count(b.played(m), kWrong), 1u);
  EXPECT_EQ(b.file("answerscounter.txt"), std::to_string(grid.size() - 1));
  b.h().advance(1000);

  // The last word solves the level: its sound, then the win; the advance and the cleared finds saved.
  m = b.mark();
  b.traceWord(grid.back());
  s = b.played(m);
  ASSERT_EQ(count(s, kWin), 1u);
  EXPECT_LT(std::find(s.begin(), s.end(), kFound), std::find(s.begin(), s.end(), kWin));
  EXPECT_EQ(b.file("currentlvll.txt"), "6");
  EXPECT_EQ(b.file("completedlvll.txt"), "5");
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(b.file("savecheckanswer" + std::to_string(k) + ".txt"), "0");
  EXPECT_EQ(b.file("answerscounter.txt"), "0");
  EXPECT_EQ(b.file("adzcounter.txt"), "1");
  EXPECT_FALSE(b.shared().activeCheck1);
  EXPECT_EQ(b.object("nextlvlcircle").alpha, 1);
  EXPECT_TRUE(b.shows("Πατήστε εδώ για"));
  EXPECT_TRUE(b.shows(table.fact[0]));
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(b.object("wheeltile" + std::to_string(k)).alpha, 0);
  b.h().advance(1000);
  if (const char* out = std::getenv("ZELVORA_SCREENSHOTS")) b.h().screenshot(fs::path(out) / "board-solved.png");

  // While solved the wheel takes no trace (a finger lifted over the disc would take the player on).
  m = b.mark();
  b.h().touch(plat::Phase::Began, b.tile(1).first, b.tile(1).second);
  b.h().touch(plat::Phase::Moved, b.tile(1).first + 3, b.tile(1).second);
  b.h().touch(plat::Phase::Ended, 320, 300);
  EXPECT_EQ(count(b.played(m), kPick), 0u);
  EXPECT_TRUE(b.shows("Zelvora: 5"));

  // The disc: the next level built in place, with its click; the gate open again.
  m = b.mark();
  auto& disc = b.object("nextlvlcircle");
  b.h().tap(disc.x, disc.y);
  EXPECT_EQ(count(b.played(m), kClick), 1u);
  EXPECT_EQ(b.h().currentScene(), "game");
  EXPECT_TRUE(b.shows("Zelvora: 6"));
  EXPECT_FALSE(b.shows("Zelvora: 5"));
  EXPECT_FALSE(b.shows(table.fact[0]));
  EXPECT_EQ(b.object("nextlvlcircle").alpha, 0);
  EXPECT_TRUE(b.shared().activeCheck1);
  EXPECT_EQ(b.all("gridbox").size(), 100u);
  for (auto& l : b.all("gridletter")) EXPECT_EQ(l->alpha, 0);
  // The extra words of the visit stay known.
  b.traceWord(words.extra.front());
  EXPECT_TRUE(b.shows("Έχετε ήδη βρει αυτή την έξτρα λέξη!"));
  m = b.mark();
  b.traceWord(grid.front());
  EXPECT_EQ(count(b.played(m), kFound), 1u);
}

TEST(Board, ARestartInTheMiddleShowsTheFoundWordsAgain) {
  Levels levels;
  levels.add(5);
  levels.add(6);
  TempFolder docs("zelvora-board-docs");
  const auto& table = *fixtureTable();
  const auto grid = table.words();
  {
    Board b(levels, defaultsFor(5), {}, docs.path());
    b.enter();
    b.traceWord(grid[0]);
    b.traceWord(grid[1]);
  }  // the app stops here
  Board b(levels, {}, {}, docs.path());
  b.enter();
  size_t shown = 0;
  for (auto& l : b.all("gridletter")) shown += l->alpha == 1;
  EXPECT_EQ(shown, table.board_cells(1).size() + table.board_cells(2).size());
  b.traceWord(grid[0]);
  EXPECT_TRUE(b.shows("Έχετε ήδη βρει αυτή τη λέξη!"));
  EXPECT_EQ(b.file("answerscounter.txt"), "2");
  for (size_t i = 2; i < grid.size(); ++i) b.traceWord(grid[i]);
  EXPECT_EQ(b.file("currentlvll.txt"), "6");
}

TEST(Board, FlagsWinOverACounterThatFellBehind) {
  // A stop between the flag and the counter of a find: the flag says found, the counter does not.
  Levels levels;
  levels.add(5);
  levels.add(6);
  auto files = defaultsFor(5);
  files["savecheckanswer1.txt"] = "1";
  Board b(levels, files);
  b.enter();
  const auto grid = fixtureTable()->words();
  for (size_t i = 1; i < grid.size(); ++i) b.traceWord(grid[i]);
  EXPECT_EQ(b.file("currentlvll.txt"), "6");
  EXPECT_EQ(b.object("nextlvlcircle").alpha, 1);
}

TEST(Board, ALevelStoppedAfterItsLastFindButBeforeItsSolveIsSolvedByTheNextWordCheck) {
  // Every flag and the counter saved, the solve's own saves not: the level comes back with every word shown.
  Levels levels;
  levels.add(5);
  levels.add(6);
  auto files = defaultsFor(5);
  const auto grid = fixtureTable()->words();
  for (size_t k = 1; k <= grid.size(); ++k) files["savecheckanswer" + std::to_string(k) + ".txt"] = "1";
  files["answerscounter.txt"] = std::to_string(grid.size());
  Board b(levels, files);
  const size_t m = b.mark();
  b.enter();
  b.h().advance(1000);
  // Nothing is solved by being shown.
  EXPECT_EQ(count(b.played(m), kWin), 0u);
  EXPECT_EQ(b.file("completedlvll.txt"), "4");
  EXPECT_EQ(b.file("currentlvll.txt"), "5");
  EXPECT_EQ(b.object("nextlvlcircle").alpha, 0);
  // One tap on a tile: the word check of the empty word ends with the solve test, which passes.
  auto tile = b.tile(1);
  b.h().tap(tile.first, tile.second);
  EXPECT_EQ(count(b.played(m), kWin), 1u);
  EXPECT_EQ(b.file("completedlvll.txt"), "5");
  EXPECT_EQ(b.file("currentlvll.txt"), "6");
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(b.file("savecheckanswer" + std::to_string(k) + ".txt"), "0");
  EXPECT_EQ(b.file("adzcounter.txt"), "1");
  EXPECT_EQ(b.object("nextlvlcircle").alpha, 1);
  auto& disc = b.object("nextlvlcircle");
  b.h().tap(disc.x, disc.y);
  EXPECT_TRUE(b.shows("Zelvora: 6"));
}

// Counts the files replaced in a folder (each replace is a rename onto the file's name), by name.
class Replacements {
 public:
  explicit Replacements(const fs::path& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO);
  }
  ~Replacements() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool watching() const { return fd_ >= 0; }
  // The replacements since the last call.
  std::map<std::string, int> take() {
    std::map<std::string, int> out;
    alignas(inotify_event) char buf[64 * 1024];
    for (ssize_t n; (n = ::read(fd_, buf, sizeof buf)) > 0;)
      for (char* p = buf; p < buf + n;) {
        auto* e = reinterpret_cast<inotify_event*>(p);
        if (e->len > 0) ++out[e->name];
        p += sizeof(inotify_event) + e->len;
      }
    return out;
  }

 private:
  int fd_;
};

TEST(Board, ASolveReplacesOnlyTheFilesWhoseValueChanges) {
  Levels levels;
  levels.add(5);
  levels.add(6);
  // Back in a level with every word but the last found.
  const auto grid = fixtureTable()->words();
  auto files = defaultsFor(5);
  for (size_t k = 1; k < grid.size(); ++k) files["savecheckanswer" + std::to_string(k) + ".txt"] = "1";
  files["answerscounter.txt"] = std::to_string(grid.size() - 1);
  Board b(levels, files);
  b.enter();
  b.h().platform().files.flush();
  Replacements replaced(b.h().documents());
  ASSERT_TRUE(replaced.watching());
  replaced.take();
  b.traceWord(grid.back());
  ASSERT_EQ(b.file("currentlvll.txt"), "6");
  b.h().platform().files.flush();
  // The last word's flag goes to 1 with its find and back to 0 with the solve, and the counter up and then
  // to 0: two writes each. The other found flags, the two level numbers and the advert count change once.
  // Nothing else is written: the empty slots and the other files hold what they held.
  std::map<std::string, int> expected{{"answerscounter.txt", 2}, {"currentlvll.txt", 1},
                                      {"completedlvll.txt", 1}, {"adzcounter.txt", 1}};
  for (size_t k = 1; k <= grid.size(); ++k)
    expected["savecheckanswer" + std::to_string(k) + ".txt"] = k == grid.size() ? 2 : 1;
  EXPECT_EQ(replaced.take(), expected);
}

TEST(Board, TheLastLevelLeadsToTheCompletionScreen) {
  Levels levels;
  const int count = progress::category(1).count;
  levels.add(count);
  Board b(levels, defaultsFor(count));
  b.enter();
  EXPECT_EQ(b.all("gridbox").size(), 300u);
  for (const auto& w : fixtureTable()->words()) b.traceWord(w);
  EXPECT_EQ(b.file("completedlvll.txt"), std::to_string(count));
  EXPECT_EQ(b.file("currentlvll.txt"), std::to_string(count + 1));
  auto& disc = b.object("nextlvlcircle");
  b.h().tap(disc.x, disc.y);
  b.h().advance(500);
  EXPECT_EQ(b.h().currentScene(), "donelvls");
  EXPECT_EQ(b.file("chozencategory.txt"), "0");
  EXPECT_EQ(b.file("answerscounter.txt"), "0");
  EXPECT_TRUE(b.shared().activeCheck1);
  EXPECT_TRUE(b.h().findName("wheeltile1").empty());
}

TEST(Board, AFinishedCategoryReplaysItsLastLevelWithoutPassingTheCount) {
  Levels levels;
  const int count = progress::category(1).count;
  levels.add(count);
  auto files = defaultsFor(count + 1);
  files["completedlvll.txt"] = std::to_string(count - 1);
  Board b(levels, files);
  b.enter();
  EXPECT_TRUE(b.shows("Zelvora: " + std::to_string(count)));
  for (const auto& w : fixtureTable()->words()) b.traceWord(w);
  EXPECT_EQ(b.file("completedlvll.txt"), std::to_string(count));
  EXPECT_EQ(b.file("currentlvll.txt"), std::to_string(count + 1));
}

// Level numbers outside their range, as earlier builds or a damaged file left them: the board plays the level
// they clamp to, and its solve never lowers what was solved.
TEST(Board, OutOfRangeLevelNumbersPlayTheLevelTheyClampTo) {
  const int n = progress::category(1).count;
  const std::string big = "1000000000000000000";
  struct Case {
    std::string current, completed;
    int plays;
    std::string currentAfter, completedAfter;  // the files after the solve
  };
  const Case cases[] = {
      {"-5", "-5", 1, "2", "1"},
      {"0", "0", 1, "2", "1"},
      {std::to_string(n), std::to_string(n - 1), n, std::to_string(n + 1), std::to_string(n)},
      {std::to_string(n + 1), std::to_string(n + 1), n, std::to_string(n + 1), std::to_string(n + 1)},
      {std::to_string(n + 2), std::to_string(n), n, std::to_string(n + 2), std::to_string(n)},
      {big, big, n, big, big},
  };
  const fs::path resources = fs::path(ZELVORA_SOURCE_DIR) / "resources";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current + " / " + c.completed);
    auto files = defaultsFor(1);
    files["currentlvll.txt"] = c.current;
    files["completedlvll.txt"] = c.completed;
    Board b(resources, files);
    b.enter();
    ASSERT_TRUE(b.shows("Zelvora: " + std::to_string(c.plays)));
    auto table = zelvora::levels::read_level(resources / "levels", "levelsl.levell" + std::to_string(c.plays));
    for (const auto& w : table->words()) b.traceWord(w);
    EXPECT_EQ(b.file("currentlvll.txt"), c.currentAfter);
    EXPECT_EQ(b.file("completedlvll.txt"), c.completedAfter);
  }
}

// Stored counts at or past their bound: every reward keeps the balance at the bound, with no overflow.
TEST(Board, RewardsAtTheBoundKeepTheBound) {
  const std::string bound = std::to_string(progress::kStoredMax);
  for (const std::string& held : {bound, std::string("9223372036854775807")}) {
    SCOPED_TRACE(held);
    Levels levels;
    levels.add(5);
    levels.add(6);
    auto files = defaultsFor(5);
    files["allcoins.txt"] = held;
    files["adzcounter.txt"] = held;
    files["extrawords.txt"] = "9";
    Board b(levels, files);
    b.h().platform().ads->init([](const plat::AdsEvent&) {}, plat::Settings{}.adsAppKey, true);
    b.h().advance(500);
    b.enter();
    b.traceWord(wheelWords(b.wheel(), *fixtureTable()).extra.front());
    EXPECT_EQ(b.file("extrawords.txt"), "0");
    EXPECT_EQ(b.file("allcoins.txt"), bound);
    for (const auto& w : fixtureTable()->words()) b.traceWord(w);
    const bool shown = interstitialShown(b.h());
    EXPECT_TRUE(shown);
    EXPECT_EQ(b.file("adzcounter.txt"), "0");
    EXPECT_EQ(b.file("allcoins.txt"), bound);
    EXPECT_EQ(b.shared().coinsstackedG, progress::kStoredMax);
  }
}

TEST(Board, OffersTheInterstitialEveryThirdSolvedLevel) {
  for (bool available : {true, false}) {
    Levels levels;
    levels.add(5);
    levels.add(6);
    auto files = defaultsFor(5);
    files["adzcounter.txt"] = "2";
    plat::Settings settings;
    settings.interstitialAvailable = available;
    Board b(levels, files, settings);
    // Started as the app shell starts it before the menu; the service reports its start a moment later.
    b.h().platform().ads->init([](const plat::AdsEvent&) {}, settings.adsAppKey, true);
    b.h().advance(500);
    b.enter();
    for (const auto& w : fixtureTable()->words()) b.traceWord(w);
    const bool shown = interstitialShown(b.h());
    EXPECT_EQ(shown, available);
    EXPECT_EQ(b.file("adzcounter.txt"), available ? "0" : "3");
    EXPECT_EQ(b.file("allcoins.txt"), available ? "18" : "16");
  }
}

TEST(Board, TheTenthExtraWordPaysSixteenCoins) {
  Levels levels;
  levels.add(5);
  auto files = defaultsFor(5);
  files["extrawords.txt"] = "9";
  Board b(levels, files);
  b.enter();
  b.traceWord(wheelWords(b.wheel(), *fixtureTable()).extra.front());
  EXPECT_EQ(b.file("extrawords.txt"), "0");
  EXPECT_EQ(b.file("allcoins.txt"), "32");
  EXPECT_EQ(b.shared().coinsstackedG, 32);
}

TEST(Board, TheSettingsBoxLeavesForTheCategories) {
  Levels levels;
  levels.add(5);
  Board b(levels, defaultsFor(5));
  b.enter();
  b.traceWord(fixtureTable()->words().front());
  ASSERT_EQ(b.file("answerscounter.txt"), "1");

  // A box closes the gate; its close gives it back.
  size_t m = b.mark();
  b.h().tap(50, 50);
  EXPECT_EQ(count(b.played(m), kClick), 1u);
  EXPECT_FALSE(b.shared().activeCheck1);
  m = b.mark();
  b.trace({1, 2});
  EXPECT_EQ(count(b.played(m), kPick), 0u);  // the board is inert under the box
  auto& back = b.object("backtolevel");
  b.h().tap(back.x, back.y);
  EXPECT_TRUE(b.shared().activeCheck1);
  EXPECT_TRUE(b.h().findName("setbox").empty());

  b.h().tap(50, 50);
  if (const char* out = std::getenv("ZELVORA_SCREENSHOTS")) b.h().screenshot(fs::path(out) / "board-setbox.png");
  auto& leave = b.object("gotoMenu");
  b.h().tap(leave.x, leave.y);
  b.h().advance(500);
  EXPECT_EQ(b.h().currentScene(), "categories");
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(b.file("savecheckanswer" + std::to_string(k) + ".txt"), "0");
  EXPECT_EQ(b.file("answerscounter.txt"), "0");
  EXPECT_EQ(b.file("chozencategory.txt"), "0");
  EXPECT_TRUE(b.h().findName("onscreenword").empty());
  EXPECT_TRUE(b.h().findName("madewordbox").empty());
}

TEST(Board, PopsAndWarningTimersEndWithTheirObjects) {
  Levels levels;
  levels.add(5);
  levels.add(6);
  Board b(levels, defaultsFor(5));
  b.enter();
  const auto grid = fixtureTable()->words();
  auto& transitions = b.h().platform().transitions;
  // The next level built while the last word's letters still grow: their pops go with them.
  for (const auto& w : grid) b.traceWord(w);
  ASSERT_GT(transitions.active(), 0u);
  auto& disc = b.object("nextlvlcircle");
  b.h().tap(disc.x, disc.y);
  EXPECT_EQ(transitions.active(), 0u);
  // Left while a warning shows and the "!" button pops: nothing of the board is left running.
  b.traceWord(grid[0]);
  b.traceWord(grid[0]);
  b.traceWord(wheelWords(b.wheel(), *fixtureTable()).extra.front());
  const size_t timersBefore = b.h().platform().timers.pending();
  b.h().tap(50, 50);
  auto& leave = b.object("gotoMenu");
  b.h().tap(leave.x, leave.y);
  EXPECT_EQ(b.h().currentScene(), "categories");
  EXPECT_LT(b.h().platform().timers.pending(), timersBefore);
  EXPECT_EQ(transitions.active(), 0u);
  b.h().advance(2000);
}

TEST(Board, TheOtherBoxesGiveTheGateBack) {
  Levels levels;
  levels.add(5);
  Board b(levels, defaultsFor(5));
  b.enter();
  for (auto [button, close] : {std::pair{"helpbutton", "removehelpbox"}, std::pair{"extrabutton", "removesetbox"}}) {
    auto& o = b.object(button);
    b.h().tap(o.x, o.y);
    EXPECT_FALSE(b.shared().activeCheck1) << button;
    auto& c = b.object(close);
    b.h().tap(c.x, c.y);
    EXPECT_TRUE(b.shared().activeCheck1) << button;
  }
}

TEST(Board, OpensAGateLeftClosedAndSilencesSoundsWhenTheyAreOff) {
  Levels levels;
  levels.add(5);
  auto files = defaultsFor(5);
  files["soundontxt.txt"] = "1";
  files["musicontxt.txt"] = "1";
  Board b(levels, files);
  b.shared().activeCheck1 = false;
  b.enter();
  EXPECT_TRUE(b.shared().activeCheck1);
  auto& audio = b.h().platform().audio;
  for (int ch = 2; ch <= 8; ++ch) EXPECT_EQ(audio.volume(ch), 0) << ch;
  bool paused = false;
  for (auto& e : b.h().sounds()) paused |= e.call == "pause" && e.channel == 1;
  EXPECT_TRUE(paused);
  b.traceWord(fixtureTable()->words().front());
  EXPECT_EQ(b.file("savecheckanswer1.txt"), "1");
}

TEST(Board, AFindHidesTheHintLettersOnItsCellsAndTheNextLevelRemovesThem) {
  Levels levels;
  levels.add(5);
  levels.add(6);
  Board b(levels, defaultsFor(5));
  b.enter();
  const auto& table = *fixtureTable();
  auto centre = [&](int cell) {
    return zelvora::levels::cell_centre(cell, 10, table.sizeofbox, table.moveleftrigh, table.moveupdown);
  };
  // Letters the hint box left: one on word 1's first cell, one on a cell of word 2 that word 1 does not use.
  std::set<int> first;
  for (auto& c : table.board_cells(1)) first.insert(c.cellnumber);
  int other = 0;
  for (auto& c : table.board_cells(2))
    if (!first.count(c.cellnumber)) other = c.cellnumber;
  ASSERT_NE(other, 0);
  auto& d = b.h().platform().display;
  auto& lists = b.shared().correctlettersh;
  for (auto [slot, cell] : {std::pair{0, table.board_cells(1)[0].cellnumber}, std::pair{1, other}}) {
    auto at = centre(cell);
    lists[static_cast<size_t>(slot)][0] = d.newText(nullptr, {.text = "Χ", .x = at.x, .y = at.y, .font = "ubuntub.ttf"});
    lists[static_cast<size_t>(slot)][0]->alpha = 0.7;
  }
  auto onWord = lists[0][0], elsewhere = lists[1][0];
  b.traceWord(table.words()[0]);
  EXPECT_EQ(onWord->alpha, 0);
  EXPECT_EQ(elsewhere->alpha, 0.7);
  for (size_t i = 1; i < table.words().size(); ++i) b.traceWord(table.words()[i]);
  auto& disc = b.object("nextlvlcircle");
  b.h().tap(disc.x, disc.y);
  EXPECT_TRUE(onWord->removed());
  EXPECT_TRUE(elsewhere->removed());
  for (auto& list : lists)
    for (auto& slot : list) EXPECT_EQ(slot, nullptr);
}

// The level's last word traced and lifted on a circular button: the trace stays drawn and owned under the
// box, and the first lift that reaches the tiles once the box has closed (the close's own tap, or the way
// out of the settings box) ends it with its word check, which solves the level.
TEST(Board, ATraceLiftedOnAButtonIsCheckedWhenItsBoxCloses) {
  struct Case {
    const char* button;
    const char* out;  // the box's way out
  };
  const auto grid = fixtureTable()->words();
  for (const Case c : {Case{"settingsbutton", "backtolevel"}, Case{"settingsbutton", "gotoMenu"},
                       Case{"helpbutton", "removehelpbox"}, Case{"extrabutton", "removesetbox"}}) {
    SCOPED_TRACE(std::string(c.button) + " then " + c.out);
    Levels levels;
    levels.add(5);
    levels.add(6);
    Board b(levels, defaultsFor(5));
    b.enter();
    for (size_t i = 0; i + 1 < grid.size(); ++i) b.traceWord(grid[i]);
    const std::string last = "savecheckanswer" + std::to_string(grid.size()) + ".txt";
    ASSERT_EQ(b.file(last), "0");

    auto& base = b.object("wheelbase");
    auto& button = b.object(c.button);
    auto path = b.tracePath(*zelvora::levels::tiles_for_word(b.wheel(), grid.back()));
    // Straight out of the wheel from the last tile, round by the screen's edge, then onto the button: no
    // other tile on the way.
    const auto [tx, ty] = path.back();
    const double ox = std::clamp(base.x + (tx - base.x) * 3, 5.0, 635.0);
    const double oy = std::clamp(base.y + (ty - base.y) * 3, 5.0, 955.0);
    const double edge = button.x < base.x ? 5 : 635;
    path.insert(path.end(), {{ox, oy}, {edge, oy}, {edge, button.y}, {button.x, button.y}});
    b.h().drag(path);
    EXPECT_FALSE(b.shared().activeCheck1);
    auto word = b.h().named("onscreenword");
    ASSERT_TRUE(word) << "the traced word stays shown under the box";
    EXPECT_EQ(std::static_pointer_cast<plat::Text>(word)->text, grid.back());
    EXPECT_EQ(b.file("currentlvll.txt"), "5");

    auto& out = b.object(c.out);
    b.h().tap(out.x, out.y);
    b.h().advance(3000);
    EXPECT_EQ(b.file("currentlvll.txt"), "6");
    EXPECT_EQ(b.file("completedlvll.txt"), "5");
    EXPECT_EQ(b.file("adzcounter.txt"), "1");
    EXPECT_TRUE(b.h().findName("onscreenword").empty());
    if (std::string(c.out) == "gotoMenu") {
      EXPECT_EQ(b.h().currentScene(), "categories");
      // The whole app on a copy of these files: its category chooser shows the count they hold.
      b.h().platform().files.flush();
      TempFolder copy("zelvora-board-copy");
      for (const auto& e : fs::directory_iterator(b.h().documents())) fs::copy(e.path(), copy / e.path().filename());
      std::ofstream(copy / "gdprcheckz2.txt") << "2";
      plat::Settings settings;
      settings.documents = copy.path();
      Harness app({.settings = settings});
      app.advance(4000);
      auto start = app.named("start");
      ASSERT_TRUE(start);
      const auto at = zelvora::view::centreOf(*start);
      app.tap(at.first, at.second);
      app.advance(plat::Scenes::kCrossFadeMs + 1020);
      ASSERT_EQ(app.currentScene(), "categories");
      auto first = zelvora::view::chooser(app, 1);
      ASSERT_TRUE(first);
      EXPECT_NE(first->label().find("5/" + std::to_string(progress::category(1).count)), std::string::npos)
          << first->label();
      continue;
    }
    EXPECT_EQ(b.object("nextlvlcircle").alpha, 1);
  }
}

TEST(Board, TheGeneralKnowledgeCategoryShowsTitleQuestionAndThreeLinesAboveTheWheel) {
  Levels levels;
  zelvora::levels::LevelTable t = *fixtureTable();
  t.thetitle = "Τίτλος";
  t.thequestion = "Ερώτηση;";
  t.fact = {"ένα", "δύο", "τρία", "τέσσερα", "πέντε"};
  fs::create_directories(levels.root() / "levels/levelsng");
  std::ofstream(levels.root() / "levels/levelsng/levelng5.json") << zelvora::levels::to_json(t).dump(1);
  auto files = defaultsFor(5);
  files["chozencategory.txt"] = "6";
  files["currentlvlg.txt"] = "5";
  Board b(levels, files);
  b.enter();
  auto label = b.h().text("Γνώσεις: 5");
  ASSERT_TRUE(label);
  EXPECT_EQ(label->fontSize, 30);
  auto title = b.h().text("Τίτλος");
  auto question = b.h().text("Ερώτηση;");
  ASSERT_TRUE(title && question);
  EXPECT_DOUBLE_EQ(title->y, 2.5 * title->height());
  EXPECT_DOUBLE_EQ(question->y, title->y + title->height());
  auto line1 = b.h().text("ένα");
  ASSERT_TRUE(line1);
  EXPECT_DOUBLE_EQ(line1->y, 520 - 4 * line1->height());
  EXPECT_DOUBLE_EQ(b.h().text("τρία")->y, line1->y + 2 * line1->height());
  EXPECT_FALSE(b.h().text("τέσσερα"));
  EXPECT_EQ(b.all("gridbox").size(), 100u);
}

// The level check keeps cells off the furniture by its own figures: they must hold what the board draws, for
// the widest level number of each category, the question of categories 2 to 6 and the fact lines of category 6.
TEST(Board, TheFurnitureFiguresOfTheLevelCheckCoverWhatTheBoardDraws) {
  const fs::path resources = fs::path(ZELVORA_SOURCE_DIR) / "resources";
  namespace lv = zelvora::levels;
  for (const auto& c : lv::kCategoryModules) {
    ASSERT_TRUE(fs::exists(resources / "levels" / lv::module_file({c.number, c.count}))) << c.number;
    auto files = defaultsFor(c.count);
    files["chozencategory.txt"] = std::to_string(c.number);
    files[progress::category(c.number).currentFile] = std::to_string(c.count);
    Board b(resources, files);
    b.enter();
    const auto label = std::dynamic_pointer_cast<plat::Text>(b.h().named("levellabel"));
    ASSERT_TRUE(label) << c.number;
    const lv::FurnitureBox box = lv::level_label_area(c.number);
    EXPECT_LE(box.left, label->x - label->width() / 2) << label->text;
    EXPECT_GE(box.right, label->x + label->width() / 2) << label->text;
    EXPECT_LE(box.top, label->y - label->height() / 2) << label->text;
    EXPECT_GE(box.bottom, label->y + label->height() / 2) << label->text;
    for (const auto& [name, area] : {std::pair{"settingsbutton", lv::kSettingsButtonArea},
                                     std::pair{"helpbutton", lv::kHelpButtonArea}}) {
      const auto button = std::dynamic_pointer_cast<plat::Circle>(b.h().named(name));
      ASSERT_TRUE(button) << name;
      EXPECT_DOUBLE_EQ(button->x, area.x) << name;
      EXPECT_DOUBLE_EQ(button->y, area.y) << name;
      EXPECT_DOUBLE_EQ(button->radius, area.radius) << name;
      EXPECT_DOUBLE_EQ(button->strokeWidth, lv::kButtonRing) << name;
    }
    const auto base = std::dynamic_pointer_cast<plat::Circle>(b.h().named("wheelbase"));
    ASSERT_TRUE(base);
    EXPECT_DOUBLE_EQ(base->x, lv::kWheelBaseArea.x);
    EXPECT_DOUBLE_EQ(base->y, lv::kWheelBaseArea.y);
    EXPECT_DOUBLE_EQ(base->radius, lv::kWheelBaseArea.radius);
    EXPECT_DOUBLE_EQ(base->strokeWidth, 0);
    // The hint box shows the grid where the board does, under its two plates.
    auto& help = b.object("helpbutton");
    b.h().tap(help.x, help.y);
    for (const auto& [name, area] : {std::pair{"removehelpbox", lv::kHintBackPlate}, std::pair{"coinsbox", lv::kHintCoinsPlate}}) {
      const auto plate = std::dynamic_pointer_cast<plat::Rect>(b.h().named(name));
      ASSERT_TRUE(plate) << name;
      const double edge = plate->strokeWidth / 2;
      EXPECT_NEAR(area.left, plate->x - plate->w / 2 - edge, 0.01) << name;
      EXPECT_NEAR(area.right, plate->x + plate->w / 2 + edge, 0.01) << name;
      EXPECT_NEAR(area.top, plate->y - plate->h / 2 - edge, 0.01) << name;
      EXPECT_NEAR(area.bottom, plate->y + plate->h / 2 + edge, 0.01) << name;
    }
    auto& close = b.object("removehelpbox");
    b.h().tap(close.x, close.y);
    if (c.number > 1) {
      const auto table = lv::read_level(resources / "levels", *lv::module_name({c.number, c.count}));
      const auto question = b.h().text(table->thequestion.value_or(""));
      ASSERT_TRUE(question) << c.number;
      EXPECT_GE(lv::kThemedQuestionBottom, question->y + question->height() / 2) << question->text;
    }
    if (c.number == 6) {
      // Accents and descenders make no line taller than the font's own height.
      const auto line1 = std::dynamic_pointer_cast<plat::Text>(b.h().named("facttext1"));
      ASSERT_TRUE(line1);
      EXPECT_LE(lv::kKnowledgeFactsTop, line1->y - line1->height() / 2);
    }
  }
}

TEST(Board, AMissingOrBrokenLevelShowsAMessageAndChangesNoFile) {
  for (bool broken : {false, true}) {
    Levels levels;
    if (broken) levels.addBroken(7);
    auto files = defaultsFor(7);
    files["savecheckanswer2.txt"] = "1";
    files["answerscounter.txt"] = "1";
    Board b(levels, files);
    b.enter();
    EXPECT_EQ(b.h().currentScene(), "game");
    EXPECT_FALSE(b.all("levelerror").empty());
    if (const char* out = std::getenv("ZELVORA_SCREENSHOTS")) b.h().screenshot(fs::path(out) / "board-nolevel.png");
    EXPECT_TRUE(b.shared().activeCheck1);
    b.trace({1, 2});
    EXPECT_EQ(b.all("gridbox").size(), 0u);
    for (auto& [name, value] : files) EXPECT_EQ(b.file(name), value) << name;
    // The way out that the message names: the settings box back to the categories, the level's finds kept.
    b.h().tap(50, 50);
    auto& leave = b.object("gotoMenu");
    b.h().tap(leave.x, leave.y);
    b.h().advance(500);
    EXPECT_EQ(b.h().currentScene(), "categories");
    for (auto& [name, value] : files)
      EXPECT_EQ(b.file(name), name == "chozencategory.txt" ? "0" : value) << name;
  }
}

TEST(Board, ANextLevelThatCannotLoadIsSaidOnTheDiscAtOnce) {
  for (bool broken : {false, true}) {
    SCOPED_TRACE(broken ? "broken" : "missing");
    Levels levels;
    levels.add(5);
    if (broken) levels.addBroken(6);
    Board b(levels, defaultsFor(5));
    b.enter();
    for (const auto& w : fixtureTable()->words()) b.traceWord(w);
    EXPECT_EQ(b.file("currentlvll.txt"), "6");
    EXPECT_EQ(b.file("completedlvll.txt"), "5");
    ASSERT_EQ(b.object("nextlvlcircle").alpha, 1);
    EXPECT_TRUE(b.shows("Η επόμενη πίστα"));
    EXPECT_TRUE(b.shows("δεν ανοίγει."));
    EXPECT_FALSE(b.shows("την επόμενη πίστα!"));
    // Its tap shows the message in full, and the settings box leaves for the categories.
    auto& disc = b.object("nextlvlcircle");
    b.h().tap(disc.x, disc.y);
    EXPECT_FALSE(b.all("levelerror").empty());
    b.h().tap(50, 50);
    auto& leave = b.object("gotoMenu");
    b.h().tap(leave.x, leave.y);
    b.h().advance(500);
    EXPECT_EQ(b.h().currentScene(), "categories");
    EXPECT_EQ(b.file("currentlvll.txt"), "6");
    EXPECT_EQ(b.file("completedlvll.txt"), "5");
  }
}

// The committed levels of the general category: laid out by the wheel table and the grid rule, and every
// grid word traced on its wheel solves the level.
TEST(Board, TheCommittedLevelsPlayThrough) {
  const fs::path resources = fs::path(ZELVORA_SOURCE_DIR) / "resources";
  // The wheel table for the sizes these levels use.
  const std::map<int, std::vector<Harness::Point>> wheels{
      {3, {{320, 586.67}, {440, 736.67}, {200, 736.67}}},
      {4, {{320, 586.67}, {440, 706.67}, {200, 706.67}, {320, 883.33}}},
      {5, {{320, 586.67}, {445, 666.67}, {195, 666.67}, {220, 850}, {420, 850}}},
      {6, {{320, 575.56}, {440, 645.56}, {200, 645.56}, {200, 825}, {440, 825}, {320, 891.18}}},
      {7,
       {{320, 575.56}, {440, 645.56}, {200, 645.56}, {177.14, 783.33}, {462.86, 783.33}, {253.33, 883.33},
        {386.67, 883.33}}},
      {8,
       {{320, 572.63}, {420, 627.63}, {220, 627.63}, {168.48, 750}, {471.52, 750}, {220, 850}, {420, 850},
        {320, 897.37}}}};
  // The hand-laid levels, and a few others at each change of the grid's size.
  std::vector<int> numbers{1, 2, 10, 11, 12, 13, 69, 70, 105, 106, 433};
  for (int n = 100; n <= 139; ++n) numbers.push_back(n);
  int played = 0;
  for (int n : numbers) {
    if (!fs::exists(resources / ("levels/levelsl/levell" + std::to_string(n) + ".json"))) continue;
    auto table = zelvora::levels::read_level(resources / "levels", "levelsl.levell" + std::to_string(n));
    Board b(resources, defaultsFor(n));
    b.enter();
    ASSERT_TRUE(b.shows("Zelvora: " + std::to_string(n))) << n;
    EXPECT_EQ(b.all("gridbox").size(), static_cast<size_t>(zelvora::levels::grid_shape(1, n).cells)) << n;
    if (auto w = wheels.find(table->maxlength); w != wheels.end())
      for (size_t k = 0; k < w->second.size(); ++k) {
        EXPECT_NEAR(b.tile(static_cast<int>(k) + 1).first, w->second[k].first, 0.01) << n << " tile " << k + 1;
        EXPECT_NEAR(b.tile(static_cast<int>(k) + 1).second, w->second[k].second, 0.01) << n << " tile " << k + 1;
      }
    if (const char* out = std::getenv("ZELVORA_SCREENSHOTS"))
      b.h().screenshot(fs::path(out) / ("board-level" + std::to_string(n) + ".png"));
    for (const auto& word : table->words()) b.traceWord(word);
    EXPECT_EQ(b.file("currentlvll.txt"), std::to_string(n + 1)) << n;
    EXPECT_EQ(b.object("nextlvlcircle").alpha, 1) << n;
    ++played;
  }
  if (played == 0) GTEST_SKIP() << "no level of the general category is committed yet";
}

}  // namespace
