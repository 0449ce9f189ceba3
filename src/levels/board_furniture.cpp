// The board's furniture figures, and which of them a cell covers.
#include "levels/board_furniture.hpp"

#include <algorithm>
#include <cmath>

#include "levels/grid_layout.hpp"

namespace zelvora::levels {

namespace {

// Tells whether a square on the board overlaps the drawn furniture and names what it overlaps.
// Both public checks turn a centre and an edge length into a square and hand it to
// furniture_under, which tests the areas in a fixed order; an empty list means the square is free.
// Edges that only touch do not count as overlap.
constexpr int kGeneralCategory = 1, kKnowledgeCategory = 6;

struct Square {
  double left, top, right, bottom;
};

// Nearer than the clearance to the piece (or over it).
bool too_near(const Square& s, const FurnitureCircle& c, double outside = 0) {
  const double nx = std::clamp(c.x, s.left, s.right), ny = std::clamp(c.y, s.top, s.bottom);
  return std::hypot(nx - c.x, ny - c.y) < c.radius + outside + kFurnitureClearance;
}

bool too_near(const Square& s, const FurnitureBox& b) {
  const double m = kFurnitureClearance;
  return s.left < b.right + m && b.left - m < s.right && s.top < b.bottom + m && b.top - m < s.bottom;
}

std::vector<std::string> furniture_under(int category, const Square& s) {
  std::vector<std::string> out;
  if (too_near(s, kSettingsButtonArea, kButtonRing / 2)) out.push_back("settings button");
  if (too_near(s, kHelpButtonArea, kButtonRing / 2)) out.push_back("hint button");
  if (too_near(s, level_label_area(category))) out.push_back("level label");
  if (category != kGeneralCategory && s.top < kThemedQuestionBottom + kFurnitureClearance) out.push_back("question");
  if (category == kKnowledgeCategory && s.bottom > kKnowledgeFactsTop - kFurnitureClearance)
    out.push_back("fact lines");
  if (too_near(s, kWheelBaseArea)) out.push_back("wheel base");
  if (too_near(s, kHintBackPlate) || too_near(s, kHintCoinsPlate)) out.push_back("hint box plates");
  return out;
}

Square square_at(double x, double y, double size) { return {x - size / 2, y - size / 2, x + size / 2, y + size / 2}; }

}  // namespace

FurnitureBox level_label_area(int category) {
  // Measured on the board with the widest level number of each category; the board test holds them to it.
  if (category == 1) return {261, 0, 379, 24};
  return {198, 0, 442, 35};
}

std::vector<std::string> furniture_under_cell(const LevelTable& table, ModuleId id, int cellnumber) {
  const GridShape shape = grid_shape(id.category, id.level);
  const CellPoint c = cell_centre(cellnumber, shape.gridwidth, table.sizeofbox, table.moveleftrigh, table.moveupdown);
  return furniture_under(id.category, square_at(c.x, c.y, table.sizeofbox));
}

bool clear_of_furniture(int category, double x, double y, double size) {
  return furniture_under(category, square_at(x, y, size)).empty();
}

}  // namespace zelvora::levels
