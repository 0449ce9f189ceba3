// The reviewed vocabulary: every word a level may put on its grid, with a reader's verdict on it.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace zelvora::levels {

// everyday: a word a general player knows and uses; rare: known but seldom used; learned: archaic, bookish or
// technical; odd: an inflected form no one thinks of as a word (a genitive, an accusative); unsuitable: not for a
// family game; name: a proper name, an abbreviation or a foreign word.
enum class Verdict { Everyday, Rare, Learned, Odd, Unsuitable, Name };

std::optional<Verdict> parse_verdict(std::string_view text);
std::string_view verdict_name(Verdict v);

struct VocabularyEntry {
  Verdict verdict = Verdict::Everyday;
  std::string reason;  // empty for everyday words only
};

using Vocabulary = std::map<std::string, VocabularyEntry>;

// Lines "WORD<TAB>VERDICT[<TAB>reason]"; "#" starts a comment line. nullopt, with the file and line in error,
// for an unknown verdict, a word that is no run of Greek capitals, a verdict but everyday without a reason, or
// a word that stands twice.
std::optional<Vocabulary> read_vocabulary(const std::filesystem::path& file, std::string& error);
std::optional<Vocabulary> parse_vocabulary(std::string_view text, std::string_view source, std::string& error);

// The words a player knows, as the rule on rare words reads them: the everyday ones.
std::set<std::string> everyday_words(const Vocabulary& v);

}  // namespace zelvora::levels
