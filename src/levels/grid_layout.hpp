// The grid rule: how many cells a level's grid has, how wide its rows are, and where each cell's centre lies.
#pragma once

namespace zelvora::levels {

inline constexpr double kContentHeight = 960.0;

struct GridShape {
  int cells = 100;
  int gridwidth = 10;
  int rows = 10;
  friend bool operator==(const GridShape&, const GridShape&) = default;
};

// Category 1 grows its grid from level 70 (200 cells) and 106 (300 cells); other categories keep 100.
GridShape grid_shape(int category, int level);

// The part of a grid that levels use: the highest cell number, the last row and the last column (0-based).
struct GridBounds {
  int top_cell = 57;
  int last_row = 5;
  int last_column = 8;
};
GridBounds grid_bounds(const GridShape& shape);
bool within_bounds(int cellnumber, const GridShape& shape);

struct CellPoint {
  double x = 0;
  double y = 0;
};

// Centre of cell n (1-based, row-major) in content pixels, without rounding.
CellPoint cell_centre(int cellnumber, int gridwidth, int sizeofbox, int moveleftrigh, int moveupdown);

inline int cell_row(int cellnumber, int gridwidth) { return (cellnumber - 1) / gridwidth; }
inline int cell_column(int cellnumber, int gridwidth) { return (cellnumber - 1) % gridwidth; }

}  // namespace zelvora::levels
