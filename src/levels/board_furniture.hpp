// What the board draws in the upper part of the screen that a level's cells must leave free to be read and touched.
#pragma once

#include <string>
#include <vector>

#include "levels/level_table.hpp"
#include "levels/module_name.hpp"

namespace zelvora::levels {

struct FurnitureCircle {
  double x, y, radius;
};
struct FurnitureBox {
  double left, top, right, bottom;
};

// The "<" (settings) and "?" (hint) buttons of the board.
inline constexpr FurnitureCircle kSettingsButtonArea{50, 50, 40}, kHelpButtonArea{590, 50, 40};
// The level label at the top centre ("Zelvora: N" in 20 points, the other categories' names in 30), for every N
// the category has.
FurnitureBox level_label_area(int category);
// Categories 2 to 6 show a title and a question under the label: the bottom of the question.
inline constexpr double kThemedQuestionBottom = 180;
// Category 6 stands its three fact lines above the wheel, in the view: the top of the first line.
inline constexpr double kKnowledgeFactsTop = 385;

// The furniture that cell n of the table lies on ("settings button", "hint button", "level label", "question",
// "fact lines"), or nothing.
std::vector<std::string> furniture_under_cell(const LevelTable& table, ModuleId id, int cellnumber);

// Whether a square of edge size centred at (x, y) keeps clear of all the furniture of a category.
bool clear_of_furniture(int category, double x, double y, double size);

}  // namespace zelvora::levels
