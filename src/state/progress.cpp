// The progress store's files, their defaults and ranges, the reading rule, the defaults step and coin changes.
#include "state/progress.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <map>

#include "levels/module_name.hpp"
#include "state/shared.hpp"

namespace zelvora::progress {

namespace {

// Suffix and name of each category; its prefix and count come from the level code's table.
struct CategoryLook {
  const char* suffix;
  const char* name;
};
constexpr std::array<CategoryLook, kCategoryCount> kLooks{{
    {"l", "Γενικές"},
    {"ns", "Ξένες Σειρές"},
    {"nh", "Superheroes"},
    {"np", "Harry Potter"},
    {"nf", "Λέξεις"},
    {"g", "Γνώσεις"},
}};

std::array<Category, kCategoryCount> makeCategories() {
  std::array<Category, kCategoryCount> out;
  for (int i = 0; i < kCategoryCount; ++i) {
    const levels::CategoryModules& m = levels::kCategoryModules[static_cast<size_t>(i)];
    const CategoryLook& look = kLooks[static_cast<size_t>(i)];
    out[static_cast<size_t>(i)] = Category{
        .number = m.number,
        .suffix = look.suffix,
        .currentFile = std::string("currentlvl") + look.suffix + ".txt",
        .completedFile = std::string("completedlvl") + look.suffix + ".txt",
        .prefix = std::string(m.folder) + "." + std::string(m.module),
        .count = m.count,
        .name = look.name,
    };
  }
  return out;
}

const std::array<Category, kCategoryCount>& table() {
  static const std::array<Category, kCategoryCount> categories = makeCategories();
  return categories;
}

// Every save file, in the order start-up writes their defaults; "gdprcheckz2.txt" last, since start-up
// gives it its default on its own, just before the routing.
std::vector<SaveFile> makeSaveFiles() {
  std::vector<SaveFile> files;
  for (const Category& c : table()) {
    files.push_back({c.currentFile, 1, 1, c.count + 1});
    files.push_back({c.completedFile, 0, 0, c.count});
  }
  files.push_back({kChosenCategoryFile, 0, 0, kCategoryCount, false});
  files.push_back({kMusicFile, kOn, kOn, kOff, false});
  files.push_back({kSoundFile, kOn, kOn, kOff, false});
  files.push_back({kCoinsFile, 16, 0, kStoredMax});
  files.push_back({kExtraWordsFile, 0, 0, 9});
  for (int k = 1; k <= kFoundWordFiles; ++k) files.push_back({foundWordFile(k), 0, 0, 1, false});
  files.push_back({kAnswersCounterFile, 0, 0, kFoundWordFiles});
  files.push_back({kAdsCounterFile, 0, 0, kStoredMax});
  files.push_back({kConsentFile, 1, 1, 2, false});
  return files;
}

const std::vector<SaveFile>& saveFiles() {
  static const std::vector<SaveFile> files = makeSaveFiles();
  return files;
}

const std::map<std::string, const SaveFile*, std::less<>>& byName() {
  static const auto index = [] {
    std::map<std::string, const SaveFile*, std::less<>> m;
    for (const SaveFile& f : saveFiles()) m.emplace(f.name, &f);
    return m;
  }();
  return index;
}

// The files of the defaults step in the order they are written: all but the consent file.
std::vector<const SaveFile*> saveOrder() {
  std::vector<const SaveFile*> out;
  for (const SaveFile& f : saveFiles())
    if (f.name != kConsentFile) out.push_back(&f);
  return out;
}

// The order they are loaded in: the same, but with the coins and extra words before the two settings.
std::vector<const SaveFile*> loadOrder() {
  std::vector<const SaveFile*> out;
  for (const Category& c : table()) {
    out.push_back(saveFile(c.currentFile));
    out.push_back(saveFile(c.completedFile));
  }
  for (const std::string* name : {&kChosenCategoryFile, &kCoinsFile, &kExtraWordsFile, &kMusicFile, &kSoundFile})
    out.push_back(saveFile(*name));
  for (int k = 1; k <= kFoundWordFiles; ++k) out.push_back(saveFile(foundWordFile(k)));
  out.push_back(saveFile(kAnswersCounterFile));
  out.push_back(saveFile(kAdsCounterFile));
  return out;
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

void writeDefault(plat::Store& store, const SaveFile& f, const std::string& held) {
  // A missing file is the usual first start; anything else was damaged.
  if (held != "empty")
    std::cerr << "zelvora: " << f.name << " held no number; its default " << f.defaultValue << " is written\n";
  store.save(f.name, f.defaultValue);
}

}  // namespace

const std::array<Category, kCategoryCount>& categories() { return table(); }

bool validCategory(long long k) { return k >= 1 && k <= kCategoryCount; }

const Category& category(int k) {
  if (!validCategory(k)) {
    std::cerr << "zelvora: no category " << k << "\n";
    std::abort();
  }
  return table()[static_cast<size_t>(k - 1)];
}

std::string foundWordFile(int k) { return "savecheckanswer" + std::to_string(k) + ".txt"; }

const SaveFile* saveFile(std::string_view name) {
  auto it = byName().find(name);
  return it == byName().end() ? nullptr : it->second;
}

std::optional<long long> parseWhole(std::string_view text) {
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // A plus sign may stand before the digits only; from_chars takes a minus sign itself.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  }
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size()) return std::nullopt;
  // Too many digits are still a number: the largest (or smallest) one held, which a range then clamps.
  if (ec == std::errc::result_out_of_range)
    return text.front() == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
  if (ec != std::errc()) return std::nullopt;
  return value;
}

long long read(const plat::Store& store, const std::string& file) {
  const SaveFile* f = saveFile(file);
  if (!f) {
    std::cerr << "zelvora: \"" << file << "\" is not a save file of the progress store; read as 0\n";
    return 0;
  }
  const std::string text = store.load(file);
  auto value = parseWhole(text);
  if (!value) {
    if (text != "empty") std::cerr << "zelvora: " << file << " holds no number; read as " << f->defaultValue << "\n";
    return f->defaultValue;
  }
  if (*value < f->min || *value > f->max) {
    const long long as = f->count ? std::clamp(*value, f->min, f->max) : f->defaultValue;
    std::cerr << "zelvora: " << file << " holds " << *value << ", out of its range; read as " << as << "\n";
    return as;
  }
  return *value;
}

long long bounded(long long value) { return std::clamp(value, 0LL, kStoredMax); }

std::vector<const SaveFile*> filesNeedingDefaults(const Loader& load) {
  std::map<const SaveFile*, bool> needs;
  for (const SaveFile* f : loadOrder()) needs[f] = !parseWhole(load(f->name)).has_value();
  std::vector<const SaveFile*> out;
  for (const SaveFile* f : saveOrder())
    if (needs[f]) out.push_back(f);
  return out;
}

void writeDefaults(plat::Store& store) {
  std::map<std::string, std::string> loaded;
  auto todo = filesNeedingDefaults([&](const std::string& name) { return loaded[name] = store.load(name); });
  for (const SaveFile* f : todo) writeDefault(store, *f, loaded[f->name]);
}

void writeDefaultIfNoNumber(plat::Store& store, const std::string& file) {
  const SaveFile* f = saveFile(file);
  if (!f) return;
  if (const std::string held = store.load(file); !parseWhole(held)) writeDefault(store, *f, held);
}

void setCoins(plat::Store& store, Shared& shared, long long coins) {
  store.save(kCoinsFile, bounded(coins));
  shared.coinsstackedG = read(store, kCoinsFile);
}

}  // namespace zelvora::progress
