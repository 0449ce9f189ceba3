// The figures of a hand-laid level: its row of the plans, its layout, its wheel and its fact lines.
#include "levels/level_check.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "levels/board_furniture.hpp"
#include "levels/check_support.hpp"
#include "levels/greek_text.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_plans.hpp"
#include "levels/plan_lines.hpp"

namespace zelvora::levels {

using detail::join;
using detail::kEpsilon;
using detail::letter_counts;
using detail::Reporter;

std::vector<Violation> check_plan(const LevelTable& t, ModuleId id) {
  const LevelPlan* plan = id.category == 1 ? level_plan(id.level) : nullptr;
  return plan ? check_plan(t, id, *plan) : std::vector<Violation>{};
}

std::vector<Violation> check_plan(const LevelTable& t, ModuleId id, const LevelPlan& the_plan) {
  Reporter report{module_name(id).value_or("?"), {}};
  const LevelPlan* plan = &the_plan;
  const GridShape shape = grid_shape(id.category, id.level);

  // The row.
  auto figure = [&](const char* name, int have, int want) {
    if (have != want)
      report("row", std::string(name) + " is " + std::to_string(have) + "; this level has " + std::to_string(want));
  };
  figure("wantedwordsnumber", t.wantedwordsnumber, plan->words);
  figure("maxlength", t.maxlength, plan->wheel);
  figure("minlength", t.minlength, plan->minlength);
  figure("sizeofbox", t.sizeofbox, plan->sizeofbox);
  figure("sizeofletter", t.sizeofletter, plan->sizeofletter);
  figure("moveleftrigh", t.moveleftrigh, plan->moveleftrigh);
  figure("moveupdown", t.moveupdown, plan->moveupdown);
  figure("grid cells", shape.cells, plan->cells);
  figure("grid width", shape.gridwidth, plan->gridwidth);
  std::vector<std::string> lines;
  for (const auto& f : t.fact)
    if (!f.empty()) lines.push_back(f);
  figure("fact lines", static_cast<int>(lines.size()), plan->facts);
  int longest = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    longest = std::max(longest, static_cast<int>(char_count(lines[i])));
    if (static_cast<int>(char_count(lines[i])) > plan->max_fact_chars)
      report("fact-length", "fact line " + std::to_string(i + 1) + " has " + std::to_string(char_count(lines[i])) +
                                " characters; at most " + std::to_string(plan->max_fact_chars));
  }
  if (!lines.empty() && longest < plan->longest_min)
    report("fact-length", "the longest fact line has " + std::to_string(longest) + " characters; this level's has at least " +
                              std::to_string(plan->longest_min));

  // No eighth letters, no leftover letters.
  if (t.boxletter08) report("eighth-letter", "this level has no boxletter08");
  for (int w = 1; w <= kWordSlots; ++w)
    if (t.hidenletters8[w - 1] || t.positionletters8[w - 1])
      report("eighth-letter", "this level has no eighth-letter fields (word " + std::to_string(w) + ")");
  for (int w = plan->words + 1; w <= kWordSlots; ++w) {
    bool any = false;
    for (int k = 1; k <= kLetterFields; ++k) any = any || !t.letter(w, k).empty();
    if (!any) continue;
    bool allowed = false;
    if (plan->leftover_word9 && w == 9) {
      auto five = split_capitals(t.correctword[4]);
      allowed = five.has_value();
      for (int k = 1; allowed && k <= kLetterFields; ++k)
        allowed = t.letter(w, k) == (k <= static_cast<int>(five->size()) ? (*five)[k - 1] : "");
    }
    if (!allowed) report("leftover", "the empty word slot " + std::to_string(w) + " carries letters");
  }

  // Layout: each word's length, first cell and direction.
  const auto planned = plan->planned_words();
  std::vector<std::vector<std::string>> letters(planned.size());
  std::vector<std::vector<int>> cells(planned.size());
  int across = 0, down = 0;
  bool layout_ok = true;
  for (std::size_t i = 0; i < planned.size(); ++i) {
    const int w = static_cast<int>(i) + 1;
    const PlannedWord& p = planned[i];
    auto split = split_capitals(t.correctword[i]);
    if (!split || static_cast<int>(split->size()) != p.length) {
      report("layout", "grid word " + std::to_string(w) + " must have " + std::to_string(p.length) + " letters");
      layout_ok = false;
      continue;
    }
    letters[i] = *split;
    for (int k = 1; k <= p.length; ++k) {
      const int want = p.first_cell + (k - 1) * (p.across ? 1 : shape.gridwidth);
      cells[i].push_back(want);
      if (t.position(w, k) != want) {
        report("layout", positionletters_name(w, k) + " is " + std::to_string(t.position(w, k)) + "; the layout puts it at " +
                             std::to_string(want));
        layout_ok = false;
      }
    }
    (p.across ? across : down) += 1;
  }
  if (across < plan->across_min || across > plan->across_max || down < plan->down_min || down > plan->down_max)
    report("layout", std::to_string(across) + " words across and " + std::to_string(down) + " down");

  if (layout_ok) {
    std::map<int, int> uses;
    for (const auto& c : cells)
      for (int cell : c) ++uses[cell];
    int crossings = 0;
    for (const auto& [cell, n] : uses) crossings += n == 2 ? 1 : 0;
    if (crossings < plan->crossings_min || crossings > plan->crossings_max)
      report("crossings", std::to_string(crossings) + " crossing cells; " + std::to_string(plan->crossings_min) + " to " +
                              std::to_string(plan->crossings_max) + " required");
    const int used_cells = static_cast<int>(uses.size());
    if (used_cells < plan->used_min || used_cells > plan->used_max)
      report("crossings", std::to_string(used_cells) + " used cells; " + std::to_string(plan->used_min) + " to " +
                              std::to_string(plan->used_max) + " required");
    // Shared first cells.
    std::map<int, std::pair<bool, bool>> starts;
    for (std::size_t i = 0; i < planned.size(); ++i) {
      auto& s = starts[planned[i].first_cell];
      (planned[i].across ? s.first : s.second) = true;
    }
    std::vector<int> shared;
    for (const auto& [cell, s] : starts)
      if (s.first && s.second) shared.push_back(cell);
    std::vector<int> want = plan->shared_first_cells;
    std::sort(want.begin(), want.end());
    if (plan->shared_first_fixed && shared != want)
      report("shared-first-cell", "the cells where an across and a down word both begin differ");
    // Every word keeps a cell of its own.
    if (plan->own_cell)
      for (std::size_t i = 0; i < cells.size(); ++i)
        if (std::all_of(cells[i].begin(), cells[i].end(), [&](int c) { return uses[c] > 1; }))
          report("crossings", "grid word " + std::to_string(i + 1) + " has no cell of its own");
    // Extent.
    const Extent& e = plan->extent;
    if (plan->extent_exact && !uses.empty()) {
      int r0 = 1 << 20, r1 = -1, c0 = 1 << 20, c1 = -1;
      for (const auto& [cell, n] : uses) {
        const int row = cell_row(cell, shape.gridwidth) + 1, col = cell_column(cell, shape.gridwidth) + 1;
        r0 = std::min(r0, row), r1 = std::max(r1, row), c0 = std::min(c0, col), c1 = std::max(c1, col);
      }
      if (r0 != e.rows_min || r1 != e.rows_max || c0 != e.cols_min || c1 != e.cols_max)
        report("extent", "the used cells span rows " + std::to_string(r0) + " to " + std::to_string(r1) + " and columns " +
                             std::to_string(c0) + " to " + std::to_string(c1) + "; this level spans rows " +
                             std::to_string(e.rows_min) + " to " + std::to_string(e.rows_max) + " and columns " +
                             std::to_string(e.cols_min) + " to " + std::to_string(e.cols_max));
    }
    if (auto fault = highest_cell_fault(*plan)) report("highest-cell", *fault);
    for (const auto& [cell, n] : uses) {
      const int row = cell_row(cell, shape.gridwidth) + 1, col = cell_column(cell, shape.gridwidth) + 1;
      if (row < e.rows_min || row > e.rows_max || col < e.cols_min || col > e.cols_max)
        report("extent", "cell " + std::to_string(cell) + " lies in row " + std::to_string(row) + ", column " +
                             std::to_string(col) + ", outside the level's rows and columns");
      CellPoint c = cell_centre(cell, shape.gridwidth, t.sizeofbox, t.moveleftrigh, t.moveupdown);
      const double half = t.sizeofbox / 2.0;
      if (c.x - half < e.x_min - kEpsilon || c.x + half > e.x_max + kEpsilon || c.y - half < e.y_min - kEpsilon ||
          c.y + half > e.y_max + kEpsilon)
        report("extent", "cell " + std::to_string(cell) + " lies outside the level's extent on the screen");
    }
  }

  // Wheel: distinct letters, doubled tiles and how many words hold the doubled letter twice.
  const std::vector<std::string> wheel(t.boxletter.begin(), t.boxletter.end());
  std::map<std::string, int> on_wheel;
  for (const auto& l : wheel)
    if (!l.empty()) ++on_wheel[l];
  if (static_cast<int>(on_wheel.size()) != plan->distinct_letters)
    report("wheel-figures", std::to_string(on_wheel.size()) + " different wheel letters; this level has " +
                                std::to_string(plan->distinct_letters));
  for (const DoubledLetter& d : plan->doubled) {
    std::string letter;
    if (d.tile_a > 0) {
      if (wheel[d.tile_a - 1] != wheel[d.tile_b - 1] || wheel[d.tile_a - 1].empty()) {
        report("wheel-figures", "tiles " + std::to_string(d.tile_a) + " and " + std::to_string(d.tile_b) +
                                    " must carry the same letter");
        continue;
      }
      letter = wheel[d.tile_a - 1];
    } else {
      for (const auto& [l, n] : on_wheel)
        if (n == 2) letter = l;
    }
    if (letter.empty() || d.words_twice == 0) continue;
    int twice = 0;
    for (const auto& w : letters) twice += std::count(w.begin(), w.end(), letter) == 2 ? 1 : 0;
    const int want = d.words_twice < 0 ? plan->words : d.words_twice;
    if (twice != want)
      report("wheel-figures", std::to_string(twice) + " grid words hold " + letter + " twice; this level has " +
                                  std::to_string(want));
  }
  if (plan->repeats_fixed) {
    std::vector<int> repeats;
    for (const auto& [l, n] : on_wheel)
      if (n > 1) repeats.push_back(n);
    std::sort(repeats.begin(), repeats.end());
    if (repeats != plan->repeats) report("wheel-figures", "the letters standing on more than one tile differ from this level's");
  }
  if (!plan->twice_words.empty()) {
    std::string letter;
    for (const auto& [l, n] : on_wheel)
      if (n == 2) letter = l;
    std::vector<int> twice;
    for (std::size_t i = 0; i < letters.size(); ++i)
      if (std::count(letters[i].begin(), letters[i].end(), letter) == 2) twice.push_back(static_cast<int>(i) + 1);
    if (twice != plan->twice_words)
      report("wheel-figures", "the grid words that hold " + letter + " twice differ from this level's");
  }
  if (!plan->full_words.empty()) {
    std::vector<std::string> tiles;
    for (const auto& l : wheel)
      if (!l.empty()) tiles.push_back(l);
    std::vector<int> full;
    for (std::size_t i = 0; i < letters.size(); ++i)
      if (!letters[i].empty() && letter_counts(letters[i]) == letter_counts(tiles)) full.push_back(static_cast<int>(i) + 1);
    if (full != plan->full_words) report("wheel-figures", "the grid words that use every wheel letter differ from this level's");
  }
  const std::string wheel_word = join(wheel);
  if (plan->wheel_backwards || plan->wheel_contains) {
    std::vector<std::string> back(wheel.rbegin(), wheel.rend());
    const std::string backwards = join(back);
    for (const auto& w : t.correctword) {
      if (w.empty()) continue;
      if (backwards == w) report("wheel-order", "the wheel read backwards spells the grid word " + w);
      if (plan->wheel_contains && (wheel_word.find(w) != std::string::npos || backwards.find(w) != std::string::npos) &&
          wheel_word != w && backwards != w)
        report("wheel-order", "the wheel holds the grid word " + w);
    }
  }
  if (plan->wheel_spells_word1) {
    if (wheel_word != t.correctword[0]) report("wheel-order", "the wheel in tile order must spell grid word 1");
  } else if (t.grid_word(wheel_word)) {
    report("wheel-order", "the wheel in tile order spells the grid word " + wheel_word);
  }

  // Relations between words.
  for (const WordRelation& r : plan->relations) {
    const auto& a = letters[r.a - 1];
    const auto& b = letters[r.b - 1];
    if (a.empty() || b.empty()) continue;
    bool holds = false;
    const char* what = "";
    switch (r.kind) {
      case RelationKind::Tail:
        holds = a.size() + 1 == b.size() && std::equal(a.begin(), a.end(), b.begin() + 1);
        what = "without its first letter";
        break;
      case RelationKind::Head:
        holds = a.size() < b.size() && std::equal(a.begin(), a.end(), b.begin());
        what = "cut short at the end";
        break;
      case RelationKind::End:
        holds = a.size() < b.size() && std::equal(a.begin(), a.end(), b.end() - static_cast<long>(a.size()));
        what = "cut short at the start";
        break;
      case RelationKind::Anagram:
        holds = a != b && letter_counts(a) == letter_counts(b);
        what = "in another order";
        break;
    }
    if (!holds)
      report("relation", "grid word " + std::to_string(r.a) + " must be grid word " + std::to_string(r.b) + " " + what);
  }

  // Fact lines.
  if (static_cast<int>(lines.size()) == plan->facts) {
    std::vector<std::string> glossary_lines = lines;
    if (plan->style == FactStyle::GlossaryThenDownloads) glossary_lines.resize(3);
    if (plan->style == FactStyle::GlossaryThenRemark) glossary_lines.resize(2);
    if (plan->style == FactStyle::GlossaryThenPhrase) glossary_lines.pop_back();
    if (plan->style == FactStyle::Glossary || plan->style == FactStyle::GlossaryThenDownloads ||
        plan->style == FactStyle::GlossaryThenRemark || plan->style == FactStyle::GlossaryThenPhrase)
      check_glossary(t, *plan, glossary_lines, wheel, report);
    check_special_lines(t, *plan, lines, report);
  }
  return report.out;
}

}  // namespace zelvora::levels
