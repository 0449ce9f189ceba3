// The difficulty curve: wheel size, word count and shortest word of every generated level, leading from the
// hand-laid levels before a gap to those after it.
#pragma once

#include "levelgen/layout.hpp"
#include "levels/grid_layout.hpp"

namespace zelvora::levelgen {

struct LevelShape {
  int wheel = 0;       // letters on the wheel (categories 2 to 6: the answer's length)
  int words = 0;       // grid words wanted
  int fewest = 0;      // fewest grid words accepted
  int shortest = 3;    // fewest letters of a grid word
  double mean_length = 0;  // mean letters per grid word of the level it follows; 0: none
  levels::GridShape grid;
  LayoutLimits limits;
};

// Category 1 levels whose content the generator makes: 2 to 9, 19 to 99, 180 to 433.
bool generated_in_category_one(int level);

// The shape of a category 1 level, or of a level of categories 2 to 6 around an answer of answer_length letters.
LevelShape level_shape(int category, int level, int answer_length = 0);

}  // namespace zelvora::levelgen
