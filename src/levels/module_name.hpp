// Level module names ("levelsl.levell104") and where their data files lie under the levels folder.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvora::levels {

// What the level code needs of a category: its module prefix (folder and module) and its level count.
// Save-file suffixes and labels belong to the app shell.
struct CategoryModules {
  int number;
  std::string_view folder;  // resource folder, the part of a module name before the dot
  std::string_view module;  // module name within the folder, before the level number
  int count;
};

inline constexpr std::array<CategoryModules, 6> kCategoryModules{{
    {1, "levelsl", "levell", 433},
    {2, "levelsns", "levelns", 135},
    {3, "levelsnh", "levelnh", 85},
    {4, "levelsnp", "levelnp", 33},
    {5, "levelsnf", "levelnf", 100},
    {6, "levelsng", "levelng", 35},
}};

struct ModuleId {
  int category = 0;  // 1 to 6
  int level = 0;     // 1 to the category's count
  friend bool operator==(const ModuleId&, const ModuleId&) = default;
};

// Accepts only a category prefix followed by a level number from 1 to the category's count,
// in plain decimal without leading zeros; anything else is nullopt.
std::optional<ModuleId> parse_module_name(std::string_view name);

// nullopt when the category or level is out of range.
std::optional<std::string> module_name(ModuleId id);

// The data file of a module relative to the levels folder: "levelsl/levell104.json".
std::filesystem::path module_file(ModuleId id);

const CategoryModules* category_modules(int category);

}  // namespace zelvora::levels
