// Figures of the difficulty curve, band by band.
#include "levels/level_curve.hpp"

#include <cstdio>
#include <map>

#include "levels/greek_text.hpp"

namespace zelvora::levels {

// A letter where two words cross counts once for each word, so two words of 3 letters sharing a
// cell give 6, not 5.
int letters_to_trace(const LevelTable& t) {
  int n = 0;
  for (const auto& w : t.words()) n += static_cast<int>(char_count(w));
  return n;
}

// Counts a shared cell once, however many words use it; positions of 0 or below hold no cell and
// are skipped.
int crossing_cells(const LevelTable& t) {
  std::map<int, int> uses;
  for (int w = 1; w <= kWordSlots; ++w)
    for (int k = 1; k <= 8; ++k)
      if (t.position(w, k) > 0) ++uses[t.position(w, k)];
  int n = 0;
  for (const auto& [cell, count] : uses) n += count > 1 ? 1 : 0;
  return n;
}

std::vector<CurveBand> curve_bands(const std::vector<NumberedTable>& levels, int category) {
  std::map<int, CurveBand> bands;
  for (const auto& [id, t] : levels) {
    if (id.category != category) continue;
    // Integer division drops the remainder, so levels 1 to 20 give 1 and level 21 gives 21.
    const int first = (id.level - 1) / kCurveBand * kCurveBand + 1;
    CurveBand& b = bands[first];
    b.first = first;
    b.last = std::max(b.last, id.level);
    ++b.levels;
    b.letters += letters_to_trace(t);
    b.words += t.wantedwordsnumber;
    b.crossings += crossing_cells(t);
    b.eight_tiles += t.boxletter08 ? 1 : 0;
  }
  std::vector<CurveBand> out;
  for (auto& [first, b] : bands) {
    // Up to here these fields hold sums. A band is created only when a level is counted in it, so
    // the divisor is at least 1; eight_tiles stays a count.
    b.letters /= b.levels;
    b.words /= b.levels;
    b.crossings /= b.levels;
    out.push_back(b);
  }
  return out;
}

std::string curve_text(const std::vector<CurveBand>& bands) {
  std::string out = "levels    n  letters  words  length  crossings  8 tiles\n";
  for (const auto& b : bands) {
    char line[120];
    std::snprintf(line, sizeof line, "%3d-%3d  %2d  %7.2f  %5.2f  %6.2f  %9.2f  %7d\n", b.first, b.last, b.levels,
                  b.letters, b.words, b.length(), b.crossings, b.eight_tiles);
    out += line;
  }
  return out;
}

}  // namespace zelvora::levels
