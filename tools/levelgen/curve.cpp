// The curve: levels 2 to 9 grow from three letters to five, 19 to 99 from five to seven, and 180 on repeat the
// word counts and shortest words of levels 100 to 179.
#include "levelgen/curve.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace zelvora::levelgen {

namespace {

// Word count and shortest word of levels 100 to 179, in level order.
constexpr std::array<std::pair<int, int>, 80> kSevenLetterLevels{{
    {8, 5}, {6, 3}, {7, 4}, {7, 4}, {6, 3}, {7, 4}, {5, 5}, {7, 4}, {8, 3}, {8, 3},  // 100
    {8, 4}, {8, 4}, {8, 5}, {8, 4}, {8, 4}, {7, 4}, {7, 3}, {8, 3}, {8, 5}, {8, 4},  // 110
    {7, 4}, {8, 5}, {8, 4}, {7, 5}, {7, 5}, {7, 4}, {7, 5}, {7, 4}, {8, 5}, {8, 5},  // 120
    {8, 4}, {7, 4}, {8, 3}, {8, 4}, {8, 4}, {7, 5}, {8, 4}, {8, 4}, {8, 5}, {7, 4},  // 130
    {8, 4}, {7, 5}, {8, 4}, {8, 5}, {7, 5}, {7, 5}, {8, 3}, {8, 5}, {7, 6}, {7, 5},  // 140
    {8, 4}, {7, 4}, {7, 4}, {7, 4}, {7, 5}, {8, 5}, {8, 4}, {7, 5}, {8, 5}, {7, 5},  // 150
    {7, 4}, {7, 4}, {7, 4}, {8, 4}, {8, 4}, {8, 5}, {8, 5}, {7, 5}, {8, 4}, {8, 4},  // 160
    {7, 6}, {7, 4}, {8, 3}, {8, 5}, {8, 4}, {7, 5}, {8, 4}, {7, 4}, {8, 4}, {8, 4},  // 170
}};

// Categories 2 to 6: grid words wanted around an answer of 3 to 8 letters.
constexpr std::array<int, 9> kWordsByAnswer{0, 0, 0, 2, 3, 4, 5, 6, 6};

// Below the title and question lines of categories 2 to 6 (two lines of 40-point text under the label).
constexpr double kQuestionBottom = 190;

int cells_that_fit(double extent) {
  // kSmallestBox + (n - 1) * kSmallestBox / 0.9 <= extent
  return 1 + static_cast<int>(std::floor((extent - kSmallestBox) * 0.9 / kSmallestBox));
}

LayoutLimits limits_for(levels::GridShape grid, ScreenArea area) {
  LayoutLimits l;
  l.area = area;
  l.max_rows = std::min(grid.cells / grid.gridwidth, cells_that_fit(area.bottom - area.top));
  l.max_cols = std::min(grid.gridwidth, cells_that_fit(area.right - area.left));
  return l;
}

}  // namespace

bool generated_in_category_one(int level) {
  return (level >= 2 && level <= 9) || (level >= 19 && level <= 99) || (level >= 180 && level <= 433);
}

LevelShape level_shape(int category, int level, int answer_length) {
  LevelShape s;
  s.grid = levels::grid_shape(category, level);
  ScreenArea area;
  if (category != 1) {
    area.top = kQuestionBottom;
    s.wheel = answer_length;
    s.words = answer_length >= 3 && answer_length <= 8 ? kWordsByAnswer[answer_length] : 2;
    s.fewest = 2;
    s.shortest = 3;
  } else if (level <= 9) {
    // Three letters like level 1 (few three-letter words share their letters), then four, then five like level 10.
    s.wheel = level <= 2 ? 3 : level <= 5 ? 4 : 5;
    s.words = level <= 3 ? 2 : level <= 8 ? 3 : 4;
    s.shortest = 3;
  } else if (level <= 99) {
    if (level <= 34) {
      s.wheel = 5;
      s.words = level <= 26 ? 4 : 5;
      s.shortest = 3;
    } else if (level <= 64) {
      s.wheel = 6;
      s.words = level <= 49 ? 5 : 6;
      s.shortest = level <= 49 ? 3 : 4;
    } else {
      s.wheel = 7;
      s.words = level <= 82 ? 6 : 7;
      s.shortest = 4;
    }
  } else {
    const auto& [words, shortest] = kSevenLetterLevels[static_cast<std::size_t>(level - 180) % kSevenLetterLevels.size()];
    s.wheel = 7;
    s.words = words;
    s.shortest = shortest;
  }
  if (category == 1) s.fewest = s.words;
  s.limits = limits_for(s.grid, area);
  return s;
}

}  // namespace zelvora::levelgen
