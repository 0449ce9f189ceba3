// The grid cells of the level in play, laid out by the grid rule and hidden until the answer letters light them.
#include "board/board.hpp"
#include "levels/grid_layout.hpp"

namespace zelvora::board {

namespace {
constexpr double kCellCorner = 5;
}  // namespace

void Board::removeGrid() {
  for (auto& cell : gridboxes_)
    if (cell) cell->removeSelf();
  gridboxes_.clear();
}

void Board::buildGrid() {
  const levels::LevelTable& table = *leveltable_;
  // Category 1 grows its grid with its own current level, whatever category is in play.
  const levels::GridShape shape = levels::grid_shape(chozencategory_, currentlvl_[1]);
  const double box = shared_.boxsize;
  gridboxes_.assign(static_cast<size_t>(shape.cells) + 1, nullptr);
  for (int n = 1; n <= shape.cells; ++n) {
    const levels::CellPoint c =
        levels::cell_centre(n, shape.gridwidth, table.sizeofbox, table.moveleftrigh, table.moveupdown);
    auto cell = p_.display.newRoundedRect(&view(), c.x, c.y, box, box, kCellCorner);
    cell->alpha = 0;
    cell->name = "gridbox";
    gridboxes_[static_cast<size_t>(n)] = cell;
  }
}

}  // namespace zelvora::board
