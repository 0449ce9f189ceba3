// The fact lines that a hand-laid level's plan asks for: its glossary entries and its special lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "levels/check_support.hpp"
#include "levels/level_plans.hpp"
#include "levels/level_table.hpp"

namespace zelvora::levels::detail {

// "word: (class)": a glossary entry's head line, its headword and its kind.
bool is_headword_line(std::string_view line, std::string& headword, std::string& kind);
// "a, b, c:": the head line of an entry that glosses several words; its kind follows on the next line.
bool is_group_line(std::string_view line, std::vector<std::string>& headwords);

void check_glossary(const LevelTable& t, const LevelPlan& plan, const std::vector<std::string>& lines,
                    const std::vector<std::string>& wheel, Reporter& report);
void check_special_lines(const LevelTable& t, const LevelPlan& plan, const std::vector<std::string>& lines,
                         Reporter& report);

}  // namespace zelvora::levels::detail
