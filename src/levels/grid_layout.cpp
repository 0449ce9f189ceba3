// Grid size by category and level, and the cell geometry shared by the board and the hint box.
#include "levels/grid_layout.hpp"

namespace zelvora::levels {

GridShape grid_shape(int category, int level) {
  if (category == 1 && level >= 106) return {300, 20, 15};
  if (category == 1 && level >= 70) return {200, 20, 10};
  return {100, 10, 10};
}

CellPoint cell_centre(int cellnumber, int gridwidth, int sizeofbox, int moveleftrigh, int moveupdown) {
  const double box = sizeofbox;
  const double pitch = box / 0.9;
  const double x0 = box / 1.1 + moveleftrigh;
  const double y0 = kContentHeight / 4 - 3.5 * box / 1.5 + moveupdown;
  return {x0 + cell_column(cellnumber, gridwidth) * pitch, y0 + cell_row(cellnumber, gridwidth) * pitch};
}

}  // namespace zelvora::levels
