// Crossword layout: greedy placement that favours crossings and a shape that leaves the cells large.
#include "levelgen/layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "levels/board_furniture.hpp"

namespace zelvora::levelgen {

// Turns a list of words into a crossword, then into a cell size and pixel offsets. lay_out puts
// candidate 0 at the origin of a Board, tries the crossings of each later candidate, keeps the
// best scored one and at the end shifts everything so that the top left is 0, 0. fit_to_screen
// takes that Layout and goes from large cells to small until one size suits the screen area, the
// grid and the furniture. The random draws come from the caller's Rng alone, so the same seed and
// input give the same layout.
std::uint64_t Rng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

namespace {

constexpr double kPitch = 1 / 0.9;  // centre-to-centre distance in cell edges
constexpr std::size_t kMostWords = 14;  // word slots of a level
constexpr double kShiftStep = 2;     // pixels between the places tried when the centre is not clear

}  // namespace

int Board::crossings(const std::u32string& w, int r, int c, bool across) const {
  const int dr = across ? 0 : 1, dc = across ? 1 : 0;
  const int n = static_cast<int>(w.size());
  if (!empty(r - dr, c - dc) || !empty(r + n * dr, c + n * dc)) return -1;
  int cross = 0;
  for (int i = 0; i < n; ++i) {
    const int rr = r + i * dr, cc = c + i * dc;
    if (const Cell* cell = at(rr, cc)) {
      if (cell->letter != w[i] || (across ? cell->across : cell->down)) return -1;
      ++cross;
    } else if (!empty(rr + dc, cc + dr) || !empty(rr - dc, cc - dr)) {
      return -1;  // a new letter beside a used cell would touch another word
    }
  }
  return cross;
}

void Board::place(const std::u32string& w, int r, int c, bool across) {
  const int dr = across ? 0 : 1, dc = across ? 1 : 0;
  for (int i = 0; i < static_cast<int>(w.size()); ++i) {
    Cell& cell = cells_[{r + i * dr, c + i * dc}];
    cell.letter = w[i];
    (across ? cell.across : cell.down) = true;
  }
  const int r1 = r + (across ? 0 : static_cast<int>(w.size()) - 1);
  const int c1 = c + (across ? static_cast<int>(w.size()) - 1 : 0);
  if (cells_.size() == w.size()) {
    rmin_ = r, cmin_ = c, rmax_ = r1, cmax_ = c1;
  } else {
    rmin_ = std::min(rmin_, r), cmin_ = std::min(cmin_, c), rmax_ = std::max(rmax_, r1), cmax_ = std::max(cmax_, c1);
  }
}

void Board::lift(const std::u32string& w, int r, int c, bool across) {
  const int dr = across ? 0 : 1, dc = across ? 1 : 0;
  for (int i = 0; i < static_cast<int>(w.size()); ++i) {
    auto it = cells_.find({r + i * dr, c + i * dc});
    if (it == cells_.end()) continue;
    (across ? it->second.across : it->second.down) = false;
    if (!it->second.across && !it->second.down) cells_.erase(it);
  }
  rmin_ = cmin_ = rmax_ = cmax_ = 0;
  bool first = true;
  for (const auto& [pos, cell] : cells_) {
    if (first) rmin_ = rmax_ = pos.first, cmin_ = cmax_ = pos.second, first = false;
    rmin_ = std::min(rmin_, pos.first), rmax_ = std::max(rmax_, pos.first);
    cmin_ = std::min(cmin_, pos.second), cmax_ = std::max(cmax_, pos.second);
  }
}

// A line of n cells takes one edge plus n - 1 pitches, so the edge is the span divided by 1 + (n -
// 1) * kPitch. In the default area, 618 by 536, ten columns allow 618 / 11 = 56.2 and ten rows 536
// / 11 = 48.7, so a 10 x 10 layout gets 48.7.
double box_for(int rows, int cols, const ScreenArea& area) {
  const double w = (area.right - area.left) / (1 + (cols - 1) * kPitch);
  const double h = (area.bottom - area.top) / (1 + (rows - 1) * kPitch);
  return std::min({w, h, static_cast<double>(kLargestBox)});
}

Layout lay_out(const std::vector<std::u32string>& candidates, std::size_t target, const LayoutLimits& limits,
               Rng& rng) {
  Layout out;
  if (candidates.empty() || target == 0) return out;
  Board board;
  const auto& first = candidates[0];
  const int n0 = static_cast<int>(first.size());
  // The key word lies across when that leaves the larger cells; a tall area may take it down.
  bool first_across = box_for(1, n0, limits.area) >= box_for(n0, 1, limits.area) || rng.below(4) != 0;
  // A first word too long for its direction is turned; if it is too long for the other one as
  // well, the next line returns an empty layout.
  if (first_across ? n0 > limits.max_cols : n0 > limits.max_rows) first_across = !first_across;
  if (first_across ? n0 > limits.max_cols : n0 > limits.max_rows) return out;
  board.place(first, 0, 0, first_across);
  out.words.push_back({0, 0, 0, first_across});

  struct Spot {
    int r, c;
    bool across;
    double score;
  };
  // Sums whole word lengths, so a crossing cell counts once for each of its two words.
  int letters = n0;
  // With min_letters set, the letters alone decide and target is ignored; kMostWords bounds the
  // loop in both cases.
  auto enough = [&] { return limits.min_letters > 0 ? letters >= limits.min_letters : out.words.size() >= target; };
  for (std::size_t i = 1; i < candidates.size() && !enough() && out.words.size() < kMostWords; ++i) {
    const std::u32string& w = candidates[i];
    const int n = static_cast<int>(w.size());
    // Passed over rather than stopping, since a shorter candidate further on may still fit under
    // the bound.
    if (limits.max_letters > 0 && letters + n > limits.max_letters) continue;
    std::vector<Spot> spots;
    for (const auto& [pos, cell] : board.cells()) {
      if (cell.across && cell.down) continue;
      const bool across = !cell.across;  // cross the word that holds this cell
      for (int k = 0; k < n; ++k) {
        if (w[k] != cell.letter) continue;
        // Goes back k letters from the shared cell to the word's start: a word going down through
        // (0, 3) with its letter k = 2 starts at (-2, 3).
        const int r = pos.first - (across ? 0 : k), c = pos.second - (across ? k : 0);
        const int cross = board.crossings(w, r, c, across);
        if (cross <= 0) continue;
        auto [rows, cols] = board.extent_with(n, r, c, across);
        if (rows > limits.max_rows || cols > limits.max_cols) continue;
        // A crossing weighs as much as 12 pixels of cell size. Two crossings at size 60 score 84
        // and one at size 70 scores 82, close enough for the random part, below 3, to turn the
        // choice.
        const double score = cross * 12.0 + box_for(rows, cols, limits.area) + rng.unit() * 3.0;
        spots.push_back({r, c, across, score});
      }
    }
    if (spots.empty()) continue;
    const Spot best = *std::max_element(spots.begin(), spots.end(),
                                        [](const Spot& a, const Spot& b) { return a.score < b.score; });
    board.place(w, best.r, best.c, best.across);
    out.words.push_back({i, best.r, best.c, best.across});
    letters += n;
  }
  // With rmin at -2, a word laid at row 0 moves to row 2; the cells get the same shift, so both
  // stay in step.
  for (auto& p : out.words) {
    p.row -= board.rmin();
    p.col -= board.cmin();
  }
  for (const auto& [pos, cell] : board.cells()) out.cells.emplace_back(pos.first - board.rmin(), pos.second - board.cmin());
  out.letters = letters;
  out.rows = board.rows();
  out.cols = board.cols();
  return out;
}

// Size comes first, then closeness to the centre, then small offsets: the search returns at the
// first size and place that work.
std::optional<GridFit> fit_to_screen(const Layout& layout, levels::GridShape shape, const LayoutLimits& limits) {
  const ScreenArea& area = limits.area;
  const levels::GridBounds bounds = levels::grid_bounds(shape);
  const int rows = layout.rows, cols = layout.cols;
  if (rows > bounds.last_row + 1 || cols > bounds.last_column + 1) return std::nullopt;
  // Where the layout's top left may stand on the grid, the nearest to the grid's own top left first.
  std::vector<std::pair<int, int>> origins;
  for (int r0 = 0; r0 + rows <= bounds.last_row + 1; ++r0)
    for (int c0 = 0; c0 + cols <= bounds.last_column + 1; ++c0)
      if (std::all_of(layout.cells.begin(), layout.cells.end(), [&](const std::pair<int, int>& c) {
            // Cells are numbered from 1, row by row: with a gridwidth of 10, 0-based row 2 and
            // column 3 give 1 + 20 + 3 = 24.
            return levels::within_bounds(1 + (r0 + c.first) * shape.gridwidth + c0 + c.second, shape);
          }))
        origins.emplace_back(r0, c0);
  for (int s = kLargestBox; s >= kSmallestBox; --s) {
    const double width = s + (cols - 1) * s * kPitch, height = s + (rows - 1) * s * kPitch;
    if (width > area.right - area.left || height > area.bottom - area.top) continue;
    const double centre_left = area.left + (area.right - area.left - width) / 2;
    const double centre_top = area.top + (area.bottom - area.top - height) / 2;
    // The centre first, then lower and higher by turns: the furniture stands at the top.
    std::vector<std::pair<double, double>> places;
    for (double dy = 0; dy <= area.bottom - area.top - height; dy += kShiftStep)
      for (double top : {centre_top + dy, centre_top - dy})
        if (top >= area.top && top + height <= area.bottom) places.emplace_back(centre_left, top);
    for (const auto& [left, top] : places) {
      std::optional<GridFit> best;
      for (const auto& [r0, c0] : origins) {
        const levels::CellPoint origin = levels::cell_centre(1 + r0 * shape.gridwidth + c0, shape.gridwidth, s, 0, 0);
        // m and u are the whole-pixel distances from the origin cell's own centre to the wanted
        // one, so each grid origin needs different offsets for the same place on screen.
        const int m = static_cast<int>(std::lround(left + s / 2.0 - origin.x));
        const int u = static_cast<int>(std::lround(top + s / 2.0 - origin.y));
        if (m < kMoveLeftMin || m > kMoveLeftMax || u < kMoveUpMin || u > kMoveUpMax) continue;
        // Among the origins the smallest |m| + |u| wins, and on a tie the earlier one stays.
        if (best && std::abs(m) + std::abs(u) >= std::abs(best->moveleftrigh) + std::abs(best->moveupdown)) continue;
        // The rounding may push an edge a fraction of a pixel out.
        const double x0 = origin.x + m - s / 2.0, y0 = origin.y + u - s / 2.0;
        if (x0 < area.left || x0 + width > area.right || y0 < area.top || y0 + height > area.bottom) continue;
        // Only used cells are tested, so furniture may stand in an empty corner of the layout's
        // box.
        const bool clear = std::all_of(layout.cells.begin(), layout.cells.end(), [&](const std::pair<int, int>& c) {
          return levels::clear_of_furniture(limits.category, x0 + s / 2.0 + c.second * s * kPitch,
                                            y0 + s / 2.0 + c.first * s * kPitch, s);
        });
        if (clear) best = GridFit{s, m, u, r0, c0};
      }
      if (best) return best;
    }
  }
  return std::nullopt;
}

}  // namespace zelvora::levelgen
