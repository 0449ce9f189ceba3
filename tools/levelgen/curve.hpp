// The difficulty curve: wheel size, word count, shortest word and letters to trace of every generated level,
// leading from the hand-laid levels before a gap to those after it and rising after the last of them.
#pragma once

#include <vector>

#include "levelgen/layout.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_curve.hpp"

namespace zelvora::levelgen {

struct LevelShape {
  int wheel = 0;       // letters on the wheel (categories 2 to 6: the answer's length)
  int words = 0;       // grid words wanted (where the letters do not decide)
  int fewest = 0;      // fewest grid words accepted
  int shortest = 3;    // fewest letters of a grid word
  levels::GridShape grid;
  LayoutLimits limits;  // with the letters to trace where the curve sets them
};

// What the hand-laid levels fix of the curve around the generated ones.
struct CurveBase {
  int cap_before_100 = 36;  // most letters of a level 81 to 99: their band stays below levels 101 to 120
  int level_180 = 42;       // fewest letters of level 180: its band stays above levels 141 to 160
  int band_181 = 43;        // fewest letters of levels 181 to 200; one more every two bands after
};
CurveBase curve_base(const std::vector<levels::NumberedTable>& hand_laid);

// Category 1 levels whose content the generator makes: 2 to 9, 19 to 99, 180 to 433.
bool generated_in_category_one(int level);

// The shape of a category 1 level, or of a level of categories 2 to 6 around an answer of answer_length letters.
LevelShape level_shape(int category, int level, int answer_length = 0, const CurveBase& base = {});

}  // namespace zelvora::levelgen
