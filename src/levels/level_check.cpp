// Level validation: the format rules first, then, for a hand-laid level, the figures that level must show.
#include "levels/level_check.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "levels/board_furniture.hpp"
#include "levels/greek_text.hpp"
#include "levels/grid_layout.hpp"
#include "levels/level_curve.hpp"
#include "levels/kept_findings.hpp"
#include "levels/level_plans.hpp"
#include "levels/text_check.hpp"
#include "levels/vocabulary_check.hpp"
#include "levels/word_forms.hpp"

namespace zelvora::levels {

namespace {

// Placement of every used cell, edges included; the bounds are given to a tenth of a pixel.
constexpr double kPlaceLeft = 8, kPlaceRight = 626, kPlaceTop = 2, kPlaceBottom = 538;
constexpr double kEpsilon = 0.05;

struct Reporter {
  std::string module;
  std::vector<Violation> out;
  void operator()(std::string rule, std::string detail) { out.push_back({module, std::move(rule), std::move(detail)}); }
};

struct PlacedWord {
  int slot = 0;                       // 1-based
  std::vector<std::string> letters;
  std::vector<int> cells;
  bool across = true;
  bool placed = false;                // its cells passed the letter and straightness rules
};

std::string join(const std::vector<std::string>& parts) {
  std::string s;
  for (const auto& p : parts) s += p;
  return s;
}

std::map<std::string, int> letter_counts(const std::vector<std::string>& letters) {
  std::map<std::string, int> m;
  for (const auto& l : letters) ++m[l];
  return m;
}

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

namespace {

bool is_headword_line(std::string_view line, std::string& headword, std::string& kind) {
  auto colon = line.find(": (");
  if (colon == std::string_view::npos || line.empty() || line.back() != ')') return false;
  headword = std::string(line.substr(0, colon));
  kind = std::string(line.substr(colon + 3, line.size() - colon - 4));
  return !headword.empty() && headword.find(' ') == std::string::npos && !kind.empty();
}

const std::map<std::string, WordKind, std::less<>>& kind_names() {
  static const std::map<std::string, WordKind, std::less<>> names{
      {"ουσιαστικό", WordKind::Noun},   {"επίθετο", WordKind::Adjective}, {"επίρρημα", WordKind::Adverb},
      {"ρήμα", WordKind::Any},          {"φυτό", WordKind::Any},          {"ζώο", WordKind::Any},
      {"σύνδεσμος", WordKind::Any},     {"αριθμητικό", WordKind::Any},    {"αντωνυμία", WordKind::Any},
      {"κύριο όνομα", WordKind::ProperName},
  };
  return names;
}

bool starts_upper(std::string_view line) {
  auto c = decode_utf8(line);
  return c && !c->empty() && (is_greek_upper(c->front()) || (c->front() >= U'A' && c->front() <= U'Z'));
}

bool starts_lower(std::string_view line) {
  auto c = decode_utf8(line);
  return c && !c->empty() && (is_greek_lower(c->front()) || (c->front() >= U'a' && c->front() <= U'z'));
}

// Kinds of thing that may stand in the parentheses in place of a word class.
const std::set<std::string, std::less<>>& thing_kinds() {
  static const std::set<std::string, std::less<>> kinds{"φυτό", "ζώο", "δέντρο", "πουλί", "ψάρι", "λουλούδι",
                                                        "έντομο", "φρούτο", "λαχανικό", "βότανο"};
  return kinds;
}

bool is_word_class(WordKind k) { return k == WordKind::Noun || k == WordKind::Adjective || k == WordKind::Adverb; }

std::string word_class_name(WordKind k) {
  return k == WordKind::Noun ? "a noun" : k == WordKind::Adjective ? "an adjective" : "an adverb";
}

// Word classes in the plural, for an entry that glosses several words at once.
const std::map<std::string, WordKind, std::less<>>& plural_kinds() {
  static const std::map<std::string, WordKind, std::less<>> names{
      {"ουσιαστικά", WordKind::Noun}, {"επίθετα", WordKind::Adjective}, {"ρήματα", WordKind::Any},
      {"επιρρήματα", WordKind::Adverb}};
  return names;
}

// "a, b, c:": the head line of an entry that glosses several words; its kind follows on the next line.
bool is_group_line(std::string_view line, std::vector<std::string>& headwords) {
  if (line.size() < 2 || line.back() != ':' || line.find(", ") == std::string_view::npos ||
      line.find('(') != std::string_view::npos)
    return false;
  headwords.clear();
  std::string_view rest = line.substr(0, line.size() - 1);
  while (!rest.empty()) {
    auto comma = rest.find(", ");
    std::string_view word = rest.substr(0, comma);
    if (word.empty() || word.find(' ') != std::string_view::npos) return false;
    headwords.emplace_back(word);
    rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 2);
  }
  return headwords.size() >= 2;
}

// A word without an accent mark is one syllable when its vowels stand in one run ("γιος", "ποιος").
bool one_syllable(const std::u32string& word) {
  static const std::u32string vowels = U"αεηιουωάέήίόύώϊϋΐΰ";
  int runs = 0;
  bool in_run = false;
  for (char32_t c : word) {
    const bool vowel = vowels.find(c) != std::u32string::npos;
    if (vowel && !in_run) ++runs;
    in_run = vowel;
  }
  return runs == 1;
}

void check_glossary(const LevelTable& t, const LevelPlan& plan, const std::vector<std::string>& lines,
                    const std::vector<std::string>& wheel, Reporter& report) {
  struct Entry {
    std::vector<std::string> headwords;
    std::string kind;
    int line;
    int definition_lines = 0;
    bool group = false;
    int kind_lines = 0;
  };
  std::vector<Entry> entries;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string hw, kind;
    std::vector<std::string> group;
    if (is_headword_line(lines[i], hw, kind)) {
      entries.push_back({{hw}, kind, static_cast<int>(i) + 1});
      continue;
    }
    if (is_group_line(lines[i], group)) {
      entries.push_back({group, "", static_cast<int>(i) + 1, 0, true});
      continue;
    }
    if (entries.empty()) {
      report("glossary-entry", "fact line " + std::to_string(i + 1) + " is no headword line \"word: (kind)\"");
      return;
    }
    Entry& e = entries.back();
    const std::string& line = lines[i];
    if (e.group && e.kind.empty() && e.definition_lines == 0) {
      if (line.size() > 2 && line.front() == '(' && line.back() == ')') {
        e.kind = line.substr(1, line.size() - 2);
        e.kind_lines = 1;
        continue;
      }
      report("glossary-entry", "fact line " + std::to_string(i + 1) + " must hold the kind of the words, in parentheses");
    }
    ++e.definition_lines;
    const std::size_t index = static_cast<std::size_t>(&e - entries.data());
    const bool senses = index < plan.glossary.size() && plan.glossary[index].senses;
    const bool first = e.definition_lines == 1;
    if ((first || senses) && !starts_upper(line))
      report("definition", "the definition on fact line " + std::to_string(i + 1) + " must begin with a capital");
    if (!first && !senses && !starts_lower(line))
      report("definition", "fact line " + std::to_string(i + 1) + " goes on with a definition and begins in lower case");
    if (senses && line.back() != '.')
      report("definition", "each sense on fact line " + std::to_string(i + 1) + " ends with a full stop");
  }
  if (entries.size() != plan.glossary.size()) {
    report("glossary-entry", std::to_string(entries.size()) + " glossary entries; " +
                                 std::to_string(plan.glossary.size()) + " required");
    return;
  }
  std::set<std::string> glossed;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    const GlossEntry& want = plan.glossary[i];
    const std::string at = "glossary entry " + std::to_string(i + 1) + " (\"" + e.headwords.front() + "\")";
    // Definition: line count, full stop at the end.
    if (e.definition_lines < want.min_lines || e.definition_lines > want.max_lines)
      report("definition", at + " has " + std::to_string(e.definition_lines) + " definition lines; " +
                               std::to_string(want.min_lines) + " to " + std::to_string(want.max_lines) + " required");
    if (e.definition_lines > 0) {
      const std::string& last = lines[e.line - 1 + e.kind_lines + e.definition_lines];
      if (last.empty() || last.back() != '.') report("definition", at + ": the definition must end with a full stop");
    }
    if (e.group != !want.group.empty()) {
      report("glossary-entry", at + (e.group ? " may gloss only one word" : " must gloss the words together"));
      continue;
    }
    // Kind.
    bool proper = false;
    if (e.group) {
      auto kind = plural_kinds().find(e.kind);
      if (kind == plural_kinds().end())
        report("headword", at + ": unknown plural word kind \"" + e.kind + "\"");
      else if (is_word_class(want.kind) && kind->second != want.kind)
        report("headword", at + " must be labelled " + word_class_name(want.kind) + ", in the plural");
    } else if (want.kind == WordKind::Free) {
      if (kind_names().count(e.kind))
        report("headword", at + " gives a synonym, a variant or a meaning in the parentheses, not a word class");
    } else if (want.kind == WordKind::Thing) {
      if (!thing_kinds().count(e.kind)) report("headword", at + " must name the kind of thing in the parentheses");
    } else {
      auto kind = kind_names().find(e.kind);
      if (kind == kind_names().end()) {
        report("headword", at + ": unknown word kind \"" + e.kind + "\"");
        continue;
      }
      proper = kind->second == WordKind::ProperName;
      if (want.kind == WordKind::ProperName && !proper) report("headword", at + " must be labelled a proper name");
      if (want.kind != WordKind::ProperName && proper) report("headword", at + " may not be a proper name here");
      if (is_word_class(want.kind) && kind->second != want.kind)
        report("headword", at + " must be labelled " + word_class_name(want.kind));
    }
    std::vector<int> wanted_words = e.group ? want.group : std::vector<int>{want.word};
    if (e.headwords.size() != wanted_words.size()) {
      report("headword", at + " must gloss " + std::to_string(wanted_words.size()) + " words");
      continue;
    }
    for (std::size_t h = 0; h < e.headwords.size(); ++h) {
      const int word = wanted_words[h];
      // Case and accent.
      auto chars = decode_utf8(e.headwords[h]);
      if (!chars) continue;
      int accents = 0;
      bool case_ok = true;
      for (std::size_t k = 0; k < chars->size(); ++k) {
        const char32_t c = (*chars)[k];
        accents += has_accent(c) ? 1 : 0;
        const bool upper_wanted = proper && k == 0;
        if (upper_wanted ? !is_greek_upper(c) : !is_greek_lower(c)) case_ok = false;
      }
      if (!case_ok)
        report("headword", at + (proper ? " must be lower case after a capital initial" : " must be in lower case"));
      if (accents > 1 || (accents == 0 && chars->size() >= 4 && !one_syllable(*chars)))
        report("headword", at + " must carry its one accent mark");
      // The word glossed.
      const std::string grid = encode_utf8(to_grid_form(*chars));
      if (!glossed.insert(grid).second) report("headword", at + " is glossed twice");
      auto slot = t.grid_word(grid);
      if (word > 0 && slot != word)
        report("headword", at + " must be grid word " + std::to_string(word) + " (" + t.correctword[word - 1] + ")");
      if (word == -1 && !slot) report("headword", at + " is no grid word of the level");
      if (word == -1 && slot == 1 && plan.headword_not_word1) report("headword", at + " may not be grid word 1");
      if (word == 0) {
        if (slot) report("headword", at + " must be a word that is not on the grid");
        if (char_count(grid) != 4 || !tiles_for_word(wheel, grid))
          report("headword", at + " must be a four-letter word spelled from the wheel letters");
      }
      if (word == -2 && (slot || tiles_for_word(wheel, grid)))
        report("headword", at + " must be a word that is neither on the grid nor spelled by the wheel");
    }
  }
}

void check_special_lines(const LevelTable& t, const LevelPlan& plan, const std::vector<std::string>& lines,
                         Reporter& report) {
  auto contains = [](const std::string& line, std::string_view what) { return line.find(what) != std::string::npos; };
  switch (plan.style) {
    case FactStyle::Promotion: {
      if (lines.size() != 4) return;  // counted by the row figures
      if (!contains(lines[1], kWordGameName))
        report("special-lines", "fact line 2 must hold the name " + std::string(kWordGameName));
      if (!contains(lines[2], kPictureGameName))
        report("special-lines", "fact line 3 must hold the name " + std::string(kPictureGameName));
      auto marks = decode_utf8(lines[3]);
      bool punct = marks && marks->size() == 5 &&
                   std::all_of(marks->begin(), marks->end(), [](char32_t c) {
                     return (c < 0x80 && std::ispunct(static_cast<int>(c))) || c == U'·' || c == U'…';
                   });
      if (!punct) report("special-lines", "fact line 4 must be a row of five punctuation marks");
      break;
    }
    case FactStyle::Review:
      if (lines.size() != 5) return;
      if (lines[1] != kAppName) report("special-lines", "fact line 2 must be the app's name alone");
      break;
    case FactStyle::GlossaryThenDownloads: {
      if (lines.size() != 5) return;
      if (!contains(lines[3], kWordGameName) ||
          std::none_of(lines[3].begin(), lines[3].end(), [](char c) { return c >= '0' && c <= '9'; }))
        report("special-lines", "fact line 4 must hold " + std::string(kWordGameName) + " and its download figure");
      auto five = decode_utf8(lines[4]);
      if (!five || encode_utf8(to_grid_form(*five)).find("ΛΗΨΕΙΣ") == std::string::npos)
        report("special-lines", "fact line 5 must be the word for downloads");
      break;
    }
    case FactStyle::GlossaryThenRemark: {
      if (lines.size() < 3) return;
      if (lines[1].find('(') == std::string::npos || lines[1].back() != '.')
        report("special-lines", "fact line 2 must give the other written form with a remark in parentheses");
      if (!starts_upper(lines[2])) report("special-lines", "the remark on fact line 3 must begin with a capital");
      if (lines.back().back() != '.') report("special-lines", "the remark must end with a full stop");
      break;
    }
    case FactStyle::GlossaryThenPhrase: {
      if (lines.empty() || plan.phrase_word < 1) return;
      auto phrase = decode_utf8(lines.back());
      const std::string& word = t.correctword[plan.phrase_word - 1];
      if (!phrase || word.empty() || encode_utf8(to_grid_form(*phrase)).find(word) == std::string::npos)
        report("special-lines", "the last fact line must be a phrase that holds grid word " + std::to_string(plan.phrase_word));
      std::string hw, kind;
      if (is_headword_line(lines.back(), hw, kind)) report("special-lines", "the phrase has no headword line");
      break;
    }
    case FactStyle::Glossary:
      break;
  }
}

}  // namespace

std::vector<Violation> check_plan(const LevelTable& t, ModuleId id) {
  Reporter report{module_name(id).value_or("?"), {}};
  const LevelPlan* plan = id.category == 1 ? level_plan(id.level) : nullptr;
  if (!plan) return {};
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

  return without_kept(std::move(report.out));
}

std::vector<Violation> check_level_json(const nlohmann::ordered_json& json, ModuleId id) {
  const std::string name = module_name(id).value_or("?");
  auto parsed = parse_level_table(json, name, id.category);
  if (!parsed.table) return parsed.violations;
  auto out = check_table(*parsed.table, id);
  auto plan = check_plan(*parsed.table, id);
  out.insert(out.end(), plan.begin(), plan.end());
  auto content = check_content(*parsed.table, id);
  out.insert(out.end(), content.begin(), content.end());
  auto texts = check_texts(*parsed.table, id);
  out.insert(out.end(), texts.begin(), texts.end());
  return out;
}

std::set<std::string> glossed_words(const LevelTable& t) {
  std::set<std::string> out;
  for (const auto& f : t.fact) {
    std::string hw, kind;
    std::vector<std::string> group;
    if (is_headword_line(f, hw, kind)) group = {hw};
    else if (!is_group_line(f, group)) continue;
    for (const auto& h : group)
      if (auto chars = decode_utf8(h)) out.insert(encode_utf8(to_grid_form(*chars)));
  }
  return out;
}

std::vector<Violation> check_collection(const std::vector<std::pair<ModuleId, LevelTable>>& levels,
                                        const KnownWords& known) {
  std::vector<Violation> out;
  auto report = [&](ModuleId id, std::string rule, std::string detail) {
    out.push_back({module_name(id).value_or("?"), std::move(rule), std::move(detail)});
  };
  std::vector<const std::pair<ModuleId, LevelTable>*> order;
  for (const auto& l : levels) order.push_back(&l);
  std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
    return std::pair(a->first.category, a->first.level) < std::pair(b->first.category, b->first.level);
  });

  std::map<std::string, ModuleId> rare_seen;
  std::map<int, std::map<std::string, ModuleId>> first_words;
  std::map<int, std::map<std::string, std::vector<int>>> wheels;  // category -> sorted wheel -> levels
  for (const auto* l : order) {
    const auto& [id, t] = *l;
    const auto words = t.words();
    // Rare words. The answer of a themed level is what its question asks for, not a word chosen for the grid.
    const std::set<std::string> glossed = glossed_words(t);
    const bool must_gloss = id.category == 1 && !in_fixed_range(id.category, id.level);
    for (std::size_t i = id.category == 1 ? 0 : 1; i < words.size(); ++i) {
      const std::string& w = words[i];
      if (known.count(w)) continue;
      auto [it, first] = rare_seen.emplace(w, id);
      if (!first)
        report(id, "rare-word", "the rare word " + w + " stands in " + module_name(it->second).value_or("?") + " too");
      if (must_gloss && !glossed.count(w)) report(id, "rare-word", "the rare word " + w + " is not glossed");
    }
    if (!words.empty()) {
      auto [it, fresh] = first_words[id.category].emplace(words.front(), id);
      if (!fresh)
        report(id, "word1", "word 1 " + words.front() + " is word 1 of " + module_name(it->second).value_or("?") + " too");
    }
    auto wheel = t.wheel_letters();
    wheel.erase(std::remove(wheel.begin(), wheel.end(), std::string()), wheel.end());
    std::sort(wheel.begin(), wheel.end());
    auto& same = wheels[id.category][join(wheel)];
    for (int other : same)
      if (id.level - other <= kWheelRepeatDistance)
        report(id, "same-wheel", "the wheel letters of level " + std::to_string(other) + " again, " +
                                     std::to_string(id.level - other) + " levels later");
    same.push_back(id.level);
  }

  // The curve of the general category, once all its levels are there.
  const int general = kCategoryModules[0].count;
  if (std::count_if(order.begin(), order.end(), [](const auto* l) { return l->first.category == 1; }) == general) {
    const auto bands = curve_bands(levels, 1);
    for (std::size_t i = 1; i < bands.size(); ++i)
      if (bands[i].letters < bands[i - 1].letters) {
        char detail[160];
        std::snprintf(detail, sizeof detail, "levels %d to %d have %.2f letters to trace per level, fewer than the %.2f of levels %d to %d",
                      bands[i].first, bands[i].last, bands[i].letters, bands[i - 1].letters, bands[i - 1].first,
                      bands[i - 1].last);
        report({1, bands[i].first}, "curve", detail);
      }
  }
  return without_kept(std::move(out));
}

namespace {

std::vector<Violation> check_tree(const std::filesystem::path& root, const KnownWords& known,
                                  const Vocabulary* vocabulary) {
  namespace fs = std::filesystem;
  std::vector<Violation> out;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    out.push_back({root.string(), "file", "no such levels folder"});
    return out;
  }
  std::vector<std::pair<ModuleId, fs::path>> files;
  std::vector<std::pair<ModuleId, LevelTable>> tables;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const fs::path rel = it->path().lexically_relative(root);
    std::optional<ModuleId> id;
    if (std::distance(rel.begin(), rel.end()) == 2)
      id = parse_module_name(rel.begin()->string() + "." + rel.stem().string());
    if (!id || module_file(*id) != rel) {
      out.push_back({rel.generic_string(), "name", "the file is named after no level module"});
      continue;
    }
    files.emplace_back(*id, it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return std::pair(a.first.category, a.first.level) < std::pair(b.first.category, b.first.level);
  });
  for (const auto& [id, path] : files) {
    const std::string name = *module_name(id);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!in || json.is_discarded()) {
      out.push_back({name, "json", path.string() + " is not valid JSON"});
      continue;
    }
    auto v = check_level_json(json, id);
    out.insert(out.end(), v.begin(), v.end());
    if (auto parsed = parse_level_table(json, name, id.category); parsed.table) tables.emplace_back(id, *parsed.table);
  }
  // Every level the board may open, not only the hand-laid ones; a folder under a level's name is no level.
  for (const CategoryModules& c : kCategoryModules)
    for (int level = 1; level <= c.count; ++level) {
      const ModuleId id{c.number, level};
      if (!fs::is_regular_file(root / module_file(id), ec))
        out.push_back({*module_name(id), "file", "the level file is missing or is not a file"});
    }
  auto between = check_collection(tables, known);
  out.insert(out.end(), between.begin(), between.end());
  if (vocabulary) {
    auto words = without_kept(check_vocabulary(tables, *vocabulary));
    out.insert(out.end(), words.begin(), words.end());
  }
  return out;
}

}  // namespace

std::vector<Violation> check_directory(const std::filesystem::path& root, const KnownWords& known) {
  return check_tree(root, known, nullptr);
}

std::vector<Violation> check_directory(const std::filesystem::path& root, const Vocabulary& vocabulary) {
  return check_tree(root, everyday_words(vocabulary), &vocabulary);
}

}  // namespace zelvora::levels
