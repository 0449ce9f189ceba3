// The level validator: every rule of the table format, and the fixed figures of the hand-laid levels.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/level_table.hpp"
#include "levels/module_name.hpp"
#include "levels/violation.hpp"
#include "levels/vocabulary.hpp"

namespace zelvora::levels {

// The format rules that every table of every category meets (fields aside, which parsing checks).
std::vector<Violation> check_table(const LevelTable& table, ModuleId id);

// The figures of a hand-laid level (its row, layout and shared facts); nothing for other levels.
std::vector<Violation> check_plan(const LevelTable& table, ModuleId id);
// The same against a plan given, such as one with a layout a search is trying.
struct LevelPlan;
std::vector<Violation> check_plan(const LevelTable& table, ModuleId id, const LevelPlan& plan);

// What a player must be able to read and tell apart, beyond the format: the rows and columns levels use on their
// grid, cells of made levels clear of the board's furniture, and no two forms of one word in one level. The game
// loads a level that breaks these; the level check does not pass it. The findings that hand-laid levels keep are
// among those returned; check_level_json and check_directory take them out.
std::vector<Violation> check_content(const LevelTable& table, ModuleId id);

// The format rules, the plan (the level's own, or one given such as a layout a search is trying), the content rules
// and the text rules, for one table; kept findings included.
std::vector<Violation> check_level_table(const LevelTable& table, ModuleId id, const LevelPlan* plan = nullptr);

// Parsing, then all of check_level_table, for one level file's JSON, without the findings hand-laid levels keep.
std::vector<Violation> check_level_json(const nlohmann::ordered_json& json, ModuleId id);

// The words a player knows: those of the commonness list and those our glossary explains. A grid word outside
// them is rare.
using KnownWords = std::set<std::string>;

// The rules between levels: a rare word stands at most once in all levels (and is glossed where its level has
// a glossary), no two levels of a category within kWheelRepeatDistance have the same wheel letters, no word 1
// repeats within a category, and the general category's letters to trace do not fall from one band to the next.
// Kept findings included.
inline constexpr int kWheelRepeatDistance = 20;
std::vector<Violation> check_collection(const std::vector<std::pair<ModuleId, LevelTable>>& levels,
                                        const KnownWords& known);

// Every level file under root (folder per category, file per module), and every hand-laid level must be there;
// then the rules between them.
std::vector<Violation> check_directory(const std::filesystem::path& root, const KnownWords& known);
// The same against the reviewed vocabulary: its everyday words are those a player knows, and every grid word must
// stand in it with a verdict its level may show.
std::vector<Violation> check_directory(const std::filesystem::path& root, const Vocabulary& vocabulary);

// The grid words that the glossary lines of a table explain (their headwords in the grid form).
std::set<std::string> glossed_words(const LevelTable& table);

// The wheel tiles (1-based) that spell word in order, each tile used once; nullopt if the wheel cannot.
std::optional<std::vector<int>> tiles_for_word(const std::vector<std::string>& wheel, std::string_view word);

}  // namespace zelvora::levels
