// The documents folder's invariants: read straight from the files, never through the app's own readers.
#include "harness/invariants.hpp"

#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "board/rules.hpp"
#include "levels/level_loader.hpp"
#include "state/progress.hpp"

namespace fs = std::filesystem;

namespace zelvora::invariants {

namespace {

// Rereads a documents folder and returns a line of text for each rule it finds broken; an empty
// result means the rules checked held. The first pass lists the folder, parses each save file
// against its range and tests each .json file's syntax, so it is the pass that reports bad
// contents. The later passes compare files with one another: missing ones, current level against
// completed level, found-word flags against the level's words. They read the same files again but
// drop the parsing problems, so a bad file is reported once and then counts as having no value.
std::optional<std::string> readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A save file's value when it is whole and in range; otherwise nothing, with the problem added.
std::optional<long long> saveValue(const fs::path& docs, const progress::SaveFile& f, std::vector<std::string>& out) {
  std::error_code ec;
  // An absent file adds no problem here; check() names it separately, and only when the app has
  // started.
  if (!fs::exists(docs / f.name, ec)) return std::nullopt;
  auto text = readAll(docs / f.name);
  if (!text) {
    out.push_back(f.name + " cannot be read");
    return std::nullopt;
  }
  auto v = progress::parseWhole(*text);
  if (!v) {
    // At most 40 bytes of the text are quoted, so a file full of garbage still gives a short line.
    out.push_back(f.name + " holds no whole number: \"" + text->substr(0, 40) + "\"");
    return std::nullopt;
  }
  // Both bounds are allowed values.
  if (*v < f.min || *v > f.max) {
    out.push_back(f.name + " holds " + std::to_string(*v) + ", outside " + std::to_string(f.min) + " to " +
                  std::to_string(f.max));
    return std::nullopt;
  }
  return v;
}

// The name must be one that progress::saveFile knows, since its result is dereferenced untested.
std::optional<long long> value(const fs::path& docs, const std::string& name, std::vector<std::string>& out) {
  return saveValue(docs, *progress::saveFile(name), out);
}

// Compares the found-word flags and the answers counter with the number of words in the level in
// play. It stays silent when the category, the current level or the level's words cannot be had,
// as there is then nothing to compare with.
void checkFlags(const Check& c, std::vector<std::string>& out) {
  std::vector<std::string> ignored;  // their own problems are reported once, above
  auto chosen = value(c.documents, progress::kChosenCategoryFile, ignored);
  // The category has to be valid before it is used for the lookup below.
  if (!chosen || !progress::validCategory(*chosen)) return;
  const progress::Category& cat = progress::category(static_cast<int>(*chosen));
  auto current = value(c.documents, cat.currentFile, ignored);
  if (!current) return;
  const int level = board::levelChoice(static_cast<int>(*current), cat.count);
  const std::string module = cat.prefix + std::to_string(level);
  size_t words = 0;
  try {
    words = levels::read_level(c.levels, module)->words().size();
  } catch (const levels::LevelError&) {
    return;  // the board shows its own message for a level it cannot load
  }
  // With 7 words, the flags from 8 up must not be 1. A missing or malformed flag has no value, so
  // it never equals 1.
  for (int k = static_cast<int>(words) + 1; k <= progress::kFoundWordFiles; ++k)
    if (value(c.documents, progress::foundWordFile(k), ignored) == 1)
      out.push_back(progress::foundWordFile(k) + " is set, but " + module + " has " + std::to_string(words) +
                    " words");
  // A counter equal to the word count is a solved level and passes: 7 of 7 is fine, 8 of 7 is
  // reported.
  if (auto n = value(c.documents, progress::kAnswersCounterFile, ignored); n && *n > static_cast<long long>(words))
    out.push_back(progress::kAnswersCounterFile + " holds " + std::to_string(*n) + ", but " + module + " has " +
                  std::to_string(words) + " words");
}

}  // namespace

std::vector<std::string> check(const Check& c) {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(c.documents, ec)) {
    const std::string name = entry.path().filename().string();
    // Files that are neither save files nor .json are passed over.
    if (const progress::SaveFile* f = progress::saveFile(name)) {
      saveValue(c.documents, *f, out);
    } else if (entry.path().extension() == ".json") {
      auto text = readAll(entry.path());
      if (!text || !nlohmann::json::accept(*text)) out.push_back(name + " is not whole JSON");
    }
  }
  // When the folder cannot be opened the loop above has nothing to visit, so this line is what
  // tells that apart from an empty folder.
  if (ec) out.push_back("the documents folder cannot be listed: " + ec.message());

  if (c.started) {
    // Start-up writes every default but the consent answer's in one step, and that one just after.
    const auto all = progress::filesNeedingDefaults([](const std::string&) { return std::string("empty"); });
    for (const progress::SaveFile* f : all)
      if (!fs::exists(c.documents / f->name, ec)) out.push_back(f->name + " is missing");
  }

  std::vector<std::string> ignored;
  for (const progress::Category& cat : progress::categories()) {
    auto current = value(c.documents, cat.currentFile, ignored);
    auto completed = value(c.documents, cat.completedFile, ignored);
    // With 5 levels completed, a current level of 6 is the next one to play and passes; 7 is
    // reported. The rule is skipped unless both files hold good values.
    if (current && completed && *current > *completed + 1)
      out.push_back(cat.currentFile + " holds " + std::to_string(*current) + ", past " + cat.completedFile + " (" +
                    std::to_string(*completed) + ") + 1");
  }
  if (c.boardInPlay && !c.levels.empty()) checkFlags(c, out);
  return out;
}

}  // namespace zelvora::invariants
