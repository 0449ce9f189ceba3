// Crossword layout of a level's words (across and down, crossings only, no side contact, one connected group)
// and the cell size and offsets that make it as large as fits its screen area, centred.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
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

// The words laid so far, by row and column: which letter each cell holds and which way its words run.
class Board {
 public:
  struct Cell {
    char32_t letter = 0;
    bool across = false, down = false;
  };
  const Cell* at(int r, int c) const {
    auto it = cells_.find({r, c});
    return it == cells_.end() ? nullptr : &it->second;
  }
  bool empty(int r, int c) const { return at(r, c) == nullptr; }

  // Crossings the word would make at (r, c), or -1 if it may not stand there: its letters agree with the cells
  // it crosses, and it touches no other word but at a crossing.
  int crossings(const std::u32string& w, int r, int c, bool across) const;
  void place(const std::u32string& w, int r, int c, bool across);
  // Takes back a word placed at (r, c): the cells only it held are free again.
  void lift(const std::u32string& w, int r, int c, bool across);

  // Bounding box rows and columns if a word were added at (r, c).
  std::pair<int, int> extent_with(int len, int r, int c, bool across) const {
    const int r1 = r + (across ? 0 : len - 1), c1 = c + (across ? len - 1 : 0);
    return {std::max(rmax_, r1) - std::min(rmin_, r) + 1, std::max(cmax_, c1) - std::min(cmin_, c) + 1};
  }

  const std::map<std::pair<int, int>, Cell>& cells() const { return cells_; }
  int rmin() const { return rmin_; }
  int cmin() const { return cmin_; }
  int rows() const { return rmax_ - rmin_ + 1; }
  int cols() const { return cmax_ - cmin_ + 1; }

 private:
  std::map<std::pair<int, int>, Cell> cells_;
  int rmin_ = 0, cmin_ = 0, rmax_ = 0, cmax_ = 0;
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
