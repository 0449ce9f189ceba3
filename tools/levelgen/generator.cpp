// The level generator: choose the words, lay them out, size the grid, add the fact lines, validate.
#include "levelgen/generator.hpp"

#include <algorithm>
#include <tuple>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "levelgen/curve.hpp"
#include "levelgen/layout.hpp"
#include "levels/greek_text.hpp"
#include "levels/level_check.hpp"
#include "levels/level_plans.hpp"
#include "levels/repetition_check.hpp"
#include "levels/word_forms.hpp"

namespace zelvora::levelgen {

namespace {

using levels::LevelTable;
using levels::ModuleId;

// Fact lines of every level: at least two, at most five, none longer than the board's line.
constexpr int kFewestFacts = 2, kMaxFactChars = 30;
// Glossary entries a made level of category 1 shows: each headword glosses once in the category, and the entries
// that no hand-laid level shows are barely enough for one a level.
constexpr std::size_t kGlossedPerLevel = 1;
// Category 6 shows exactly three fact lines.
constexpr int kKnowledgeCategory = 6, kKnowledgeFacts = 3;
// A layout places about two words in three of a wheel's pool: a pool must hold this many times the letters.
constexpr double kPoolReach = 1.0;
// Wheels tried per pass before the next pass relaxes a preference.
constexpr int kWheelsPerPass = 4000;
// Layout attempts per wheel; the best is kept.
constexpr int kGeneralAttempts = 24, kBankAttempts = 16;
// Where a level gives the repetition figures up, how many letters each level a word already stands in counts
// against it in the order of candidates.
constexpr double kRepeatWeight = 1.5;
// How many letters a word's rarity counts against it in the order of candidates (tiers 1 to 3).
constexpr double kTierWeight[] = {0, 0, 1.5, 10};

std::uint64_t mix(std::uint64_t a, std::uint64_t b) {
  Rng r(a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL));
  return r.next();
}

// Two forms of one word, such as a noun and its accusative, do not share a level: the player would take the
// second for the first.
bool alike(const std::u32string& a, const std::u32string& b) { return levels::two_forms_of_one_word(a, b); }

constexpr int kRare = 3;
constexpr int kMostTiles = 8;  // the tier of words outside the commonness list and the glossary

std::string counts_key(const LetterCounts& c) { return std::string(c.begin(), c.end()); }

std::optional<nlohmann::json> read_json(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    errors.push_back(file.string() + ": cannot be read");
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto j = nlohmann::json::parse(text.str(), nullptr, false);
  if (j.is_discarded() || !j.is_array()) {
    errors.push_back(file.string() + ": not a JSON array");
    return std::nullopt;
  }
  return j;
}

std::vector<std::string> string_list(const nlohmann::json& j) {
  std::vector<std::string> out;
  if (j.is_array())
    for (const auto& s : j)
      if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

std::string text_of(const nlohmann::json& e, const char* key) {
  return e.contains(key) && e[key].is_string() ? e[key].get<std::string>() : std::string();
}

std::string utf8_of(const std::u32string& s) { return levels::encode_utf8(s); }

std::vector<std::string> fact_problems(const std::vector<std::string>& facts, int category) {
  std::vector<std::string> out;
  const int n = static_cast<int>(facts.size());
  if (category == kKnowledgeCategory ? n != kKnowledgeFacts : (n < kFewestFacts || n > levels::kFactLines))
    out.push_back(std::to_string(n) + " fact lines");
  for (const auto& f : facts)
    if (f.empty() || static_cast<int>(levels::char_count(f)) > kMaxFactChars)
      out.push_back("fact line \"" + f + "\" is empty or longer than " + std::to_string(kMaxFactChars));
  return out;
}

}  // namespace

std::vector<BankEntry> read_bank(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::vector<BankEntry> out;
  auto j = read_json(file, errors);
  if (!j) return out;
  for (const auto& e : *j) {
    if (!e.is_object()) continue;
    out.push_back({text_of(e, "answer"), text_of(e, "title"), text_of(e, "question"),
                   e.contains("facts") ? string_list(e["facts"]) : std::vector<std::string>{}});
  }
  return out;
}

std::vector<GlossaryEntry> read_glossary(const std::filesystem::path& file, std::vector<std::string>& errors) {
  std::vector<GlossaryEntry> out;
  auto j = read_json(file, errors);
  if (!j) return out;
  for (const auto& e : *j) {
    if (!e.is_object()) continue;
    GlossaryEntry g{text_of(e, "word"), text_of(e, "headword"), text_of(e, "kind"),
                    e.contains("lines") ? string_list(e["lines"]) : std::vector<std::string>{}};
    if (g.word.empty() || g.headword.empty() || g.kind.empty() || g.lines.empty()) {
      errors.push_back(file.string() + ": glossary entry \"" + g.word + "\" is incomplete");
      continue;
    }
    out.push_back(std::move(g));
  }
  return out;
}

std::string headword_line(const GlossaryEntry& e) { return e.headword + ": (" + e.kind + ")"; }

Generator::Generator(const Lexicon& lexicon, std::vector<GlossaryEntry> glossary, std::uint64_t seed,
                     std::vector<levels::NumberedTable> hand_laid)
    : lexicon_(lexicon), glossary_(std::move(glossary)), seed_(seed), hand_laid_(std::move(hand_laid)) {
  for (const auto& [id, t] : hand_laid_) {
    for (const auto& w : t.words())
      if (const Word* word = lexicon_.find(w); !word || word->tier == kRare) rare_used_.insert(w);
    placed(id, t);
  }
  base_ = curve_base(hand_laid_);
  for (std::size_t i = 0; i < glossary_.size(); ++i) {
    const auto& g = glossary_[i];
    std::vector<std::string> lines{headword_line(g)};
    lines.insert(lines.end(), g.lines.begin(), g.lines.end());
    if (lexicon_.denied(g.word) || !fact_problems(lines, 1).empty()) continue;
    glossary_index_.emplace(g.word, i);
  }
}

bool Generator::may_stand(ModuleId id, const Word& w) const {
  if (repeats_given_ > 1) return true;
  auto category = placed_.find(id.category);
  if (category == placed_.end()) return true;
  auto it = category->second.find(w.utf8);
  if (it == category->second.end()) return true;
  const auto& where = it->second;
  const int most = id.category == 1 ? levels::kMostLevelsOfAGeneralWord : levels::kMostLevelsOfAThemedWord;
  if (repeats_given_ == 0 && static_cast<int>(where.size()) >= most) return false;
  if (w.length < levels::kLongWord) return true;
  return std::none_of(where.begin(), where.end(),
                      [&](int level) { return std::abs(level - id.level) <= levels::kLongWordDistance; });
}

double Generator::repeats_of(ModuleId id, const Word& w) const {
  if (repeats_given_ == 0) return 0;
  auto category = placed_.find(id.category);
  if (category == placed_.end()) return 0;
  auto it = category->second.find(w.utf8);
  return it == category->second.end() ? 0 : static_cast<double>(it->second.size());
}

void Generator::placed(ModuleId id, const LevelTable& t) {
  for (const auto& w : t.words()) placed_[id.category][w].push_back(id.level);
  if (id.category != 1) return;
  for (const auto& f : t.fact)
    if (auto colon = f.find(": ("); colon != std::string::npos && !f.empty() && f.back() == ')')
      headwords_used_.insert(f.substr(0, colon));
}

std::optional<Generator::Built> Generator::build(ModuleId id, const std::u32string& key,
                                                 const std::vector<const Word*>& pool, const Word* forced,
                                                 int attempts, std::uint64_t salt) {
  if (forced && alike(key, forced->text)) return std::nullopt;
  const LevelShape shape = level_shape(id.category, id.level, static_cast<int>(key.size()), base_);
  std::optional<Built> best;
  for (int a = 0; a < attempts; ++a) {
    Rng rng(mix(mix(seed_, static_cast<std::uint64_t>(id.category) * 1000 + id.level), salt * 64 + a));
    // Long words before short, a known word only before a common one a letter and a half shorter, rare words
    // last; later attempts blur the lengths a little.
    std::vector<std::pair<double, const Word*>> order;
    for (const Word* w : pool) {
      if (w == forced || w->text == key || !may_stand(id, *w)) continue;
      const double blur = a == 0 ? rng.unit() * 0.01 : rng.unit() * 1.5;
      order.emplace_back(kTierWeight[w->tier] - w->length - blur + kRepeatWeight * repeats_of(id, *w), w);
    }
    std::sort(order.begin(), order.end(), [](const auto& x, const auto& y) {
      return x.first != y.first ? x.first < y.first : x.second->utf8 < y.second->utf8;
    });
    std::vector<std::u32string> texts{key};
    if (forced) texts.push_back(forced->text);
    for (const auto& [k, w] : order)
      if (std::none_of(texts.begin(), texts.end(), [&](const std::u32string& t) { return alike(t, w->text); }))
        texts.push_back(w->text);

    const Layout layout = lay_out(texts, static_cast<std::size_t>(shape.words), shape.limits, rng);
    const int placed = static_cast<int>(layout.words.size());
    if (placed < shape.fewest) continue;
    if (forced && std::none_of(layout.words.begin(), layout.words.end(),
                               [](const PlacedWord& p) { return p.candidate == 1; }))
      continue;
    const int letters = layout.letters;
    if (letters < shape.limits.min_letters) continue;
    const auto fit = fit_to_screen(layout, shape.grid, shape.limits);
    if (!fit) continue;
    // Most words, then most letters, then the largest cells.
    if (best && std::tuple(placed, letters, fit->sizeofbox) <= std::tuple(best->placed, best->letters, best->box))
      continue;

    // Word 1 is the key word; the others follow longest first, in the order they were laid.
    std::vector<PlacedWord> words = layout.words;
    std::stable_sort(words.begin() + 1, words.end(), [&](const PlacedWord& x, const PlacedWord& y) {
      return texts[x.candidate].size() > texts[y.candidate].size();
    });
    LevelTable t;
    const bool eighth = key.size() == 8;
    if (eighth)
      for (int w = 0; w < levels::kWordSlots; ++w) {
        t.hidenletters8[w] = "";
        t.positionletters8[w] = 0;
      }
    int shortest = 99;
    for (std::size_t w = 0; w < words.size(); ++w) {
      const PlacedWord& p = words[w];
      const std::u32string& text = texts[p.candidate];
      t.correctword[w] = utf8_of(text);
      shortest = std::min(shortest, static_cast<int>(text.size()));
      for (std::size_t k = 0; k < text.size(); ++k) {
        const int row = fit->row0 + p.row + (p.across ? 0 : static_cast<int>(k));
        const int col = fit->col0 + p.col + (p.across ? static_cast<int>(k) : 0);
        const int cell = 1 + row * shape.grid.gridwidth + col;
        if (k < static_cast<std::size_t>(levels::kLetterFields)) {
          t.hidenletters[w][k] = levels::encode_utf8(text[k]);
          t.positionletters[w][k] = cell;
        } else {
          t.hidenletters8[w] = levels::encode_utf8(text[k]);
          t.positionletters8[w] = cell;
        }
      }
    }
    // The wheel: the key word's letters in an order that spells no grid word either way.
    std::u32string wheel = key;
    for (int tries = 0; tries < 200; ++tries) {
      rng.shuffle(wheel);
      std::u32string back(wheel.rbegin(), wheel.rend());
      if (!t.grid_word(utf8_of(wheel)) && !t.grid_word(utf8_of(back))) break;
    }
    for (std::size_t k = 0; k < wheel.size(); ++k) {
      if (k < static_cast<std::size_t>(levels::kWheelFields))
        t.boxletter[k] = levels::encode_utf8(wheel[k]);
      else
        t.boxletter08 = levels::encode_utf8(wheel[k]);
    }
    t.wantedwordsnumber = placed;
    t.maxlength = static_cast<int>(key.size());
    t.minlength = std::clamp(shortest, 3, 6);
    t.sizeofbox = fit->sizeofbox;
    t.sizeofletter = fit->sizeofbox - 5;
    t.moveleftrigh = fit->moveleftrigh;
    t.moveupdown = fit->moveupdown;
    if (!levels::check_table(t, id).empty()) continue;
    best = Built{std::move(t), placed, letters, fit->sizeofbox};
  }
  return best;
}

CategoryResult Generator::general() {
  CategoryResult result;
  result.category = 1;
  // The wheel words: common words of each wheel size, those that spell the fewest others first (the later, larger
  // levels need the others), in an order drawn from the seed among equals.
  std::map<int, std::vector<const Word*>> wheels;
  std::map<const Word*, std::vector<const Word*>> pools;  // every known word each wheel spells
  for (const Word& w : lexicon_.words())
    if (w.tier == 1 && w.length >= 3 && w.length <= 8) {
      wheels[w.length].push_back(&w);
      pools.emplace(&w, lexicon_.spelled_by(w.counts, 3, 2));
    }
  for (auto& [size, list] : wheels) {
    Rng rng(mix(seed_, 0xA11CE + static_cast<std::uint64_t>(size)));
    rng.shuffle(list);
    std::stable_sort(list.begin(), list.end(),
                     [&](const Word* a, const Word* b) { return pools[a].size() < pools[b].size(); });
  }
  // Wheels and first words of the hand-laid levels stay theirs.
  std::set<std::string> used_wheels;
  std::set<std::string> used_first;
  for (const auto& [id, t] : hand_laid_) {
    std::u32string wheel;
    for (const auto& l : t.wheel_letters())
      if (auto c = levels::decode_utf8(l)) wheel += *c;
    if (auto c = counts_of(wheel)) used_wheels.insert(counts_key(*c));
    used_first.insert(t.correctword[0]);
  }

  for (int level = 2; level <= levels::kCategoryModules[0].count; ++level) {
    if (!generated_in_category_one(level)) continue;
    const ModuleId id{1, level};
    const LevelShape shape = level_shape(1, level, 0, base_);
    bool done = false;
    // Passes, each relaxing one more preference: an unused glossary word and headword always, shorter words,
    // then a wheel of one tile more (of one tile less where the wheel has the most tiles already). Rare words
    // never: a level of this category glosses what it shows.
    std::vector<int> tile_counts{shape.wheel};
    if (shape.wheel < kMostTiles) tile_counts.push_back(shape.wheel + 1);
    else tile_counts.push_back(shape.wheel - 1);
    // Two sweeps over the wheels: in the first a level keeps the long-word and headword figures and may at most
    // let a word stand in more levels; only the second gives those up too. So any wheel that keeps them is taken
    // before one that brings a long word back soon or glosses a headword again.
    for (int sweep = 0; !done && sweep < 2; ++sweep) {
      for (int tiles : tile_counts) {
        if (done) break;
        for (int relax = 0; !done && shape.shortest - relax >= 3; ++relax) {
          for (int pass = 0; !done && pass < 1; ++pass) {
            const int min_len = shape.shortest - relax;
            int tried = 0;
            for (const Word* key : wheels[tiles]) {
              if (done || tried >= kWheelsPerPass) break;
              if (used_wheels.count(counts_key(key->counts)) || used_first.count(key->utf8)) continue;
              std::vector<const Word*> pool;
              for (const Word* w : pools[key])
                if (w->length >= min_len) pool.push_back(w);
              // The key is in the pool.
              if (static_cast<int>(pool.size()) < std::min(shape.words, shape.fewest + 1)) continue;
              // A pool whose words together hold too few letters for the layout to reach the level's letters.
              int pool_letters = 0;
              for (const Word* w : pool) pool_letters += w->length;
              if (pool_letters < kPoolReach * shape.limits.min_letters) continue;
              ++tried;
              // The repetition figures first; where this wheel cannot meet them, a word may stand in more levels
              // (first sweep), then a long word come back soon and a headword gloss again (second sweep): a wheel
              // that spells many words is kept for the later, larger levels.
              const int first_given = sweep == 0 ? 0 : kMostRepeatsGiven;
              const int last_given = sweep == 0 ? kMostRepeatsGiven - 1 : kMostRepeatsGiven;
              for (int given = first_given; !done && given <= last_given; ++given) {
                repeats_given_ = given;
                if (!may_stand(id, *key)) continue;
                // Glossary words among the pool, not the key word where another serves.
                std::vector<const Word*> glossed;
                for (const Word* w : pool) {
                  auto it = glossary_index_.find(w->utf8);
                  if (it != glossary_index_.end() && (repeats_given_ > 1 || !glossary_used_.count(w->utf8)) &&
                      (repeats_given_ > 1 || !headwords_used_.count(glossary_[it->second].headword)) &&
                      may_stand(id, *w))
                    glossed.push_back(w);
                }
                if (glossed.empty()) continue;
                // Given up, the figure still counts: the words glossed the fewest times come first.
                {
                  auto times = [&](const Word* w) {
                    auto it = times_glossed_.find(w->utf8);
                    return it == times_glossed_.end() ? 0 : it->second;
                  };
                  int fewest = times(glossed.front());
                  for (const Word* w : glossed) fewest = std::min(fewest, times(w));
                  std::erase_if(glossed, [&](const Word* w) { return times(w) > fewest; });
                }
                std::stable_partition(glossed.begin(), glossed.end(), [&](const Word* w) { return w != key; });
                Rng pick(mix(seed_, static_cast<std::uint64_t>(level) * 7919 + tried));
                std::size_t others = static_cast<std::size_t>(
                    std::count_if(glossed.begin(), glossed.end(), [&](const Word* w) { return w != key; }));
                const Word* forced = glossed[others > 0 ? pick.below(others) : 0];
                auto built = build(id, key->text, pool, forced == key ? nullptr : forced, kGeneralAttempts,
                                   static_cast<std::uint64_t>(relax * 3 + pass) * 100000 + tried);
                if (!built) continue;

                // Fact lines: the forced word's entry, then a second grid word's if both fit in five lines.
                LevelTable& t = built->table;
                std::vector<std::string> facts;
                std::vector<std::string> glossed_words;
                // An entry goes on only where each of its lines fits the next-level disc at the height it takes.
                auto add_entry = [&](const std::string& word) {
                  const GlossaryEntry& g = glossary_[glossary_index_.at(word)];
                  if (facts.size() + 1 + g.lines.size() > static_cast<std::size_t>(levels::kFactLines)) return false;
                  std::vector<std::string> lines{headword_line(g)};
                  lines.insert(lines.end(), g.lines.begin(), g.lines.end());
                  for (std::size_t i = 0; i < lines.size(); ++i)
                    if (!fact_fit_.fits(1, static_cast<int>(facts.size() + i) + 1, lines[i])) return false;
                  facts.insert(facts.end(), lines.begin(), lines.end());
                  glossed_words.push_back(word);
                  return true;
                };
                if (!add_entry(forced->utf8)) continue;
                for (const auto& w : t.words()) {
                  if (w == forced->utf8 || w == key->utf8 || !glossary_index_.count(w) || glossary_used_.count(w) ||
                      (repeats_given_ <= 1 && headwords_used_.count(glossary_[glossary_index_.at(w)].headword)))
                    continue;
                  if (glossed_words.size() >= kGlossedPerLevel) break;
                  add_entry(w);
                }
                if (facts.size() < static_cast<std::size_t>(kFewestFacts)) continue;
                for (std::size_t k = 0; k < facts.size(); ++k) t.fact[k] = facts[k];
                if (!levels::check_level_json(levels::to_json(t), id).empty()) continue;
                for (const auto& w : glossed_words) {
                  glossary_used_.insert(w);
                  ++times_glossed_[w];
                }
                placed(id, t);
                used_wheels.insert(counts_key(key->counts));
                used_first.insert(key->utf8);
                result.levels.push_back({id, std::move(t)});
                if (given > 0) ++levels_repeating_[given - 1];
                done = true;
              }
            }
          }
        }
      }
    }
    repeats_given_ = 0;
    if (!done) result.notes.push_back("level " + std::to_string(level) + ": no wheel fits");
  }
  return result;
}

CategoryResult Generator::from_bank(int category, const std::vector<BankEntry>& bank) {
  CategoryResult result;
  result.category = category;
  const int count = levels::category_modules(category)->count;
  // The usable entries, in bank order.
  struct Usable {
    const BankEntry* entry;
    std::string at;
    std::u32string key;
    LetterCounts counts;
  };
  std::vector<Usable> usable;
  std::set<std::string> answers;
  for (std::size_t e = 0; e < bank.size(); ++e) {
    const BankEntry& entry = bank[e];
    const std::string at = "entry " + std::to_string(e + 1) + " (" + entry.answer + ")";
    auto key = levels::decode_utf8(entry.answer);
    auto counts = key ? counts_of(*key) : std::nullopt;
    if (!counts || key->size() < 3 || key->size() > 8) {
      result.notes.push_back(at + ": the answer is not 3 to 8 Greek capitals");
      continue;
    }
    if (!answers.insert(entry.answer).second) {
      result.notes.push_back(at + ": the answer stands twice in the bank");
      continue;
    }
    if (entry.title.empty() || entry.question.empty()) {
      result.notes.push_back(at + ": no title or question");
      continue;
    }
    if (auto problems = fact_problems(entry.facts, category); !problems.empty()) {
      result.notes.push_back(at + ": " + problems.front());
      continue;
    }
    for (std::size_t k = 0; k < entry.facts.size() && category != kKnowledgeCategory; ++k)
      if (!fact_fit_.fits(category, static_cast<int>(k) + 1, entry.facts[k]))
        result.notes.push_back(at + ": fact line " + std::to_string(k + 1) + " runs past the next-level disc");
    usable.push_back({&entry, at, *key, *counts});
  }

  // Level by level, the first entry left whose letters no level of the last kWheelRepeatDistance has: an
  // anagram of a recent answer waits.
  std::map<std::string, int> wheel_level;
  int level = 1;
  while (level <= count && !usable.empty()) {
    auto next = std::find_if(usable.begin(), usable.end(), [&](const Usable& u) {
      auto it = wheel_level.find(counts_key(u.counts));
      return it == wheel_level.end() || level - it->second > levels::kWheelRepeatDistance;
    });
    if (next == usable.end()) break;
    const Usable u = *next;
    usable.erase(next);
    const ModuleId id{category, level};
    const LevelShape shape = level_shape(category, level, static_cast<int>(u.key.size()), base_);
    // Rare words only where the known words of the answer's letters lay no grid, each once in all the levels; a
    // shorter level is better.
    // The repetition figures first, then, where no grid meets them, less and less of them.
    std::optional<Built> built;
    int given = 0;
    for (; !built && given <= kMostRepeatsGiven; ++given) {
      repeats_given_ = given;
      built = build(id, u.key, lexicon_.spelled_by(u.counts, shape.shortest, 2), nullptr, kBankAttempts, 0);
      if (!built) {
        auto pool = lexicon_.spelled_by(u.counts, shape.shortest, kRare);
        std::erase_if(pool, [&](const Word* w) { return w->tier == kRare && rare_used_.count(w->utf8); });
        built = build(id, u.key, pool, nullptr, kBankAttempts, 0);
      }
    }
    if (built && given > 1) ++levels_repeating_[given - 2];
    repeats_given_ = 0;
    if (!built) {
      result.notes.push_back(u.at + ": no other word of its letters fits a grid");
      continue;
    }
    LevelTable& t = built->table;
    for (std::size_t k = 0; k < u.entry->facts.size(); ++k) t.fact[k] = u.entry->facts[k];
    t.thetitle = u.entry->title;
    t.thequestion = u.entry->question;
    if (auto v = levels::check_level_json(levels::to_json(t), id); !v.empty()) {
      result.notes.push_back(u.at + ": " + v.front().rule + ": " + v.front().detail);
      continue;
    }
    for (const auto& w : t.words())
      if (const Word* word = lexicon_.find(w); w != t.correctword[0] && word && word->tier == kRare)
        rare_used_.insert(w);
    wheel_level[counts_key(u.counts)] = level;
    placed(id, t);
    result.levels.push_back({id, std::move(t)});
    ++level;
  }
  if (level <= count)
    result.notes.push_back("shortfall: " + std::to_string(count - level + 1) + " of " + std::to_string(count) +
                           " levels have no usable bank entry");
  return result;
}

}  // namespace zelvora::levelgen
