// The curve: levels 2 to 9 grow from three letters to five, 19 to 99 from five to seven, and from 180 on the
// letters to trace rise by one every two bands of twenty levels.
#include "levelgen/curve.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "levels/board_furniture.hpp"

namespace zelvora::levelgen {

namespace {

// Categories 2 to 6: grid words wanted around an answer of 3 to 8 letters.
constexpr std::array<int, 9> kWordsByAnswer{0, 0, 0, 2, 3, 4, 5, 6, 6};

// Category 6 stands its fact lines above the wheel.
constexpr int kKnowledgeCategory = 6;
// Every level of a band from 180 on has just its band's letters to trace, so that no band has fewer than the one
// before; from kEightTilesFrom the wheel has eight tiles, whose words give the larger levels enough letters.
constexpr int kLetterWindow = 0;
constexpr int kEightTilesFrom = 221;
constexpr int kFirstLevelAfterHandLaid = 180, kBand = levels::kCurveBand;
// The letters rise by one every two bands: the wheels of everyday words that spell enough others for one more
// letter each band run out before level 433.
constexpr int kBandsALetter = 2;

double band_mean(const std::vector<levels::NumberedTable>& levels, int first, int last, int& sum, int& count) {
  sum = count = 0;
  for (const auto& [id, t] : levels)
    if (id.category == 1 && id.level >= first && id.level <= last) {
      sum += levels::letters_to_trace(t);
      ++count;
    }
  return count ? static_cast<double>(sum) / count : 0;
}

// The most rows (or columns) of the grid's first `last + 1` that smallest cells can place inside [from, to]
// of the screen with an offset in range: centre of index i at first(i), cells of the smallest size.
template <class Centre>
int lines_that_fit(int last, double from, double to, int move_min, int move_max, Centre first) {
  const double s = kSmallestBox, pitch = s / 0.9;
  for (int n = last + 1; n > 1; --n)
    for (int i0 = 0; i0 + n <= last + 1; ++i0) {
      const double start = first(i0) - s / 2, extent = s + (n - 1) * pitch;
      const double lo = std::max<double>(move_min, from - start), hi = std::min<double>(move_max, to - extent - start);
      if (std::ceil(lo) <= std::floor(hi)) return n;
    }
  return 1;
}

LayoutLimits limits_for(levels::GridShape grid, ScreenArea area) {
  LayoutLimits l;
  l.area = area;
  const levels::GridBounds bounds = levels::grid_bounds(grid);
  l.max_rows = lines_that_fit(bounds.last_row, area.top, area.bottom, kMoveUpMin, kMoveUpMax, [&](int r) {
    return levels::cell_centre(1 + r * grid.gridwidth, grid.gridwidth, kSmallestBox, 0, 0).y;
  });
  l.max_cols = lines_that_fit(bounds.last_column, area.left, area.right, kMoveLeftMin, kMoveLeftMax, [&](int c) {
    return levels::cell_centre(1 + c, grid.gridwidth, kSmallestBox, 0, 0).x;
  });
  return l;
}

}  // namespace

CurveBase curve_base(const std::vector<levels::NumberedTable>& hand_laid) {
  CurveBase b;
  int sum = 0, count = 0, level100 = 0, n100 = 0;
  const double m101 = band_mean(hand_laid, 101, 120, sum, count);
  band_mean(hand_laid, 100, 100, level100, n100);
  if (count == kBand && n100 == 1) b.cap_before_100 = static_cast<int>(std::floor((m101 * kBand - level100) / (kBand - 1)));
  const double m141 = band_mean(hand_laid, 141, 160, sum, count);
  int s161 = 0, n161 = 0;
  band_mean(hand_laid, 161, 179, s161, n161);
  if (count == kBand && n161 == kBand - 1) {
    b.level_180 = std::max(static_cast<int>(std::ceil(m141 * kBand - s161)),
                           static_cast<int>(std::ceil(static_cast<double>(s161) / n161)));
    b.band_181 = static_cast<int>(std::ceil(static_cast<double>(s161 + b.level_180 + kLetterWindow) / kBand));
  }
  return b;
}

bool generated_in_category_one(int level) {
  return (level >= 2 && level <= 9) || (level >= 19 && level <= 99) || (level >= 180 && level <= 433);
}

LevelShape level_shape(int category, int level, int answer_length, const CurveBase& base) {
  LevelShape s;
  s.grid = levels::grid_shape(category, level);
  ScreenArea area;
  // Above the wheel's base, its clearance kept; the cells beside its top may reach a little lower, but the
  // layout's rows are counted in the band that is free across the whole width.
  area.bottom = std::min(area.bottom, levels::kWheelBaseArea.y - levels::kWheelBaseArea.radius - levels::kFurnitureClearance);
  if (category != 1) {
    area.top = levels::kThemedQuestionBottom + levels::kFurnitureClearance;
    if (category == kKnowledgeCategory) area.bottom = levels::kKnowledgeFactsTop - levels::kFurnitureClearance;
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
    s.wheel = level < kEightTilesFrom ? 7 : 8;
    s.words = levels::kWordSlots;
    s.shortest = 3;
  }
  s.fewest = category == 1 ? s.words : s.fewest;
  s.limits = limits_for(s.grid, area);
  s.limits.category = category;
  if (category == 1 && level >= 81 && level <= 99) s.limits.max_letters = base.cap_before_100;
  if (category == 1 && level >= kFirstLevelAfterHandLaid) {
    s.fewest = 2;
    s.limits.min_letters =
        level == kFirstLevelAfterHandLaid ? base.level_180
                                          : base.band_181 + (level - kFirstLevelAfterHandLaid - 1) / (kBand * kBandsALetter);
    s.limits.max_letters = s.limits.min_letters + kLetterWindow;
  }
  return s;
}

}  // namespace zelvora::levelgen
