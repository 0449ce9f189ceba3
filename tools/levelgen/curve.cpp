// The curve: levels 2 to 9 grow from three letters to five, 19 to 99 from five to seven, and 180 on repeat the
// word counts and shortest words of levels 100 to 179.
#include "levelgen/curve.hpp"

#include <array>
#include <cmath>
#include <utility>

namespace zelvora::levelgen {

namespace {

// Word count, shortest word and letters in all grid words of levels 100 to 179, in level order.
struct SevenLetterLevel {
  int words, shortest, letters;
};
constexpr std::array<SevenLetterLevel, 80> kSevenLetterLevels{{
    {8, 5, 45}, {6, 3, 28}, {7, 4, 34}, {7, 4, 38}, {6, 3, 30},  // 100
    {7, 4, 37}, {5, 5, 29}, {7, 4, 41}, {8, 3, 35}, {8, 3, 38},
    {8, 4, 42}, {8, 4, 40}, {8, 5, 44}, {8, 4, 39}, {8, 4, 40},  // 110
    {7, 4, 34}, {7, 3, 34}, {8, 3, 36}, {8, 5, 48}, {8, 4, 39},
    {7, 4, 35}, {8, 5, 44}, {8, 4, 43}, {7, 5, 39}, {7, 5, 40},  // 120
    {7, 4, 39}, {7, 5, 39}, {7, 4, 37}, {8, 5, 48}, {8, 5, 43},
    {8, 4, 39}, {7, 4, 39}, {8, 3, 42}, {8, 4, 37}, {8, 4, 39},  // 130
    {7, 5, 41}, {8, 4, 43}, {8, 4, 41}, {8, 5, 43}, {7, 4, 40},
    {8, 4, 41}, {7, 5, 41}, {8, 4, 39}, {8, 5, 47}, {7, 5, 42},  // 140
    {7, 5, 39}, {8, 3, 34}, {8, 5, 44}, {7, 6, 43}, {7, 5, 42},
    {8, 4, 43}, {7, 4, 38}, {7, 4, 35}, {7, 4, 38}, {7, 5, 39},  // 150
    {8, 5, 47}, {8, 4, 41}, {7, 5, 39}, {8, 5, 48}, {7, 5, 43},
    {7, 4, 36}, {7, 4, 36}, {7, 4, 39}, {8, 4, 42}, {8, 4, 36},  // 160
    {8, 5, 44}, {8, 5, 49}, {7, 5, 42}, {8, 4, 42}, {8, 4, 43},
    {7, 6, 43}, {7, 4, 37}, {8, 3, 43}, {8, 5, 48}, {8, 4, 44},  // 170
    {7, 5, 38}, {8, 4, 45}, {7, 4, 39}, {8, 4, 42}, {8, 4, 43},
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
    const SevenLetterLevel& like = kSevenLetterLevels[static_cast<std::size_t>(level - 180) % kSevenLetterLevels.size()];
    s.wheel = 7;
    s.words = like.words;
    s.shortest = like.shortest;
    s.mean_length = static_cast<double>(like.letters) / like.words;
  }
  if (category == 1) s.fewest = s.words;
  s.limits = limits_for(s.grid, area);
  return s;
}

}  // namespace zelvora::levelgen
