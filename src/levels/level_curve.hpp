// The difficulty curve of a category: letters to trace, words, word length and crossings per level, by band.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "levels/level_table.hpp"
#include "levels/module_name.hpp"

namespace zelvora::levels {

inline constexpr int kCurveBand = 20;

struct CurveBand {
  int first = 0, last = 0;  // level numbers
  int levels = 0;
  double letters = 0;       // letters of all grid words, per level
  double words = 0;         // grid words per level
  double crossings = 0;     // cells shared by two words, per level
  int eight_tiles = 0;      // levels with an eighth wheel tile
  double length() const { return words > 0 ? letters / words : 0; }
};

using NumberedTable = std::pair<ModuleId, LevelTable>;

int letters_to_trace(const LevelTable& t);
int crossing_cells(const LevelTable& t);

// Bands of kCurveBand levels from level 1 of the category (the last may be shorter); levels not given are skipped.
std::vector<CurveBand> curve_bands(const std::vector<NumberedTable>& levels, int category);

// The table as the tool prints it.
std::string curve_text(const std::vector<CurveBand>& bands);

}  // namespace zelvora::levels
