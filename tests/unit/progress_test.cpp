// The progress store's rules: the category table, reading stored values, the defaults step and its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "platform/store.hpp"
#include "platform_test_support.hpp"
#include "state/progress.hpp"
#include "state/shared.hpp"

namespace {

namespace progress = zelvora::progress;
using testing_support::TempDir;

TEST(Progress, CategoryTableNamesEachCategorysFilesModulesAndCount) {
  struct Row {
    const char* current;
    const char* completed;
    const char* prefix;
    int count;
    const char* name;
  };
  const Row rows[] = {
      {"currentlvll.txt", "completedlvll.txt", "levelsl.levell", 433, "Γενικές"},
      {"currentlvlns.txt", "completedlvlns.txt", "levelsns.levelns", 135, "Ξένες Σειρές"},
      {"currentlvlnh.txt", "completedlvlnh.txt", "levelsnh.levelnh", 85, "Superheroes"},
      {"currentlvlnp.txt", "completedlvlnp.txt", "levelsnp.levelnp", 33, "Harry Potter"},
      {"currentlvlnf.txt", "completedlvlnf.txt", "levelsnf.levelnf", 100, "Λέξεις"},
      // Files end in "g", modules begin with "levelsng".
      {"currentlvlg.txt", "completedlvlg.txt", "levelsng.levelng", 35, "Γνώσεις"},
  };
  // Categories are numbered from 1, so category k is held against rows[k - 1]. The loop runs to
  // kCategoryCount, so rows needs an entry for each category up to that constant, in number order.
  for (int k = 1; k <= progress::kCategoryCount; ++k) {
    const progress::Category& c = progress::category(k);
    const Row& r = rows[k - 1];
    EXPECT_EQ(c.number, k);
    EXPECT_EQ(c.currentFile, r.current);
    EXPECT_EQ(c.completedFile, r.completed);
    EXPECT_EQ(c.prefix, r.prefix);
    EXPECT_EQ(c.count, r.count);
    EXPECT_EQ(c.name, r.name);
  }
  // The shared counts are the same numbers under their own names.
  zelvora::Shared s;
  // A freshly built Shared already holds these counts, with nothing loaded first. The extra
  // parentheses around each vector keep the commas inside its braces from splitting the macro's
  // arguments.
  EXPECT_EQ((std::vector<int>{s.helpnextl, s.helpnexts, s.helpnexth, s.helpnextp, s.helpnextf, s.helpnextg}),
            (std::vector<int>{433, 135, 85, 33, 100, 35}));
  // 0 and 7 are the nearest numbers on either side of the valid range 1 to 6.
  EXPECT_FALSE(progress::validCategory(0));
  EXPECT_FALSE(progress::validCategory(7));
}

TEST(Progress, ParseWholeTakesDecimalWholeNumbersOnly) {
  const std::map<std::string, std::optional<long long>> cases = {
      {"0", 0},       {"16", 16},       {"-3", -3},          {"+7", 7},        {" 12\r\n", 12},
      {"", {}},       {"empty", {}},    {"abc", {}},         {"1.5", {}},      {"12abc", {}},
      {"0x10", {}},   {"+-5", {}},      {"--5", {}},         {"+", {}},        {"1 2", {}},
      // Too many digits: still a number, the largest (or smallest) held.
      {"99999999999999999999", std::numeric_limits<long long>::max()},
      {" -99999999999999999999\n", std::numeric_limits<long long>::min()},
      {"+1000000000000000000000000000000", std::numeric_limits<long long>::max()},
      {"99999999999999999999x", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(progress::parseWhole(text), expected) << "'" << text << "'";
}

TEST(Progress, ReadGivesTheDefaultForMissingAndDamagedFilesAndKeepsNumbersInRange) {
  TempDir dir;
  plat::Store store(dir.path());
  struct Case {
    std::string file;
    std::optional<std::string> stored;  // nothing: no file
    long long expected;
  };
  const Case cases[] = {
      {"allcoins.txt", std::nullopt, 16},
      {"allcoins.txt", "abc", 16},
      {"allcoins.txt", "3", 3},
      {"allcoins.txt", "-2", 0},
      {"allcoins.txt", "100000", 100000},
      {"currentlvll.txt", "434", 434},  // finished: count + 1
      {"currentlvll.txt", "435", 434},
      {"currentlvll.txt", "0", 1},
      {"currentlvlg.txt", "36", 36},
      {"completedlvlg.txt", "35", 35},
      {"completedlvlg.txt", "36", 35},
      {"chozencategory.txt", "6", 6},
      {"chozencategory.txt", "7", 0},
      {"chozencategory.txt", "", 0},
      {"musicontxt.txt", "1", 1},
      {"musicontxt.txt", "2", 0},
      {"extrawords.txt", "9", 9},
      {"extrawords.txt", "10", 9},
      {"savecheckanswer14.txt", "1", 1},
      {"savecheckanswer14.txt", "2", 0},
      {"answerscounter.txt", "14", 14},
      {"answerscounter.txt", "15", 14},
      {"adzcounter.txt", "5", 5},
      {"adzcounter.txt", "-1", 0},
      {"adzcounter.txt", "9223372036854775807", progress::kStoredMax},
      {"allcoins.txt", "9223372036854775807", progress::kStoredMax},
      {"allcoins.txt", "-9223372036854775808", 0},
      // A run of digits too long for a number is the top of its range, not "no number".
      {"currentlvll.txt", "1000000000000000000000000000000", 434},
      {"allcoins.txt", "99999999999999999999999", progress::kStoredMax},
      {"allcoins.txt", "-99999999999999999999999", 0},
      {"chozencategory.txt", "99999999999999999999999", 0},
      {"gdprcheckz2.txt", "2", 2},
      {"gdprcheckz2.txt", "3", 1},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir.path() / c.file);
    if (c.stored) store.save(c.file, *c.stored);
    EXPECT_EQ(progress::read(store, c.file), c.expected) << c.file << " holding " << c.stored.value_or("nothing");
  }
}

// A level number outside its range is clamped into it, whatever wrote it; the file stays as it is.
TEST(Progress, ReadClampsLevelNumbersOutsideTheirRange) {
  TempDir dir;
  plat::Store store(dir.path());
  // The first and last categories stand for the rest; their counts are 433 and 35.
  for (int k : {1, 6}) {
    const progress::Category& c = progress::category(k);
    // Widened from int because std::clamp needs its three arguments to be of one type, here long
    // long.
    const long long n = c.count;
    // The current level reads within 1 to count + 1, the completed one within 0 to count.
    for (long long stored : {-5LL, 0LL, n, n + 1, n + 2, 1'000'000'000'000'000'000LL}) {
      store.save(c.currentFile, stored);
      store.save(c.completedFile, stored);
      // With category 6, n is 35: a stored 37 reads as 36 here and as 35 for the completed level,
      // while a stored 0 reads as 1 here and as 0 there.
      EXPECT_EQ(progress::read(store, c.currentFile), std::clamp(stored, 1LL, n + 1)) << c.currentFile << " " << stored;
      EXPECT_EQ(progress::read(store, c.completedFile), std::clamp(stored, 0LL, n)) << c.completedFile << " " << stored;
      // The clamping happens on the value handed back. Loading the raw text again shows that read
      // did not write the corrected number to the file.
      EXPECT_EQ(store.load(c.currentFile), std::to_string(stored));
      EXPECT_EQ(store.load(c.completedFile), std::to_string(stored));
    }
  }
}

// The files in start-up's load order and in its save order.
const std::vector<std::string> kLoadOrder = {
    "currentlvll.txt",       "completedlvll.txt",     "currentlvlns.txt",      "completedlvlns.txt",
    "currentlvlnh.txt",      "completedlvlnh.txt",    "currentlvlnp.txt",      "completedlvlnp.txt",
    "currentlvlnf.txt",      "completedlvlnf.txt",    "currentlvlg.txt",       "completedlvlg.txt",
    "chozencategory.txt",    "allcoins.txt",          "extrawords.txt",        "musicontxt.txt",
    "soundontxt.txt",        "savecheckanswer1.txt",  "savecheckanswer2.txt",  "savecheckanswer3.txt",
    "savecheckanswer4.txt",  "savecheckanswer5.txt",  "savecheckanswer6.txt",  "savecheckanswer7.txt",
    "savecheckanswer8.txt",  "savecheckanswer9.txt",  "savecheckanswer10.txt", "savecheckanswer11.txt",
    "savecheckanswer12.txt", "savecheckanswer13.txt", "savecheckanswer14.txt", "answerscounter.txt",
    "adzcounter.txt",
};
// Holds the same 33 names as kLoadOrder; the one difference is that the music and sound files come
// before allcoins.txt and extrawords.txt here, and after them there. A new file has to be added to
// both lists, at its own place in each. gdprcheckz2.txt belongs to neither.
const std::vector<std::string> kSaveOrder = {
    "currentlvll.txt",       "completedlvll.txt",     "currentlvlns.txt",      "completedlvlns.txt",
    "currentlvlnh.txt",      "completedlvlnh.txt",    "currentlvlnp.txt",      "completedlvlnp.txt",
    "currentlvlnf.txt",      "completedlvlnf.txt",    "currentlvlg.txt",       "completedlvlg.txt",
    "chozencategory.txt",    "musicontxt.txt",        "soundontxt.txt",        "allcoins.txt",
    "extrawords.txt",        "savecheckanswer1.txt",  "savecheckanswer2.txt",  "savecheckanswer3.txt",
    "savecheckanswer4.txt",  "savecheckanswer5.txt",  "savecheckanswer6.txt",  "savecheckanswer7.txt",
    "savecheckanswer8.txt",  "savecheckanswer9.txt",  "savecheckanswer10.txt", "savecheckanswer11.txt",
    "savecheckanswer12.txt", "savecheckanswer13.txt", "savecheckanswer14.txt", "answerscounter.txt",
    "adzcounter.txt",
};

// Turns the pointers into plain names, so that a failed comparison prints file names instead of
// addresses.
std::vector<std::string> names(const std::vector<const progress::SaveFile*>& files) {
  std::vector<std::string> out;
  for (auto* f : files) out.push_back(f->name);
  return out;
}

TEST(Progress, DefaultsStepLoadsEveryFileThenListsTheMissingInSaveOrder) {
  std::vector<std::string> loads;
  // The loader passed in records each name asked for and answers "empty", so every file counts as
  // missing and no disk is touched.
  auto missing = progress::filesNeedingDefaults([&](const std::string& name) {
    loads.push_back(name);
    return std::string("empty");
  });
  // Comparing whole vectors checks the order and also that each file is loaded exactly once.
  EXPECT_EQ(loads, kLoadOrder);
  EXPECT_EQ(names(missing), kSaveOrder);

  std::map<std::string, long long> defaults;
  for (auto* f : missing) defaults[f->name] = f->defaultValue;
  for (int k = 1; k <= 6; ++k) {
    // operator[] gives 0 for a name that isn't in the map, so the checks for 0 lean on the name
    // comparison above to show that each file was really listed.
    EXPECT_EQ(defaults[progress::category(k).currentFile], 1);
    EXPECT_EQ(defaults[progress::category(k).completedFile], 0);
  }
  EXPECT_EQ(defaults["allcoins.txt"], 16);
  for (const char* zero : {"chozencategory.txt", "extrawords.txt", "musicontxt.txt", "soundontxt.txt",
                           "savecheckanswer1.txt", "savecheckanswer14.txt", "answerscounter.txt", "adzcounter.txt"})
    EXPECT_EQ(defaults[zero], 0) << zero;
}

TEST(Progress, DefaultsStepKeepsNumbersAndRewritesOnlyMissingOrDamagedFiles) {
  TempDir dir;
  plat::Store store(dir.path());
  store.save("allcoins.txt", 3LL);
  store.save("chozencategory.txt", 9LL);  // out of range, but a number: readers take 0, the file stays
  store.save("currentlvlnh.txt", "abc");  // damaged
  store.save("musicontxt.txt", "");       // damaged: no number at all
  // The remaining files get valid contents, so that only the two damaged ones are left for the
  // defaults step to find.
  for (const std::string& name : kSaveOrder)
    if (name != "allcoins.txt" && name != "chozencategory.txt" && name != "currentlvlnh.txt" &&
        name != "musicontxt.txt")
      store.save(name, progress::saveFile(name)->defaultValue);

  // The result follows the save order, which puts currentlvlnh.txt before musicontxt.txt. The 9 in
  // chozencategory.txt is out of range but still parses as a number, so it isn't listed.
  EXPECT_EQ(names(progress::filesNeedingDefaults([&](const std::string& n) { return store.load(n); })),
            (std::vector<std::string>{"currentlvlnh.txt", "musicontxt.txt"}));
  // After this the two damaged files hold their own defaults, 1 and 0, while the 3 coins and the
  // out-of-range 9 must survive.
  progress::writeDefaults(store);
  EXPECT_EQ(store.load("currentlvlnh.txt"), "1");
  EXPECT_EQ(store.load("musicontxt.txt"), "0");
  EXPECT_EQ(store.load("allcoins.txt"), "3");
  EXPECT_EQ(store.load("chozencategory.txt"), "9");
  EXPECT_EQ(store.load("gdprcheckz2.txt"), "empty");  // start-up gives it its default on its own
}

TEST(Progress, CoinChangeSavesAndLoadsTheFileBack) {
  TempDir dir;
  plat::Store store(dir.path());
  zelvora::Shared s;
  // The shared balance has no value until something sets it, which is different from a balance of
  // 0.
  EXPECT_FALSE(s.coinsstackedG.has_value());
  progress::setCoins(store, s, 18);
  EXPECT_EQ(store.load("allcoins.txt"), "18");
  EXPECT_EQ(s.coinsstackedG, 18);
  // A balance is kept within what the file holds.
  progress::setCoins(store, s, progress::kStoredMax + 8);
  // The file and the shared balance must both hold the limited amount; if only one were limited,
  // the game would show a different balance after a restart.
  EXPECT_EQ(store.load("allcoins.txt"), std::to_string(progress::kStoredMax));
  EXPECT_EQ(s.coinsstackedG, progress::kStoredMax);
  // The lower end is 0, the same floor that read applies to a negative number in this file.
  progress::setCoins(store, s, -4);
  EXPECT_EQ(store.load("allcoins.txt"), "0");
}

}  // namespace
