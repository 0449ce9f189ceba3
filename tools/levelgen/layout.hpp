// Crossword layout of a level's words (across and down, crossings only, no side contact, one connected group)
// and the cell size and offsets that make it as large as fits its screen area, centred.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/grid_layout.hpp"

namespace zelvora::levelgen {

// Deterministic generator (splitmix64): every choice of the tool draws from one of these, seeded by the caller.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next();
  // 0 to n - 1.
  std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }
  double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
  template <class Sequence>
  void shuffle(Sequence& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[below(i)]);
  }

 private:
  std::uint64_t state_;
};

// The part of the content area that the used cells may take, edges included.
struct ScreenArea {
  double left = 8, right = 626, top = 2, bottom = 538;
};

struct PlacedWord {
  std::size_t candidate = 0;  // index into the candidates given
  int row = 0, col = 0;       // first letter, 0-based from the layout's top left
  bool across = true;
};

struct Layout {
  std::vector<PlacedWord> words;  // candidate 0 first, then in the order they were placed
  std::vector<std::pair<int, int>> cells;  // every used cell, row and column from the layout's top left
  int rows = 0, cols = 0;
  int letters = 0;  // of all words placed
};

struct LayoutLimits {
  int max_rows = 10, max_cols = 10;
  // Letters of all words together: the layout stops once it has min_letters and passes over a word that would
  // take it past max_letters (0: no bound).
  int min_letters = 0, max_letters = 0;
  ScreenArea area;
  int category = 1;  // whose furniture the cells keep clear of
};

// Lays candidate 0 first, then each further candidate in order wherever it crosses the words laid so far,
// until target words lie on the grid (or the letters are reached); candidates that fit nowhere are passed over.
Layout lay_out(const std::vector<std::u32string>& candidates, std::size_t target, const LayoutLimits& limits, Rng& rng);

struct GridFit {
  int sizeofbox = 0;
  int moveleftrigh = 0;
  int moveupdown = 0;
  int row0 = 0, col0 = 0;  // where the layout's top left lies on the level's grid, 0-based
};

// Cell sizes and offsets within the format's range.
inline constexpr int kSmallestBox = 40, kLargestBox = 90;
inline constexpr int kMoveLeftMin = -110, kMoveLeftMax = 120, kMoveUpMin = -220, kMoveUpMax = 10;

// The largest cell size at which the layout fits the area, inside the rows and columns levels use on the grid,
// with every cell clear of the category's furniture, and offsets that place it as near the area's centre as
// that allows; nullopt when even the smallest cells do not fit or no offset within range places it.
std::optional<GridFit> fit_to_screen(const Layout& layout, levels::GridShape shape, const LayoutLimits& limits);

// The cell size a layout of rows x cols could have in the area (not rounded, capped at the largest).
double box_for(int rows, int cols, const ScreenArea& area);

}  // namespace zelvora::levelgen
