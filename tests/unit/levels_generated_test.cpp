// The generated levels: regenerating from the seed gives the committed files byte for byte, every level of every
// category has its module, and each module is valid, traceable and unlike the others of its category.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "levels/level_check.hpp"
#include "levels/level_table.hpp"
#include "levels/module_name.hpp"

// Compares what the level generator writes now with what is committed, then checks the committed
// tree by itself. The fixture runs the tool once for its whole suite, into a scratch folder named
// after the process id, and its tests share that folder and the exit status; each starts by
// asserting the status, since the output means nothing after a failed run. The
// CommittedLevelModules tests need no run and read the source tree directly. Both groups go
// through the mapping between module ids, module names and file paths.
extern char** environ;

namespace fs = std::filesystem;
using namespace zelvora::levels;

namespace {

const fs::path kSource = ZELVORA_SOURCE_DIR;
const fs::path kLevels = kSource / "resources/levels";
const fs::path kTool = fs::path(ZELVORA_BINARY_DIR) / "zelvora-levels";

// Binary mode keeps line ends as they are, which a byte-for-byte comparison needs. A file that
// cannot be opened gives an empty string, not an error, so callers check that it exists where that
// matters.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the tool with an argument list (no shell), its output to log; the exit status, or -1.
int run_tool(const std::vector<std::string>& args, const fs::path& log) {
  std::vector<char*> argv;
  // Owns the text that argv points into. It must be complete before the pointers are taken,
  // because growing the vector could move the strings.
  std::vector<std::string> all{kTool.string()};
  all.insert(all.end(), args.begin(), args.end());
  for (auto& a : all) argv.push_back(a.data());
  // The argument array handed to a new process has to end in a null pointer.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Actions run in the child in the order they were added: descriptor 1 is opened on the log
  // first, then copied to 2. The other way round, error output would go to the old standard
  // output.
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  // Takes argv[0] as a path without searching PATH, and returns the error number instead of
  // setting errno, so rc alone tells whether pid is valid.
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit status and counts as -1, like a failed start.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

class GeneratedLevels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = new fs::path(fs::temp_directory_path() / ("zelvora-generated-" + std::to_string(::getpid())));
    fs::remove_all(*out_);
    fs::create_directories(*out_);
    const fs::path tools = kSource / "tools/levelgen";
    status_ = run_tool({"generate", "--answers", (fs::path(ZELVORA_DATA_DIR_PATH) / "answers.txt").string(), "--out",
                        out_->string(), "--banks", (tools / "banks").string(), "--common",
                        (tools / "common.txt").string(), "--deny", (tools / "deny.txt").string(), "--vocabulary",
                        (tools / "vocabulary.txt").string(), "--levels",
                        kLevels.string()},
                       *out_ / "log.txt");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*out_);
    delete out_;
  }
  static std::string log() { return read_file(*out_ / "log.txt"); }

  static fs::path* out_;
  static int status_;
};

fs::path* GeneratedLevels::out_ = nullptr;
// Starts at a failing value, so only a completed run that exits with 0 lets the suite's tests go
// on.
int GeneratedLevels::status_ = -1;

// Every level file under a levels root, by module.
std::map<std::string, fs::path> level_files(const fs::path& root) {
  std::map<std::string, fs::path> out;
  for (const auto& c : kCategoryModules)
    for (int n = 1; n <= c.count; ++n) {
      const ModuleId id{c.number, n};
      // Asks only for names a category can have, so gaps are skipped and stray files stay unseen
      // here; the stray-file test walks the folder itself.
      if (fs::exists(root / module_file(id))) out[*module_name(id)] = root / module_file(id);
    }
  return out;
}

}  // namespace

TEST_F(GeneratedLevels, RegeneratingFromTheSeedGivesTheCommittedFilesByteForByte) {
  ASSERT_EQ(status_, 0) << log();
  EXPECT_NE(log().find("seed 20261226"), std::string::npos) << log();
  const auto made = level_files(*out_);
  // A lower bound, so that a run which wrote little or nothing cannot pass by leaving the loop
  // below empty.
  ASSERT_GT(made.size(), 700u) << log();
  for (const auto& [module, file] : made) {
    const auto id = *parse_module_name(module);
    const fs::path committed = kLevels / module_file(id);
    ASSERT_TRUE(fs::exists(committed)) << module << " is generated but not committed";
    EXPECT_EQ(read_file(file), read_file(committed)) << module << " differs from what the generator makes now";
  }
}

TEST_F(GeneratedLevels, TheGeneratorWritesNoHandLaidLevel) {
  ASSERT_EQ(status_, 0) << log();
  // Samples both ends of each hand-laid range, 10 to 18 and 100 to 179, with level 1 and some
  // inner levels. Levels 2 and 433 below show that the tool did write category 1.
  for (int n : {1, 10, 11, 14, 18, 100, 139, 140, 179})
    EXPECT_FALSE(fs::exists(*out_ / module_file({1, n}))) << "level " << n;
  EXPECT_TRUE(fs::exists(*out_ / module_file({1, 2})));
  EXPECT_TRUE(fs::exists(*out_ / module_file({1, 433})));
}

// Category 1 levels 1, 10 to 18 and 100 to 179 are laid by hand and checked with them; the generator makes the rest.
TEST(CommittedLevelModules, EveryGeneratedLevelOfEveryCategoryHasItsModuleAndNoFileIsStray) {
  auto hand_laid = [](int n) { return n == 1 || (n >= 10 && n <= 18) || (n >= 100 && n <= 179); };
  for (const auto& c : kCategoryModules)
    for (int n = 1; n <= c.count; ++n) {
      // The exception holds for category 1 alone: level 10 of another category must have its file.
      if (c.number == 1 && hand_laid(n)) continue;
      EXPECT_TRUE(fs::exists(kLevels / module_file({c.number, n}))) << *module_name({c.number, n}) << " is missing";
    }
  for (const auto& entry : fs::recursive_directory_iterator(kLevels)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = entry.path().lexically_relative(kLevels);
    // Goes from path to name and back: levelsl/levell2.json gives levelsl.levell2, whose file is
    // that same path. A levell2.txt would give the same name but fail the comparison, as the stem
    // drops the extension.
    auto id = parse_module_name(rel.parent_path().string() + "." + rel.stem().string());
    EXPECT_TRUE(id && module_file(*id) == rel) << rel << " is the file of no level module";
  }
}

TEST(CommittedLevelModules, EachIsValidTraceableAndUnlikeTheOthersOfItsCategory) {
  std::map<int, std::map<std::string, std::string>> seen;  // category -> wheel and words -> module
  for (const auto& [module, file] : level_files(kLevels)) {
    const auto id = *parse_module_name(module);
    // The last argument turns exceptions off, so malformed text gives a discarded value that the
    // next line can report with the module's name.
    auto json = nlohmann::ordered_json::parse(read_file(file), nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << module;
    for (const auto& v : check_level_json(json, id)) ADD_FAILURE() << module << ": " << v.rule << ": " << v.detail;
    auto parsed = parse_level_table(json, module, id.category);
    ASSERT_TRUE(parsed.table) << module;
    const LevelTable& t = *parsed.table;
    const auto wheel = t.wheel_letters();
    auto words = t.words();
    for (const auto& word : words) {
      auto tiles = tiles_for_word(wheel, word);
      ASSERT_TRUE(tiles) << module << ": " << word << " cannot be traced";
      std::string traced;
      for (int tile : *tiles) traced += wheel[tile - 1];
      EXPECT_EQ(t.grid_word(traced), t.grid_word(word)) << module << ": " << word;
    }
    std::set<std::string> distinct(words.begin(), words.end());
    EXPECT_EQ(distinct.size(), words.size()) << module << " repeats a grid word";
    // Sorts a copy, since the trace needs the wheel in its real order. The key then ignores tile
    // order: wheels Α, Β and Β, Α both give ΑΒ. The words come from a set and are sorted already.
    std::vector<std::string> letters = wheel;
    std::sort(letters.begin(), letters.end());
    std::string key;
    for (const auto& l : letters) key += l;
    for (const auto& w : distinct) key += " " + w;
    // emplace keeps an entry that is already there, so on a clash it->second names the earlier
    // module with the same key.
    auto [it, fresh] = seen[id.category].emplace(key, module);
    EXPECT_TRUE(fresh) << module << " has the wheel and words of " << it->second;
  }
}

// The search behind the hand-laid levels: over every fill of a level, the level as committed must be among those
// that keep its figures, both on its fixed layout and when its words are laid anew.
TEST(LevelSearch, FindsTheCommittedFillAmongEveryFillAndEveryLayout) {
  const fs::path out = fs::temp_directory_path() / ("zelvora-search-" + std::to_string(::getpid()));
  fs::create_directories(out);
  const fs::path tools = kSource / "tools/levelgen";
  const std::vector<std::string> sources{"--vocabulary", (tools / "vocabulary.txt").string(), "--levels", kLevels.string(),
                                         "--overrides",  (tools / "overrides.txt").string(),  "--facts",  (tools / "facts.txt").string()};
  // A listed fill's words, in any slot order, and its layout where it has one.
  auto listed = [](const std::string& text, std::multiset<std::string> words, const std::string& layout) {
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("clear ", 0) != 0 && line.rfind("kept ", 0) != 0) continue;
      std::istringstream fields(line.substr(line.find(" words ") + 7));
      std::multiset<std::string> have;
      std::string rest;
      for (std::string w; fields >> w;) {
        if (w == "layout") {
          std::getline(fields, rest);
          break;
        }
        have.insert(w);
      }
      if (have == words && (layout.empty() || rest == " " + layout)) return true;
    }
    return false;
  };
  const struct {
    std::vector<std::string> args;
    std::multiset<std::string> words;  // the level as it stands
    std::string layout;
  } cases[] = {
      {{"search", "--level", "169", "--rare", "--show", "100"},
       {"ΣΠΑΤΑΛΗ", "ΑΠΛΗΣΤΑ", "ΠΑΣΤΑ", "ΠΛΑΤΗ", "ΑΠΑΤΗ", "ΛΑΣΠΗ", "ΣΤΑΛΑ", "ΣΑΛΑ"},
       ""},
      {{"search", "--level", "161", "--layouts", "--keep-words", "--show", "100"},
       {"ΡΕΣΙΤΑΛ", "ΑΣΤΕΡΙ", "ΣΕΙΡΑ", "ΤΡΕΙΣ", "ΤΡΕΛΑ", "ΕΤΣΙ", "ΕΛΙΑ"},
       "7:27d 6:23a 5:24d 5:61a 5:42d 4:106a 4:101a"},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.end(), sources.begin(), sources.end());
    const fs::path log = out / "search.txt";
    ASSERT_EQ(run_tool(args, log), 0) << read_file(log);
    const std::string text = read_file(log);
    EXPECT_TRUE(listed(text, c.words, c.layout)) << c.args[2] << ":\n" << text;
  }
  // A level the search is not for is refused, not searched.
  EXPECT_EQ(run_tool({"search", "--level", "200"}, out / "refused.txt"), 2);
  fs::remove_all(out);
}
