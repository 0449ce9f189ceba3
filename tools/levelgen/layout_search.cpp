// The layout search: the wheel's longest word first, then each slot's word placed across one already laid, the
// longest first, every cell clear of the board's furniture and within the level's rows and columns.
#include "levelgen/layout_search.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "levelgen/layout.hpp"
#include "levels/board_furniture.hpp"
#include "levels/greek_text.hpp"
#include "levels/level_table.hpp"
#include "levels/module_name.hpp"

namespace zelvora::levelgen {

namespace {

using levels::LevelPlan;
using Letters = std::vector<std::string>;

struct Word {
  std::string text;
  Letters letters;
  std::u32string code;  // as the board holds letters
};

std::map<std::string, int> counts_of(const Letters& l) {
  std::map<std::string, int> n;
  for (const auto& x : l) ++n[x];
  return n;
}

bool fits(const std::map<std::string, int>& word, const std::map<std::string, int>& wheel) {
  for (const auto& [letter, n] : word) {
    auto it = wheel.find(letter);
    if (it == wheel.end() || it->second < n) return false;
  }
  return true;
}

struct Placed {
  int first = 0;  // 0-based cell
  bool across = true;
  const Word* word = nullptr;
};

struct Layouter {
  const LevelPlan& plan;
  std::vector<int> lengths;               // per slot
  std::vector<int> order;                 // slots in the order they are laid
  std::vector<std::vector<const Word*>> candidates;  // per slot
  std::vector<bool> blocked;              // cells on the furniture
  int width = 20, cells = 300;
  Board board;                            // rows and columns of the level's grid, 0-based
  std::vector<Placed> placed;             // per slot
  std::set<const Word*> used;
  int across = 0, down = 0, crossings = 0;
  std::uint64_t nodes = 0, budget = 0;
  std::size_t found = 0, per_wheel = 0;
  std::function<bool(const std::vector<Placed>&)> on_layout;
  bool stop = false;

  int row(int c) const { return c / width; }
  int col(int c) const { return c % width; }
  bool inside(int c) const {
    const auto& e = plan.extent;
    return c >= 0 && c < cells && row(c) + 1 >= e.rows_min && row(c) + 1 <= e.rows_max && col(c) + 1 >= e.cols_min &&
           col(c) + 1 <= e.cols_max && !blocked[c] && (plan.highest_cell <= 0 || c + 1 <= plan.highest_cell);
  }

  // Whether the word fits at first in that direction, and how many cells it would cross.
  bool can_place(const Word& w, int first, bool dir_across, int& crossed) const {
    const int step = dir_across ? 1 : width;
    const int n = static_cast<int>(w.code.size());
    if (dir_across && row(first) != row(first + n - 1)) return false;
    for (int k = 0; k < n; ++k)
      if (!inside(first + k * step)) return false;
    crossed = board.crossings(w.code, row(first), col(first), dir_across);
    return crossed >= 0;
  }

  void place(int slot, const Word& w, int first, bool dir_across, int crossed) {
    board.place(w.code, row(first), col(first), dir_across);
    placed[slot] = {first, dir_across, &w};
    (dir_across ? across : down) += 1;
    crossings += crossed;
    used.insert(&w);
  }

  void lift(int slot, int crossed) {
    const Placed p = placed[slot];
    board.lift(p.word->code, row(p.first), col(p.first), p.across);
    (p.across ? across : down) -= 1;
    crossings -= crossed;
    used.erase(p.word);
    placed[slot] = {};
  }

  bool finished() const {
    if (crossings < plan.crossings_min || across < plan.across_min || down < plan.down_min) return false;
    int top = 0;
    for (const auto& [pos, cell] : board.cells()) top = std::max(top, pos.first * width + pos.second + 1);
    const auto& e = plan.extent;
    if (plan.extent_exact && (board.rmin() + 1 != e.rows_min || board.rmin() + board.rows() != e.rows_max ||
                              board.cmin() + 1 != e.cols_min || board.cmin() + board.cols() != e.cols_max))
      return false;
    if (plan.reaches_highest_cell && top != plan.highest_cell) return false;
    if (plan.own_cell)
      for (const Placed& p : placed) {
        bool own = false;
        for (std::size_t k = 0; k < p.word->code.size() && !own; ++k) {
          const auto* cell = board.at(row(p.first) + (p.across ? 0 : static_cast<int>(k)),
                                      col(p.first) + (p.across ? static_cast<int>(k) : 0));
          own = !(cell->across && cell->down);
        }
        if (!own) return false;
      }
    return true;
  }

  void run(std::size_t depth) {
    if (stop || nodes > budget || found >= per_wheel) return;
    ++nodes;
    if (depth == order.size()) {
      if (finished()) stop = on_layout(placed);
      return;
    }
    const int slot = order[depth];
    for (const Word* w : candidates[slot]) {
      if (used.count(w)) continue;
      std::set<std::pair<int, bool>> starts;
      if (depth == 0) {
        for (int c = 0; c < cells; ++c) starts.insert({c, true}), starts.insert({c, false});
      } else {
        // Across a word laid before: the cells that only one word holds.
        for (const auto& [pos, cell] : board.cells()) {
          if (cell.across && cell.down) continue;
          const bool dir_across = !cell.across;
          const int c = pos.first * width + pos.second, step = dir_across ? 1 : width;
          for (std::size_t k = 0; k < w->code.size(); ++k)
            if (w->code[k] == cell.letter) starts.insert({c - static_cast<int>(k) * step, dir_across});
        }
      }
      for (const auto& [first, dir_across] : starts) {
        if ((dir_across ? across + 1 > plan.across_max : down + 1 > plan.down_max)) continue;
        int crossed = 0;
        if (!can_place(*w, first, dir_across, crossed)) continue;
        if (depth > 0 && crossed == 0) continue;
        if (crossings + crossed > plan.crossings_max) continue;
        place(slot, *w, first, dir_across, crossed);
        run(depth + 1);
        lift(slot, crossed);
        if (stop || nodes > budget || found >= per_wheel) return;
      }
    }
  }
};

}  // namespace

SearchFigures every_laid_fill(const LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers,
                              const Overrides& overrides, std::uint64_t node_budget, std::size_t per_wheel,
                              std::size_t orders, const std::function<Taken(const LaidLevel&)>& visit) {
  Rng rng(static_cast<std::uint64_t>(plan.level) * 7919u);
  Layouter lay{plan, {}, {}, {}, {}, plan.gridwidth, plan.cells, {}, {}, {}, 0, 0, 0, 0, node_budget, 0, per_wheel,
               {}, false};
  for (const auto& w : plan.planned_words()) lay.lengths.push_back(w.length);
  const int n = static_cast<int>(lay.lengths.size());
  // Orders of laying the slots: a layout is found only if each slot crosses one laid before it.
  std::vector<std::vector<int>> slot_orders(1, std::vector<int>(n));
  for (int i = 0; i < n; ++i) slot_orders[0][i] = i;
  std::stable_sort(slot_orders[0].begin() + 1, slot_orders[0].end(),
                   [&](int a, int b) { return lay.lengths[a] > lay.lengths[b]; });
  while (slot_orders.size() < std::max<std::size_t>(1, orders)) {
    auto o = slot_orders[0];
    for (std::size_t i = o.size(); i > 2; --i) std::swap(o[i - 1], o[1 + rng.below(i - 1)]);
    slot_orders.push_back(o);
  }

  // The cells the board's furniture leaves free, for this level's cell size and offsets.
  levels::LevelTable probe;
  probe.sizeofbox = plan.sizeofbox;
  probe.sizeofletter = plan.sizeofletter;
  probe.moveleftrigh = plan.moveleftrigh;
  probe.moveupdown = plan.moveupdown;
  lay.blocked.assign(plan.cells, false);
  for (int c = 0; c < plan.cells; ++c)
    lay.blocked[c] = !levels::furniture_under_cell(probe, {1, plan.level}, c + 1).empty();

  // The words, each list shuffled, the earlier lists first.
  std::vector<Word> words;
  std::set<std::string> seen;
  for (const auto& tier : tiers) {
    std::vector<Word> some;
    for (const auto& t : tier) {
      if (overrides.deny.count(t) || !seen.insert(t).second) continue;
      auto l = levels::split_capitals(t);
      auto code = levels::decode_utf8(t);
      if (l && code && l->size() >= 3 && static_cast<int>(l->size()) <= plan.wheel) some.push_back({t, *l, *code});
    }
    rng.shuffle(some);
    words.insert(words.end(), some.begin(), some.end());
  }

  std::map<int, std::vector<std::string>> pinned;
  if (auto it = overrides.slots.find(plan.level); it != overrides.slots.end()) pinned = it->second;
  // Pinned words stand beside the lists' words.
  for (const auto& [slot, list] : pinned)
    for (const auto& t : list) {
      auto l = levels::split_capitals(t);
      auto code = levels::decode_utf8(t);
      if (l && code && seen.insert(t).second) words.push_back({t, *l, *code});
    }

  SearchFigures figures;
  std::set<std::string> wheels_seen;
  const bool every_twice = !plan.doubled.empty() && plan.doubled[0].words_twice < 0;
  for (const Word& key : words) {
    if (static_cast<int>(key.letters.size()) != plan.wheel) continue;
    ++figures.wheels;
    Letters sorted = key.letters;
    std::sort(sorted.begin(), sorted.end());
    std::string sorted_text;
    for (const auto& x : sorted) sorted_text += x;
    if (!wheels_seen.insert(sorted_text).second) continue;
    const auto wheel = counts_of(key.letters);
    if (static_cast<int>(wheel.size()) != plan.distinct_letters) continue;
    std::string twice;
    for (const auto& [letter, c] : wheel)
      if (c == 2) twice = letter;
    lay.candidates.assign(n, {});
    for (const Word& w : words) {
      if (!fits(counts_of(w.letters), wheel)) continue;
      if (every_twice && std::count(w.letters.begin(), w.letters.end(), twice) != 2) continue;
      for (int s = 0; s < n; ++s) {
        if (static_cast<int>(w.letters.size()) != lay.lengths[s]) continue;
        // Slots whose words the overrides fix take only those.
        auto fixed = pinned.find(s + 1);
        if (fixed != pinned.end() &&
            std::find(fixed->second.begin(), fixed->second.end(), w.text) == fixed->second.end())
          continue;
        lay.candidates[s].push_back(&w);
      }
    }
    if (std::any_of(lay.candidates.begin(), lay.candidates.end(), [](const auto& c) { return c.empty(); })) continue;
    ++figures.searched;
    lay.board = {};
    lay.placed.assign(n, {});
    lay.used.clear();
    lay.across = lay.down = lay.crossings = 0;
    bool stop = false;
    std::set<std::string> sets_seen;
    lay.on_layout = [&](const std::vector<Placed>& placed) {
      // One layout for each set of words: the search is after other words, not other places for them.
      std::vector<std::string> set;
      for (const Placed& p : placed) set.push_back(p.word->text);
      std::sort(set.begin(), set.end());
      std::string set_text;
      for (const auto& w : set) set_text += w + " ";
      if (sets_seen.count(set_text)) return false;
      ++figures.fills;
      LaidLevel out;
      std::vector<std::string> grid;
      for (std::size_t s = 0; s < placed.size(); ++s) {
        const Placed& p = placed[s];
        if (s) out.layout += ' ';
        out.layout +=
            std::to_string(p.word->code.size()) + ":" + std::to_string(p.first + 1) + (p.across ? "a" : "d");
        grid.push_back(p.word->text);
      }
      out.fill.words = grid;
      out.fill.wheel = tile_order(plan, overrides, key.text, grid, rng.next());
      if (out.fill.wheel.empty()) return false;
      ++figures.visited;
      const Taken taken = visit(out);
      if (taken != Taken::TryAgain) {
        sets_seen.insert(set_text);
        ++lay.found;
      }
      stop = taken == Taken::Stop;
      return stop;
    };
    for (const auto& o : slot_orders) {
      lay.order = o;
      lay.nodes = 0;
      lay.found = 0;
      lay.stop = false;
      lay.run(0);
      if (lay.nodes > lay.budget) ++figures.cut;
      if (stop) break;
    }
    if (stop) break;
  }
  return figures;
}

}  // namespace zelvora::levelgen
