// What the board and its hint box draw that a level's cells must leave free to be read and touched: every cell keeps
// kFurnitureClearance pixels from each piece, measured to its edge as drawn (a stroke's outer edge, a text's box).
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

inline constexpr double kFurnitureClearance = 6;

// The "<" (settings) and "?" (hint) buttons of the board, and the width of their ring, half of which lies outside.
inline constexpr FurnitureCircle kSettingsButtonArea{50, 50, 40}, kHelpButtonArea{590, 50, 40};
inline constexpr double kButtonRing = 5;
// The wheel's grey base under the tiles.
inline constexpr FurnitureCircle kWheelBaseArea{320, 735, 215};
// The hint box's "Επιστροφή" and "Νομίσματα" plates, their edges included, over the grid it shows.
inline constexpr FurnitureBox kHintBackPlate{23.5, 530.17, 176.5, 613.17}, kHintCoinsPlate{463.5, 530.17, 616.5, 613.17};
// The level label at the top centre ("Zelvora: N" in 20 points, the other categories' names in 30), for every N
// the category has.
FurnitureBox level_label_area(int category);
// Categories 2 to 6 show a title and a question under the label: the bottom of the question.
inline constexpr double kThemedQuestionBottom = 180;
// Category 6 stands its three fact lines above the wheel, in the view: the top of the first line.
inline constexpr double kKnowledgeFactsTop = 385;

// The furniture that cell n of the table lies on or comes nearer than kFurnitureClearance to ("settings button",
// "hint button", "level label", "question", "fact lines", "wheel base", "hint box plates"), or nothing.
std::vector<std::string> furniture_under_cell(const LevelTable& table, ModuleId id, int cellnumber);

// Whether a square of edge size centred at (x, y) keeps the clearance from all the furniture of a category.
bool clear_of_furniture(int category, double x, double y, double size);

}  // namespace zelvora::levels
