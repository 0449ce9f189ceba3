// What a player must be able to read and tell apart, beyond the format: grid bounds, cells clear of the board's
// furniture, no two forms of one word in a level; and the words a level's glossary explains.
#include "levels/level_check.hpp"

#include "levels/board_furniture.hpp"
#include "levels/check_support.hpp"
#include "levels/greek_text.hpp"
#include "levels/grid_layout.hpp"
#include "levels/kept_findings.hpp"
#include "levels/level_plans.hpp"
#include "levels/plan_lines.hpp"
#include "levels/word_forms.hpp"

namespace zelvora::levels {

using detail::Reporter;

std::vector<Violation> check_content(const LevelTable& t, ModuleId id) {
  Reporter report{module_name(id).value_or("?"), {}};
  const GridShape shape = grid_shape(id.category, id.level);
  std::set<int> cells;
  for (int w = 1; w <= kWordSlots; ++w)
    for (int k = 1; k <= 8; ++k)
      if (t.position(w, k) > 0) cells.insert(t.position(w, k));

  // Every level keeps to the rows and columns that levels use on its grid.
  const GridBounds bounds = grid_bounds(shape);
  for (int cell : cells)
    if (cell <= shape.cells && !within_bounds(cell, shape))
      report("grid-bounds", "cell " + std::to_string(cell) + " (row " + std::to_string(cell_row(cell, shape.gridwidth)) +
                                ", column " + std::to_string(cell_column(cell, shape.gridwidth)) +
                                ") lies past cell " + std::to_string(bounds.top_cell) + ", row " +
                                std::to_string(bounds.last_row) + " or column " + std::to_string(bounds.last_column));

  // Every level's cells leave the board's buttons, its label and category 6's fact lines free; the cells that a
  // hand-laid level cannot move stand among its kept findings.
  for (int cell : cells)
      for (const auto& what : furniture_under_cell(t, id, cell))
        report("furniture", "cell " + std::to_string(cell) + " lies on the " + what);

  // Two forms of one word.
  const auto grid_words = t.words();
  for (std::size_t a = 0; a < grid_words.size(); ++a)
    for (std::size_t b = a + 1; b < grid_words.size(); ++b)
      if (two_forms_of_one_word(grid_words[a], grid_words[b]))
        report("two-forms", grid_words[a] + " and " + grid_words[b] + " are two forms of one word");

  return report.out;
}

std::set<std::string> glossed_words(const LevelTable& t) {
  std::set<std::string> out;
  for (const auto& f : t.fact) {
    std::string hw, kind;
    std::vector<std::string> group;
    if (detail::is_headword_line(f, hw, kind)) group = {hw};
    else if (!detail::is_group_line(f, group)) continue;
    for (const auto& h : group)
      if (auto chars = decode_utf8(h)) out.insert(encode_utf8(to_grid_form(*chars)));
  }
  return out;
}

}  // namespace zelvora::levels
