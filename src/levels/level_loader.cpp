// Level loading: the name is checked first, then the file is read, parsed and held to every format rule.
#include "levels/level_loader.hpp"

#include <fstream>
#include <sstream>

#include "levels/level_check.hpp"

namespace zelvora::levels {

// The message is joined before the three strings are moved from, because the base class is
// initialised ahead of the members.
LevelError::LevelError(std::string module, std::string rule, std::string detail)
    : std::runtime_error(module + ": " + rule + ": " + detail),
      module_(std::move(module)),
      rule_(std::move(rule)),
      detail_(std::move(detail)) {}

namespace {

// A level file's JSON, or the rule it broke and why.
struct FileJson {
  nlohmann::ordered_json json;
  std::string rule, detail;  // empty when the JSON was read
};

FileJson read_json(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, "file", "cannot read " + file.string()};
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return {{}, "file", "cannot read " + file.string()};
  // The false argument turns off exceptions, so bad syntax comes back as a discarded value and is
  // reported as a broken rule, like an unreadable file.
  auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
  if (json.is_discarded()) return {{}, "json", file.string() + " is not valid JSON"};
  return {std::move(json), {}, {}};
}

}  // namespace

// Each step needs the one before: the name gives the path and the category, and parsing gives the
// table that check_table reads. Only the first violation found is reported, even when a file
// breaks several rules.
std::shared_ptr<const LevelTable> read_level(const std::filesystem::path& root, std::string_view module) {
  const std::string name(module);
  auto id = parse_module_name(module);
  if (!id) throw LevelError(name, "name", "not a level module of any category (prefix and level 1 to its count)");
  auto read = read_json(root / module_file(*id));
  if (!read.rule.empty()) throw LevelError(name, read.rule, read.detail);
  auto parsed = parse_level_table(read.json, name, id->category);
  if (!parsed.table) {
    const auto& v = parsed.violations.front();
    throw LevelError(name, v.rule, v.detail);
  }
  auto violations = check_table(*parsed.table, *id);
  if (!violations.empty()) throw LevelError(name, violations.front().rule, violations.front().detail);
  return std::make_shared<const LevelTable>(std::move(*parsed.table));
}

// Goes by the category list and then by level number, so the order does not depend on the file
// system. A file that is absent or does not parse is passed over without an error.
std::vector<std::pair<ModuleId, LevelTable>> read_level_tables(const std::filesystem::path& root) {
  std::vector<std::pair<ModuleId, LevelTable>> out;
  for (const auto& c : kCategoryModules)
    for (int n = 1; n <= c.count; ++n) {
      const ModuleId id{c.number, n};
      auto read = read_json(root / module_file(id));
      if (!read.rule.empty()) continue;
      if (auto parsed = parse_level_table(read.json, *module_name(id), c.number); parsed.table)
        out.emplace_back(id, std::move(*parsed.table));
    }
  return out;
}

LevelLoader::LevelLoader(std::filesystem::path root) : root_(std::move(root)) {}

// A table enters the cache only after read_level succeeds, so a module that failed is read from
// its file again on the next call.
std::shared_ptr<const LevelTable> LevelLoader::load(std::string_view module) {
  if (auto it = cache_.find(module); it != cache_.end()) return it->second;
  auto table = read_level(root_, module);
  cache_.emplace(std::string(module), table);
  return table;
}

void LevelLoader::unload(std::string_view module) {
  // Finding first and erasing by iterator lets the string_view serve as the key without building a
  // std::string.
  if (auto it = cache_.find(module); it != cache_.end()) cache_.erase(it);
}

bool LevelLoader::is_loaded(std::string_view module) const { return cache_.find(module) != cache_.end(); }

}  // namespace zelvora::levels
