// The filler: picks a wheel from a long word, then backtracks over the slots, most constrained first.
#include "levelgen/filler.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <random>

#include "levels/greek_text.hpp"

namespace zelvora::levelgen {

namespace {

using levels::LevelPlan;
using levels::RelationKind;

constexpr int kLetters = 24;
constexpr std::uint64_t kNodeBudget = 50000;   // per wheel
constexpr std::size_t kWheelBudget = 40000;    // wheels tried per level
constexpr std::size_t kFillsCompared = 40;     // fills compared before the best is kept

// A word from a later list costs more, the last list most.
int tier_penalty(std::size_t tier) { return tier == 0 ? 0 : tier == 1 ? 2 : tier == 2 ? 3 : 8; }

// A word as letter codes 0 to 23.
using Code = std::string;

// Gives nothing for text that does not decode or holds a character other than a Greek capital, so
// callers can drop such a word whole.
std::optional<Code> encode(const std::string& word) {
  auto chars = levels::decode_utf8(word);
  if (!chars) return std::nullopt;
  Code c;
  for (char32_t ch : *chars) {
    if (!levels::is_greek_capital(ch)) return std::nullopt;
    int i = static_cast<int>(ch - 0x0391);
    // U+03A2 is unassigned, between rho and sigma, so letters after it move down by one to keep
    // the codes dense: rho is 16, sigma 18 - 1 = 17, omega 24 - 1 = 23.
    if (ch > 0x03A2) --i;
    c.push_back(static_cast<char>(i));
  }
  return c;
}

std::string decode_letter(char code) {
  char32_t ch = 0x0391 + static_cast<unsigned char>(code);
  // Undoes the shift of encode. The test is >= here because the gap has not been added yet: code
  // 17 gives U+03A2 first and must become sigma, U+03A3.
  if (ch >= 0x03A2) ++ch;
  return levels::encode_utf8(ch);
}

std::string decode(const Code& c) {
  std::string s;
  for (char x : c) s += decode_letter(x);
  return s;
}

using Counts = std::array<int, kLetters>;

// The codes index the array directly, so c must come from encode, which keeps them between 0 and
// 23.
Counts counts_of(const Code& c) {
  Counts n{};
  for (char x : c) ++n[static_cast<unsigned char>(x)];
  return n;
}

// Compares counts and not just letters: a word with a letter twice needs two tiles of it.
bool fits(const Counts& word, const Counts& wheel) {
  for (int i = 0; i < kLetters; ++i)
    if (word[i] > wheel[i]) return false;
  return true;
}

// Deterministic on every platform, unlike std::shuffle.
template <class T>
void shuffle(std::vector<T>& v, std::mt19937_64& rng) {
  // Fisher-Yates from the back. The standard fixes the output of mt19937_64 but not that of its
  // distributions, hence the plain remainder.
  for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[rng() % i]);
}

// Declared ahead because Search::relation_ok calls it.
bool relation_holds(RelationKind kind, const Code& x, const Code& y);

// One shared cell seen from one of its two slots; the other slot holds the mirrored entry.
struct Crossing {
  int k;        // letter index in this slot
  int other;    // the other slot
  int other_k;  // letter index there
};

struct Search {
  const LevelPlan& plan;
  std::vector<levels::PlannedWord> slots;
  std::vector<std::vector<Crossing>> crossings;
  std::vector<std::vector<Code>> candidates;  // per slot
  std::vector<Code> chosen;
  std::vector<bool> filled;
  std::set<Code> used;
  std::uint64_t nodes = 0;
  std::uint64_t budget = kNodeBudget;
  Code key;                        // the wheel's letters
  std::function<bool()> on_fill;   // when set, called at each fill: true stops the search

  // Looks just at the relations that involve this slot and have both words placed. A relation with
  // an open end is checked later, when its second slot is filled. Relations number the slots from
  // 1.
  bool relation_ok(int slot) const {
    for (const auto& r : plan.relations) {
      const int a = r.a - 1, b = r.b - 1;
      if ((a != slot && b != slot) || !filled[a] || !filled[b]) continue;
      if (!relation_holds(r.kind, chosen[a], chosen[b])) return false;
    }
    return true;
  }

  int next_slot() const {
    int best = -1, best_score = -1;
    for (std::size_t i = 0; i < slots.size(); ++i) {
      if (filled[i]) continue;
      int score = 0;
      for (const auto& c : crossings[i]) score += filled[c.other] ? 10 : 1;
      // Crossings outweigh the candidate count, which is capped at 99 and so only separates equal
      // crossing scores. One filled and one open crossing with 12 candidates give 11 * 100 - 12 =
      // 1088; two open ones with a single candidate give 199.
      score = score * 100 - static_cast<int>(candidates[i].size() > 99 ? 99 : candidates[i].size());
      if (score > best_score) best_score = score, best = static_cast<int>(i);
    }
    return best;
  }

  bool run(int depth) {
    if (depth == static_cast<int>(slots.size())) return on_fill ? on_fill() : true;
    if (++nodes > budget) return false;
    const int s = next_slot();
    for (const Code& word : candidates[s]) {
      if (used.count(word)) continue;
      bool ok = true;
      for (const auto& c : crossings[s])
        if (filled[c.other] && chosen[c.other][c.other_k] != word[c.k]) ok = false;
      if (!ok) continue;
      chosen[s] = word;
      filled[s] = true;
      if (relation_ok(s)) {
        used.insert(word);
        if (run(depth + 1)) return true;
        used.erase(word);
      }
      filled[s] = false;
      if (nodes > budget) return false;
    }
    return false;
  }
};

// x is the word of slot a and y that of slot b, so the order matters except for anagrams. With x =
// ABC, Tail takes DABC (exactly one letter in front), Head takes ABCDE, End takes DEABC and
// Anagram takes CAB.
bool relation_holds(RelationKind kind, const Code& x, const Code& y) {
  switch (kind) {
    case RelationKind::Tail:
      return y.size() == x.size() + 1 && y.substr(1) == x;
    case RelationKind::Head:
      return y.size() > x.size() && y.substr(0, x.size()) == x;
    case RelationKind::End:
      return y.size() > x.size() && y.substr(y.size() - x.size()) == x;
    case RelationKind::Anagram:
      return x != y && counts_of(x) == counts_of(y);
  }
  return false;
}

// A wheel is worth a search only if every relation has some pair of candidates.
bool relations_possible(const LevelPlan& plan, const std::vector<std::vector<Code>>& candidates) {
  // Each relation is tested on its own, without crossings or the other relations, so passing is
  // necessary but does not promise a fill.
  for (const auto& r : plan.relations) {
    bool any = false;
    for (const Code& x : candidates[r.a - 1]) {
      for (const Code& y : candidates[r.b - 1])
        if (relation_holds(r.kind, x, y)) {
          any = true;
          break;
        }
      if (any) break;
    }
    if (!any) return false;
  }
  return true;
}

// How many chosen words hold letter twice.
int words_twice(const std::vector<Code>& words, char letter) {
  int n = 0;
  // Exactly two counts; a word with the letter three times does not.
  for (const auto& w : words) n += std::count(w.begin(), w.end(), letter) == 2 ? 1 : 0;
  return n;
}

// The doubled-letter figures of the level, given the words; fills the tile of each doubled letter.
bool doubled_ok(const LevelPlan& plan, const std::vector<Code>& words, const Counts& wheel,
                std::vector<std::pair<int, char>>& fixed_tiles) {
  std::vector<char> doubled;
  for (int i = 0; i < kLetters; ++i)
    if (wheel[i] == 2) doubled.push_back(static_cast<char>(i));
  if (plan.doubled.empty()) return true;
  if (doubled.size() != plan.doubled.size()) return false;
  // next_permutation visits every order only when it starts from the sorted one. Letters 3 and 7
  // are tried as 3, 7 and then as 7, 3 against the plan's figures.
  std::sort(doubled.begin(), doubled.end());
  do {
    bool ok = true;
    for (std::size_t i = 0; i < doubled.size() && ok; ++i) {
      const auto& d = plan.doubled[i];
      // A negative figure asks for the letter twice in all the level's words, and 0 asks for
      // nothing.
      const int want = d.words_twice < 0 ? plan.words : d.words_twice;
      if (d.words_twice != 0 && words_twice(words, doubled[i]) != want) ok = false;
    }
    if (ok) {
      fixed_tiles.clear();
      for (std::size_t i = 0; i < doubled.size(); ++i) {
        // Tile 0 leaves the letter free to stand anywhere. Otherwise both copies get an entry,
        // with tiles counted from 1.
        if (plan.doubled[i].tile_a == 0) continue;
        fixed_tiles.emplace_back(plan.doubled[i].tile_a, doubled[i]);
        fixed_tiles.emplace_back(plan.doubled[i].tile_b, doubled[i]);
      }
      return true;
    }
  } while (std::next_permutation(doubled.begin(), doubled.end()));
  return false;
}

}  // namespace

namespace {

// What every wheel of a level shares: the layout's crossings, the word lists and the wheels to try.
struct Prepared {
  Search search;
  std::vector<std::vector<Code>> lists;
  std::map<int, std::vector<Code>> fixed_slots;
  std::vector<Code> keys;
  std::map<Code, std::size_t> tier_of;
};

Prepared prepare(const LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers, const Overrides& overrides,
                 std::mt19937_64& rng) {
  Prepared p{Search{plan, plan.planned_words(), {}, {}, {}, {}, {}, 0}, {}, {}, {}, {}};
  Search& search = p.search;
  const int n = static_cast<int>(search.slots.size());
  search.crossings.resize(n);
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      if (i == j) continue;
      const auto& a = search.slots[i];
      const auto& b = search.slots[j];
      for (int ka = 0; ka < a.length; ++ka)
        for (int kb = 0; kb < b.length; ++kb) {
          const int ca = a.first_cell + ka * (a.across ? 1 : plan.gridwidth);
          const int cb = b.first_cell + kb * (b.across ? 1 : plan.gridwidth);
          if (ca == cb) search.crossings[i].push_back({ka, j, kb});
        }
    }

  // The words of each list, the allowed ones with the first.
  auto& lists = p.lists;
  lists.resize(std::max<std::size_t>(1, tiers.size()));
  std::set<Code> seen;
  auto add = [&](const std::string& w, std::vector<Code>& into) {
    if (overrides.deny.count(w)) return;
    auto c = encode(w);
    if (c && c->size() >= 3 && c->size() <= 7 && seen.insert(*c).second) into.push_back(*c);
  };
  for (const auto& w : overrides.allow) add(w, lists[0]);
  for (std::size_t i = 0; i < tiers.size(); ++i)
    for (const auto& w : tiers[i]) add(w, lists[i]);
  if (auto it = overrides.slots.find(plan.level); it != overrides.slots.end())
    for (const auto& [slot, list] : it->second)
      for (const auto& w : list)
        if (auto c = encode(w)) p.fixed_slots[slot - 1].push_back(*c);

  // Wheels: every long word, or the words fixed for a long slot.
  int long_slot = -1;
  for (int i = 0; i < n; ++i)
    if (search.slots[i].length == plan.wheel && long_slot < 0) long_slot = i;
  if (p.fixed_slots.count(long_slot)) {
    p.keys = p.fixed_slots[long_slot];
  } else {
    for (const auto& list : lists) {
      std::vector<Code> some;
      for (const auto& w : list)
        if (static_cast<int>(w.size()) == plan.wheel) some.push_back(w);
      shuffle(some, rng);
      p.keys.insert(p.keys.end(), some.begin(), some.end());
    }
  }
  for (std::size_t i = 0; i < lists.size(); ++i)
    for (const auto& w : lists[i]) p.tier_of.emplace(w, i);
  return p;
}

// Each slot's candidates on this wheel; false when the wheel cannot be a fill's.
bool set_candidates(Prepared& p, const Code& key, std::mt19937_64& rng) {
  Search& search = p.search;
  const LevelPlan& plan = search.plan;
  const int n = static_cast<int>(search.slots.size());
  const Counts wheel = counts_of(key);
  int distinct = 0;
  for (int c : wheel) distinct += c > 0 ? 1 : 0;
  if (distinct != plan.distinct_letters) return false;
  // Every word of levels whose doubled letter all words hold twice.
  const bool every_twice = !plan.doubled.empty() && plan.doubled[0].words_twice < 0;
  char twice_letter = 0;
  for (int i = 0; i < kLetters; ++i)
    if (wheel[i] == 2) twice_letter = static_cast<char>(i);
  search.candidates.assign(n, {});
  for (int i = 0; i < n; ++i) {
    auto take = [&](const std::vector<Code>& source) {
      std::vector<Code> picked;
      for (const Code& w : source) {
        if (static_cast<int>(w.size()) != search.slots[i].length || !fits(counts_of(w), wheel)) continue;
        if (every_twice && std::count(w.begin(), w.end(), twice_letter) != 2) continue;
        picked.push_back(w);
      }
      return picked;
    };
    if (p.fixed_slots.count(i)) {
      search.candidates[i] = take(p.fixed_slots[i]);
      continue;
    }
    for (const auto& list : p.lists) {
      auto some = take(list);
      shuffle(some, rng);
      search.candidates[i].insert(search.candidates[i].end(), some.begin(), some.end());
    }
  }
  if (std::any_of(search.candidates.begin(), search.candidates.end(), [](const auto& c) { return c.empty(); }))
    return false;
  if (!relations_possible(plan, search.candidates)) return false;
  search.chosen.assign(n, {});
  search.filled.assign(n, false);
  search.used.clear();
  search.nodes = 0;
  return true;
}

// Tile order: the doubled letters on their tiles, the rest shuffled until the wheel spells no grid word.
// Empty when no order was found.
std::vector<std::string> order_tiles(const LevelPlan& plan, const Overrides& overrides, const Code& key,
                                     const std::vector<Code>& chosen,
                                     const std::vector<std::pair<int, char>>& fixed_tiles, std::mt19937_64& rng,
                                     bool& bad_override) {
  std::set<std::string> grid;
  for (const auto& w : chosen) grid.insert(decode(w));
  std::vector<std::string> tiles;
  if (auto it = overrides.wheels.find(plan.level); it != overrides.wheels.end()) {
    auto c = encode(it->second);
    if (!c || counts_of(*c) != counts_of(key)) {
      bad_override = true;
      return {};
    }
    for (char x : *c) tiles.push_back(decode_letter(x));
    return tiles;
  }
  if (plan.wheel_spells_word1) {
    for (char x : chosen[0]) tiles.push_back(decode_letter(x));
    return tiles;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    Code rest = key;
    std::vector<char> slot_letter(plan.wheel, -1);
    for (const auto& [tile, letter] : fixed_tiles) {
      slot_letter[tile - 1] = letter;
      rest.erase(rest.find(letter), 1);
    }
    std::vector<char> free(rest.begin(), rest.end());
    shuffle(free, rng);
    std::size_t f = 0;
    std::string spelled;
    tiles.clear();
    for (int t = 0; t < plan.wheel; ++t) {
      char letter = slot_letter[t] >= 0 ? slot_letter[t] : free[f++];
      tiles.push_back(decode_letter(letter));
      spelled += tiles.back();
    }
    // Doubled letters stand only on their own tiles.
    bool ok = !grid.count(spelled);
    for (const auto& d : plan.doubled)
      if (d.tile_a > 0)
        for (int t = 0; t < plan.wheel; ++t)
          if (t + 1 != d.tile_a && t + 1 != d.tile_b && tiles[t] == tiles[d.tile_a - 1]) ok = false;
    if (ok) return tiles;
  }
  return {};
}

std::optional<FilledLevel> fill_pass(const LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers,
                                     const Overrides& overrides, std::uint64_t seed) {
  std::mt19937_64 rng(seed * 1000003u + static_cast<std::uint64_t>(plan.level));
  Prepared p = prepare(plan, tiers, overrides, rng);
  Search& search = p.search;
  FilledLevel out;
  std::optional<FilledLevel> best;
  int best_score = 0;
  std::size_t found = 0;
  for (const Code& key : p.keys) {
    if (++out.tries > kWheelBudget) break;
    if (!set_candidates(p, key, rng)) continue;
    if (!search.run(0)) continue;
    std::vector<std::pair<int, char>> fixed_tiles;
    if (!doubled_ok(plan, search.chosen, counts_of(key), fixed_tiles)) continue;
    bool bad_override = false;
    auto tiles = order_tiles(plan, overrides, key, search.chosen, fixed_tiles, rng, bad_override);
    if (bad_override) return std::nullopt;
    if (tiles.empty()) continue;
    // Keep the fill whose words come most from the preferred lists.
    int score = 0;
    for (const auto& w : search.chosen) score += p.tier_of.count(w) ? tier_penalty(p.tier_of.at(w)) : 0;
    if (!best || score < best_score) {
      best_score = score;
      best = FilledLevel{};
      for (const auto& w : search.chosen) best->words.push_back(decode(w));
      best->wheel = tiles;
      best->tries = out.tries;
    }
    if (++found >= kFillsCompared || best_score == 0) break;
  }
  return best;
}

}  // namespace

std::vector<std::string> tile_order(const levels::LevelPlan& plan, const Overrides& overrides, const std::string& key,
                                    const std::vector<std::string>& words, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  auto k = encode(key);
  std::vector<Code> chosen;
  for (const auto& w : words)
    if (auto c = encode(w)) chosen.push_back(*c);
  if (!k || chosen.size() != words.size()) return {};
  std::vector<std::pair<int, char>> fixed_tiles;
  if (!doubled_ok(plan, chosen, counts_of(*k), fixed_tiles)) return {};
  bool bad_override = false;
  return order_tiles(plan, overrides, *k, chosen, fixed_tiles, rng, bad_override);
}

SearchFigures every_fill(const levels::LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers,
                         const Overrides& overrides, std::uint64_t node_budget,
                         const std::function<bool(const FilledLevel&)>& visit) {
  std::mt19937_64 rng(static_cast<std::uint64_t>(plan.level));
  Prepared p = prepare(plan, tiers, overrides, rng);
  Search& search = p.search;
  SearchFigures figures;
  figures.wheels = p.keys.size();
  std::set<Code> wheels_seen;
  bool stop = false;
  search.on_fill = [&] {
    ++figures.fills;
    std::vector<std::pair<int, char>> fixed_tiles;
    const Code& key = search.key;
    if (!doubled_ok(plan, search.chosen, counts_of(key), fixed_tiles)) return false;
    bool bad_override = false;
    auto tiles = order_tiles(plan, overrides, key, search.chosen, fixed_tiles, rng, bad_override);
    if (tiles.empty()) return false;
    FilledLevel f;
    for (const auto& w : search.chosen) f.words.push_back(decode(w));
    f.wheel = tiles;
    ++figures.visited;
    stop = visit(f);
    return stop;
  };
  search.budget = node_budget;
  for (const Code& key : p.keys) {
    // Anagrams give the same wheel.
    Code sorted = key;
    std::sort(sorted.begin(), sorted.end());
    if (!wheels_seen.insert(sorted).second) continue;
    search.key = key;
    if (!set_candidates(p, key, rng)) continue;
    ++figures.searched;
    search.run(0);
    if (search.nodes > search.budget) ++figures.cut;
    if (stop) break;
  }
  return figures;
}

// The same plan, lists, overrides and seed give the same fill. Words come back in slot order and
// the wheel in tile order; nothing comes back when no wheel led to a fill.
std::optional<FilledLevel> fill_level(const LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers,
                                      const Overrides& overrides, std::uint64_t seed) {
  return fill_pass(plan, tiers, overrides, seed);
}

}  // namespace zelvora::levelgen
