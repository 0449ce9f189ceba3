// A hand-laid level's fact lines against its plan: glossary entries (headwords, word classes, definition
// lines) and the special lines some plans ask for.
#include "levels/plan_lines.hpp"

#include <algorithm>
#include <map>
#include <set>

#include "levels/greek_text.hpp"
#include "levels/level_check.hpp"

namespace zelvora::levels::detail {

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

}  // namespace zelvora::levels::detail
