// The progress store's files: the category table, each file's default and range, reading, defaults, coins.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store.hpp"

namespace zelvora {

struct Shared;

namespace progress {

inline constexpr int kCategoryCount = 6;

// One level category: its save files, the prefix of its level modules and its level count.
struct Category {
  int number;                // 1 to 6, as stored in "chozencategory.txt"
  std::string suffix;        // of its two file names
  std::string currentFile;   // the level to play next: 1 to count + 1
  std::string completedFile; // the highest level solved: 0 to count
  std::string prefix;        // of its level modules: "levelsl.levell"
  int count;                 // its number of levels
  std::string name;          // as the level chooser titles it
};

// Category k, 1 to 6; any other number is a programming error (checked).
const Category& category(int k);
bool validCategory(long long k);
const std::array<Category, kCategoryCount>& categories();

inline const std::string kChosenCategoryFile = "chozencategory.txt";
inline const std::string kCoinsFile = "allcoins.txt";
inline const std::string kExtraWordsFile = "extrawords.txt";
inline const std::string kMusicFile = "musicontxt.txt";
inline const std::string kSoundFile = "soundontxt.txt";
inline const std::string kAnswersCounterFile = "answerscounter.txt";
inline const std::string kAdsCounterFile = "adzcounter.txt";
inline const std::string kConsentFile = "gdprcheckz2.txt";
inline constexpr int kFoundWordFiles = 14;
// "savecheckanswer1.txt" to "savecheckanswer14.txt": grid word k of the level in play was found.
std::string foundWordFile(int k);

// The settings files: 0 = on, 1 = off.
inline constexpr int kOn = 0, kOff = 1;

// The most any stored count holds (the coins, the solved-level counter): far above any real balance, and
// far enough below the largest number that a reward added to it cannot overflow.
inline constexpr long long kStoredMax = 999'999'999'999;

// A save file: what start-up writes when it is missing, and the values a reader accepts.
struct SaveFile {
  std::string name;
  long long defaultValue;
  long long min, max;
  // A count reads a number outside its range as the nearest end, so that no stray value costs progress;
  // a choice (the category, a switch, a found flag, the consent answer) reads it as its default.
  bool count = true;
};

// The rule of a save file, or null for a name that is not one.
const SaveFile* saveFile(std::string_view name);

// A whole decimal number, optionally signed and surrounded by blanks; nothing for any other text
// ("empty", "abc", "1.5", ""). A number too large to hold reads as the largest (or smallest) long long.
std::optional<long long> parseWhole(std::string_view text);

// A stored value as a number: a missing file and a text that is no whole number read as the file's
// default; a number outside the file's range as its rule says (a damaged file must not break the game).
// The file itself is left as it is.
long long read(const plat::Store& store, const std::string& file);

// A value that is to be saved in a count without a limit of its own, kept within 0 to kStoredMax.
long long bounded(long long value);

using Loader = std::function<std::string(const std::string& name)>;

// Start-up's defaults step without its saves: loads every file in start-up's order and returns, in the
// order they are to be written, those that are missing or hold no number.
std::vector<const SaveFile*> filesNeedingDefaults(const Loader& load);
// The defaults step: writes the default of every file that is missing or damaged; others keep what they hold.
void writeDefaults(plat::Store& store);
// The same for one save file on its own: its default when it is missing or damaged.
void writeDefaultIfNoNumber(plat::Store& store, const std::string& file);

// Every change of the balance: save it, then load the file back into `coinsstackedG`.
void setCoins(plat::Store& store, Shared& shared, long long coins);

}  // namespace progress
}  // namespace zelvora
