// Module names are checked against the category table before they ever become a path.
#include "levels/module_name.hpp"

#include <charconv>

namespace zelvora::levels {

// Translates between a dotted module name, a category with its level, and a relative file path,
// with kCategoryModules as the one source of prefixes and level counts. Parsing tries the prefixes
// in table order, while the two builders look the category up by number and treat nullptr as
// unknown.
const CategoryModules* category_modules(int category) {
  for (const auto& c : kCategoryModules)
    if (c.number == category) return &c;
  return nullptr;
}

std::optional<ModuleId> parse_module_name(std::string_view name) {
  for (const auto& c : kCategoryModules) {
    std::string prefix = std::string(c.folder) + "." + std::string(c.module);
    if (!name.starts_with(prefix)) continue;
    std::string_view digits = name.substr(prefix.size());
    // Four digits at most keep the value well inside int, and the ban on a leading zero leaves
    // each level one spelling: "levelsl.levell104" passes, "levelsl.levell0104" does not.
    if (digits.empty() || digits.size() > 4 || digits.front() == '0') continue;
    int level = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), level);
    if (ec != std::errc{} || end != digits.data() + digits.size()) continue;
    if (level < 1 || level > c.count) continue;
    return ModuleId{c.number, level};
  }
  return std::nullopt;
}

std::optional<std::string> module_name(ModuleId id) {
  const CategoryModules* c = category_modules(id.category);
  if (!c || id.level < 1 || id.level > c->count) return std::nullopt;
  return std::string(c->folder) + "." + std::string(c->module) + std::to_string(id.level);
}

// Checks the category alone, so the level's range is up to the caller; an unknown category gives
// an empty path.
std::filesystem::path module_file(ModuleId id) {
  const CategoryModules* c = category_modules(id.category);
  if (!c) return {};
  return std::filesystem::path(std::string(c->folder)) / (std::string(c->module) + std::to_string(id.level) + ".json");
}

}  // namespace zelvora::levels
