// The level validator: every rule of the table format, and the fixed figures of the hand-laid levels.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/level_table.hpp"
#include "levels/module_name.hpp"
#include "levels/violation.hpp"

namespace zelvora::levels {

// The format rules that every table of every category meets (fields aside, which parsing checks).
std::vector<Violation> check_table(const LevelTable& table, ModuleId id);

// The figures of a hand-laid level (its row, layout and shared facts); nothing for other levels.
std::vector<Violation> check_plan(const LevelTable& table, ModuleId id);

// Parsing, the format rules and the plan, for one level file's JSON.
std::vector<Violation> check_level_json(const nlohmann::ordered_json& json, ModuleId id);

// Every level file under root (folder per category, file per module), and every hand-laid level must be there.
std::vector<Violation> check_directory(const std::filesystem::path& root);

// The wheel tiles (1-based) that spell word in order, each tile used once; nullopt if the wheel cannot.
std::optional<std::vector<int>> tiles_for_word(const std::vector<std::string>& wheel, std::string_view word);

}  // namespace zelvora::levels
