// Grid size by category and level, and the cell geometry shared by the board and the hint box.
#include "levels/grid_layout.hpp"

namespace zelvora::levels {

// Picks a grid's size from category and level, limits which of its cells may be used, and places
// each cell's centre from its row and column.
GridShape grid_shape(int category, int level) {
  if (category == 1 && level >= 106) return {300, 20, 15};
  if (category == 1 && level >= 70) return {200, 20, 10};
  return {100, 10, 10};
}

GridBounds grid_bounds(const GridShape& shape) {
  if (shape.cells == 300) return {207, 10, 11};
  if (shape.cells == 200) return {147, 7, 11};
  return {57, 5, 8};
}

// The three limits act together: in the 100-cell grid, cell 50 is below 57 but fails, being in
// column 9.
bool within_bounds(int cellnumber, const GridShape& shape) {
  const GridBounds b = grid_bounds(shape);
  return cellnumber >= 1 && cellnumber <= b.top_cell && cell_row(cellnumber, shape.gridwidth) <= b.last_row &&
         cell_column(cellnumber, shape.gridwidth) <= b.last_column;
}

CellPoint cell_centre(int cellnumber, int gridwidth, int sizeofbox, int moveleftrigh, int moveupdown) {
  const double box = sizeofbox;
  // Boxes fill 0.9 of the pitch: an edge of 45 gives a pitch of 50 and gaps of 5.
  const double pitch = box / 0.9;
  const double x0 = box / 1.1 + moveleftrigh;
  const double y0 = kContentHeight / 4 - 3.5 * box / 1.5 + moveupdown;
  return {x0 + cell_column(cellnumber, gridwidth) * pitch, y0 + cell_row(cellnumber, gridwidth) * pitch};
}

}  // namespace zelvora::levels
