// The "fill" command of zelvora-levels.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "levelgen/filler.hpp"
#include "levels/level_plans.hpp"
#include "levels/level_table.hpp"

namespace zelvora::levelgen {

Overrides read_overrides(const std::filesystem::path& file);
// Each level's fact lines, from the facts file.
std::map<int, std::vector<std::string>> read_facts(const std::filesystem::path& file);
// The level file of a filled layout.
levels::LevelTable make_table(const levels::LevelPlan& plan, const FilledLevel& filled,
                              const std::vector<std::string>& facts);

int fill_command(const std::vector<std::string>& args);

}  // namespace zelvora::levelgen
