// The words a generated level may use: answer words with their letter counts, how common each one is, and the
// words kept out by hand.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "levels/known_words.hpp"
#include "levels/vocabulary.hpp"

namespace zelvora::levelgen {

inline constexpr int kAlphabet = 24;
using LetterCounts = std::array<std::uint8_t, kAlphabet>;

// 0 to 23 for the capitals Α to Ω (final-sigma slot skipped); -1 for anything else.
int letter_index(char32_t c);

struct Word {
  std::u32string text;
  std::string utf8;
  LetterCounts counts{};
  std::uint32_t mask = 0;  // bit i set when letter i occurs
  int length = 0;
  int tier = 3;  // 1 everyday and common, 2 everyday, 3 rare
};

// Letter counts of a word of Greek capitals; nullopt if it holds anything else.
std::optional<LetterCounts> counts_of(std::u32string_view word);
bool fits_in(const LetterCounts& part, const LetterCounts& whole);
std::uint32_t mask_of(const LetterCounts& counts);
std::vector<std::string> letters_of(const Word& w);

// The lines of a text file without their line ends (CR LF or LF); a missing file has none.
std::vector<std::string> read_lines(const std::filesystem::path& file);

using levels::read_common;

// Lines of words (one or more per line); "#" starts a comment. Missing file: empty set.
std::set<std::string> read_word_set(const std::filesystem::path& file);

class Lexicon {
 public:
  // Answer words (one per line), the reviewed vocabulary, their commonness counts, the words our glossary
  // explains and the deny list. Only answer words that the vocabulary holds as everyday or rare are kept, and no
  // denied one; an everyday word is common (tier 1) where many English words translate to it or the glossary
  // explains it.
  Lexicon(const std::vector<std::string>& answers, const levels::Vocabulary& vocabulary,
          const std::map<std::string, int>& common, const std::set<std::string>& glossed,
          const std::set<std::string>& deny);

  const std::vector<Word>& words() const { return words_; }
  // The words of at least min_len letters that the wheel can spell, each letter on its own tile, up to max_tier.
  std::vector<const Word*> spelled_by(const LetterCounts& wheel, int min_len, int max_tier) const;
  const Word* find(const std::string& utf8) const;
  bool denied(const std::string& utf8) const { return deny_.count(utf8) > 0; }

 private:
  std::vector<Word> words_;
  std::map<std::string, std::size_t> index_;
  std::set<std::string> deny_;
};

}  // namespace zelvora::levelgen
