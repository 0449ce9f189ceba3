// The format rules that every table of every category meets: letters, cells, crossings, placement, ranges.
#include "levels/level_check.hpp"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "levels/check_support.hpp"
#include "levels/greek_text.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_plans.hpp"

namespace zelvora::levels {

using detail::join;
using detail::kEpsilon;
using detail::letter_counts;
using detail::Reporter;

namespace {

// Placement of every used cell, edges included; the bounds are given to a tenth of a pixel.
constexpr double kPlaceLeft = 8, kPlaceRight = 626, kPlaceTop = 2, kPlaceBottom = 538;


struct PlacedWord {
  int slot = 0;                       // 1-based
  std::vector<std::string> letters;
  std::vector<int> cells;
  bool across = true;
  bool placed = false;                // its cells passed the letter and straightness rules
};



std::string describe_text(std::string_view field, std::string_view text) {
  auto chars = decode_utf8(text);
  if (!chars) return std::string(field) + " is not valid UTF-8";
  for (char32_t c : *chars) {
    if (c == 0x03A2) return std::string(field) + " holds U+03A2, which is no letter";
    if (!is_greek_capital(c)) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
      return std::string(field) + " holds " + buf + ", which is no Greek capital without accent";
    }
  }
  return {};
}

// The words in use with their letters and cells, checking the letter fields on the way.
std::vector<PlacedWord> read_words(const LevelTable& t, const GridShape& shape, Reporter& report) {
  std::vector<PlacedWord> words;
  for (int w = 1; w <= kWordSlots; ++w) {
    const std::string& word = t.correctword[w - 1];
    if (word.empty()) {
      for (int k = 1; k <= 8; ++k)
        if (t.position(w, k) != 0)
          report("empty-slot", positionletters_name(w, k) + " of the empty word slot " + std::to_string(w) + " is " +
                                   std::to_string(t.position(w, k)) + ", not 0");
      continue;
    }
    PlacedWord pw;
    pw.slot = w;
    auto letters = split_capitals(word);
    if (!letters) continue;  // reported by the word rule
    pw.letters = *letters;
    const int len = static_cast<int>(letters->size());
    bool ok = len <= 8;
    for (int k = 1; k <= 8; ++k) {
      const std::string& l = t.letter(w, k);
      const int pos = t.position(w, k);
      if (k <= len) {
        if (l != (*letters)[k - 1]) {
          report("letters", hidenletters_name(w, k) + " is \"" + l + "\" but letter " + std::to_string(k) + " of " +
                                word + " is " + (*letters)[k - 1]);
          ok = false;
        }
        if (pos <= 0) {
          report("letters", positionletters_name(w, k) + " of " + word + " must be above 0");
          ok = false;
        } else if (pos > shape.cells) {
          report("straight", positionletters_name(w, k) + " is cell " + std::to_string(pos) + ", outside the grid of " +
                                 std::to_string(shape.cells) + " cells");
          ok = false;
        }
        if (k == 8 && !t.boxletter08) {
          report("eighth-letter", word + " has eight letters but the table has no boxletter08");
          ok = false;
        }
        pw.cells.push_back(pos);
      } else {
        if (!l.empty()) report("letters", hidenletters_name(w, k) + " must be \"\" past the end of " + word);
        if (pos != 0) {
          report("letters", positionletters_name(w, k) + " must be 0 past the end of " + word);
          ok = false;
        }
      }
    }
    if (ok && len >= 2) {
      const int step = pw.cells[1] - pw.cells[0];
      pw.across = step == 1;
      bool straight = step == 1 || step == shape.gridwidth;
      for (int k = 1; straight && k < len; ++k) straight = pw.cells[k] - pw.cells[k - 1] == step;
      if (!straight) {
        report("straight", word + " does not run straight across or down in consecutive cells");
        ok = false;
      } else if (pw.across && cell_row(pw.cells.front(), shape.gridwidth) != cell_row(pw.cells.back(), shape.gridwidth)) {
        report("straight", word + " runs across past the end of its row (cells " + std::to_string(pw.cells.front()) +
                               " to " + std::to_string(pw.cells.back()) + ")");
        ok = false;
      }
    }
    pw.placed = ok;
    words.push_back(std::move(pw));
  }
  return words;
}

struct CellUse {
  int word;  // index into the placed words
  int k;     // 0-based letter index
};

}  // namespace

std::optional<std::vector<int>> tiles_for_word(const std::vector<std::string>& wheel, std::string_view word) {
  auto letters = split_capitals(word);
  if (!letters || letters->empty()) return std::nullopt;
  std::vector<bool> used(wheel.size(), false);
  std::vector<int> tiles;
  for (const auto& l : *letters) {
    bool found = false;
    for (std::size_t i = 0; i < wheel.size(); ++i) {
      if (!used[i] && wheel[i] == l) {
        used[i] = true;
        tiles.push_back(static_cast<int>(i) + 1);
        found = true;
        break;
      }
    }
    if (!found) return std::nullopt;
  }
  return tiles;
}

std::vector<Violation> check_table(const LevelTable& t, ModuleId id) {
  Reporter report{module_name(id).value_or("?"), {}};
  const GridShape shape = grid_shape(id.category, id.level);
  const bool fixed = in_fixed_range(id.category, id.level);

  // Words.
  int used = 0;
  bool gap = false;
  std::set<std::string> seen;
  std::size_t longest = 0;
  for (int k = 1; k <= kWordSlots; ++k) {
    const std::string& w = t.correctword[k - 1];
    if (w.empty()) {
      gap = true;
      continue;
    }
    ++used;
    if (gap) report("words", correctword_name(k) + " follows an empty slot: the words must fill the slots without a gap");
    if (!seen.insert(w).second) report("words", w + " stands twice among the grid words");
    if (auto problem = describe_text(correctword_name(k), w); !problem.empty()) {
      report("alphabet", problem);
      continue;
    }
    const std::size_t len = char_count(w);
    longest = std::max(longest, len);
    if (fixed ? (len < 3 || len > 7) : (len < 2 || len > 8))
      report("words", w + " has " + std::to_string(len) + " letters; " + (fixed ? "3 to 7" : "2 to 8") + " allowed");
  }
  if (t.wantedwordsnumber != used)
    report("words", "wantedwordsnumber is " + std::to_string(t.wantedwordsnumber) + " but " + std::to_string(used) +
                        " grid words are given");
  if (fixed ? (used < 2 || used > 8) : used < 1)
    report("words", std::to_string(used) + " grid words; " + (fixed ? "2 to 8" : "at least 1") + " allowed");

  // Wheel.
  const std::vector<std::string> wheel_fields = t.wheel_letters();
  std::vector<std::string> wheel;
  bool wheel_gap = false;
  for (std::size_t i = 0; i < wheel_fields.size(); ++i) {
    const std::string& l = wheel_fields[i];
    const std::string name = boxletter_name(static_cast<int>(i) + 1);
    if (l.empty()) {
      wheel_gap = true;
      continue;
    }
    if (auto problem = describe_text(name, l); !problem.empty()) {
      report("alphabet", problem);
      continue;
    }
    if (char_count(l) != 1) {
      report("wheel", name + " must hold one letter, not \"" + l + "\"");
      continue;
    }
    if (wheel_gap) report("wheel", name + " follows an empty tile: the wheel letters must fill the tiles without a gap");
    wheel.push_back(l);
  }
  if (static_cast<int>(wheel.size()) != t.maxlength)
    report("wheel", "maxlength is " + std::to_string(t.maxlength) + " but the wheel has " +
                        std::to_string(wheel.size()) + " letters");
  if (used > 0 && longest != wheel.size())
    report("wheel", "the longest grid word has " + std::to_string(longest) + " letters but the wheel has " +
                        std::to_string(wheel.size()));
  if (t.maxlength < 2 || t.maxlength > 8) report("wheel", "maxlength must be 2 to 8");

  // Letters from the wheel.
  const auto wheel_count = letter_counts(wheel);
  int full_words = 0;
  for (const auto& w : t.words()) {
    auto letters = split_capitals(w);
    if (!letters) continue;
    for (const auto& [letter, n] : letter_counts(*letters)) {
      auto it = wheel_count.find(letter);
      const int have = it == wheel_count.end() ? 0 : it->second;
      if (n > have)
        report("wheel-letters", w + " uses " + letter + " " + std::to_string(n) + " times but the wheel has it " +
                                    std::to_string(have) + " times");
    }
    if (letters->size() == wheel.size() && letter_counts(*letters) == wheel_count) ++full_words;
  }
  if (used > 0 && full_words == 0) report("wheel-letters", "no grid word uses every wheel letter");
  if (fixed && full_words > 3)
    report("wheel-letters", std::to_string(full_words) + " grid words use every wheel letter; at most 3 allowed");

  // Letters, empty slots, straight words.
  std::vector<PlacedWord> words = read_words(t, shape, report);

  // Crossings.
  std::map<int, std::vector<CellUse>> cells;
  for (std::size_t i = 0; i < words.size(); ++i)
    if (words[i].placed)
      for (std::size_t k = 0; k < words[i].cells.size(); ++k)
        cells[words[i].cells[k]].push_back({static_cast<int>(i), static_cast<int>(k)});
  std::vector<std::set<int>> crosses(words.size());
  for (const auto& [cell, uses] : cells) {
    if (uses.size() > 2) {
      report("crossing", "cell " + std::to_string(cell) + " belongs to " + std::to_string(uses.size()) + " words");
      continue;
    }
    if (uses.size() == 2) {
      const PlacedWord& a = words[uses[0].word];
      const PlacedWord& b = words[uses[1].word];
      if (a.across == b.across)
        report("crossing", "cell " + std::to_string(cell) + " is shared by " + join(a.letters) + " and " +
                               join(b.letters) + ", which run the same way");
      if (a.letters[uses[0].k] != b.letters[uses[1].k])
        report("crossing", "cell " + std::to_string(cell) + " is " + a.letters[uses[0].k] + " in " + join(a.letters) +
                               " but " + b.letters[uses[1].k] + " in " + join(b.letters));
      crosses[uses[0].word].insert(uses[1].word);
      crosses[uses[1].word].insert(uses[0].word);
    }
  }

  // Contact: neighbours are consecutive letters of one word.
  for (const auto& entry : cells) {
    // Named apart, not bound: the lambda below captures them, which clang 14 refuses for a structured binding.
    const int cell = entry.first;
    const auto& uses = entry.second;
    const int right = cell + 1, below = cell + shape.gridwidth;
    auto joined = [&](int next, bool across) {
      for (const CellUse& u : uses) {
        const PlacedWord& w = words[u.word];
        if (w.across == across && u.k + 1 < static_cast<int>(w.cells.size()) && w.cells[u.k + 1] == next) return true;
      }
      return false;
    };
    if (cell_row(right, shape.gridwidth) == cell_row(cell, shape.gridwidth) && cells.count(right) && !joined(right, true))
      report("contact", "cells " + std::to_string(cell) + " and " + std::to_string(right) +
                            " touch side by side without being letters of one word");
    if (cells.count(below) && !joined(below, false))
      report("contact", "cells " + std::to_string(cell) + " and " + std::to_string(below) +
                            " touch one above the other without being letters of one word");
  }

  // Connection.
  bool all_placed = std::all_of(words.begin(), words.end(), [](const PlacedWord& w) { return w.placed; });
  if (all_placed && words.size() >= 2) {
    for (std::size_t i = 0; i < words.size(); ++i)
      if (crosses[i].empty()) report("connection", join(words[i].letters) + " crosses no other word");
    std::vector<bool> reached(words.size(), false);
    std::vector<int> stack{0};
    reached[0] = true;
    while (!stack.empty()) {
      int i = stack.back();
      stack.pop_back();
      for (int j : crosses[i])
        if (!reached[j]) {
          reached[j] = true;
          stack.push_back(j);
        }
    }
    if (std::count(reached.begin(), reached.end(), true) != static_cast<long>(words.size()))
      report("connection", "the grid words do not form one connected group");
  }

  // Placement.
  for (const auto& [cell, uses] : cells) {
    CellPoint c = cell_centre(cell, shape.gridwidth, t.sizeofbox, t.moveleftrigh, t.moveupdown);
    const double half = t.sizeofbox / 2.0;
    if (c.x - half < kPlaceLeft - kEpsilon || c.x + half > kPlaceRight + kEpsilon || c.y - half < kPlaceTop - kEpsilon ||
        c.y + half > kPlaceBottom + kEpsilon) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "cell %d spans x %.2f to %.2f and y %.2f to %.2f, outside x 8 to 626, y 2 to 538",
                    cell, c.x - half, c.x + half, c.y - half, c.y + half);
      report("placement", buf);
    }
  }

  // Glossary lines.
  int facts = 0;
  bool fact_gap = false;
  for (int k = 1; k <= kFactLines; ++k) {
    const std::string& f = t.fact[k - 1];
    if (!decode_utf8(f)) report("glossary", fact_name(k) + " is not valid UTF-8");
    if (f.empty()) {
      fact_gap = true;
      continue;
    }
    ++facts;
    if (fact_gap) report("glossary", fact_name(k) + " follows an empty line: the lines in use come first");
    if (fixed && char_count(f) > 30)
      report("glossary", fact_name(k) + " has " + std::to_string(char_count(f)) + " characters; at most 30");
  }
  if (fixed && (facts < 2 || facts > 5)) report("glossary", std::to_string(facts) + " fact lines; 2 to 5 required");

  // Value ranges.
  auto range = [&](const char* name, int v, int lo, int hi) {
    if (v < lo || v > hi)
      report("ranges", std::string(name) + " is " + std::to_string(v) + "; " + std::to_string(lo) + " to " +
                           std::to_string(hi) + " allowed");
  };
  if (fixed) {
    range("sizeofbox", t.sizeofbox, 40, 90);
    range("sizeofletter", t.sizeofletter, 35, t.sizeofbox - 5 < 85 ? t.sizeofbox - 5 : 85);
    range("moveleftrigh", t.moveleftrigh, -110, 120);
    range("moveupdown", t.moveupdown, -220, 10);
    range("minlength", t.minlength, 3, 6);
    const int wheel_size = id.level == 1 ? 3 : id.level <= 18 ? 5 : 7;
    range("maxlength", t.maxlength, wheel_size, wheel_size);
  } else {
    range("sizeofbox", t.sizeofbox, 1, 1000);
    range("sizeofletter", t.sizeofletter, 1, 1000);
    range("minlength", t.minlength, 2, std::max(2, t.maxlength));
  }
  return report.out;
}

}  // namespace zelvora::levels
