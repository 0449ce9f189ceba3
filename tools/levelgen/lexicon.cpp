// Answer words, their letter counts and their commonness.
#include "levelgen/lexicon.hpp"

#include <fstream>
#include <sstream>

#include "levels/greek_text.hpp"

namespace zelvora::levelgen {

// Turns words of Greek capitals into letter counts and bit masks, and uses them to find the words
// a wheel can spell. The Lexicon constructor filters the answers, gives each a tier and stores it
// in words_, while index_ maps its text to its position there. words_ is filled in the constructor
// alone; spelled_by and find hand out pointers into it, so the Lexicon must outlive them.
int letter_index(char32_t c) {
  if (c < 0x0391 || c > 0x03A9 || c == 0x03A2) return -1;
  // Letters past the unused slot move down by one: Σ, 0x03A3, gives 18 - 1 = 17 and Ω, 0x03A9,
  // gives 24 - 1 = 23.
  return static_cast<int>(c - 0x0391) - (c > 0x03A2 ? 1 : 0);
}

std::optional<LetterCounts> counts_of(std::u32string_view word) {
  LetterCounts n{};
  for (char32_t c : word) {
    const int i = letter_index(c);
    if (i < 0) return std::nullopt;
    ++n[i];
  }
  return n;
}

bool fits_in(const LetterCounts& part, const LetterCounts& whole) {
  for (int i = 0; i < kAlphabet; ++i)
    if (part[i] > whole[i]) return false;
  return true;
}

std::uint32_t mask_of(const LetterCounts& counts) {
  std::uint32_t m = 0;
  for (int i = 0; i < kAlphabet; ++i)
    if (counts[i]) m |= 1u << i;
  return m;
}

std::vector<std::string> letters_of(const Word& w) {
  std::vector<std::string> out;
  for (char32_t c : w.text) out.push_back(levels::encode_utf8(c));
  return out;
}

std::vector<std::string> read_lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(line);
  }
  return out;
}

std::set<std::string> read_word_set(const std::filesystem::path& file) {
  std::set<std::string> out;
  for (std::string line : read_lines(file)) {
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    for (std::string w; in >> w;) out.insert(w);
  }
  return out;
}

Lexicon::Lexicon(const std::vector<std::string>& answers, const levels::Vocabulary& vocabulary,
                 const std::map<std::string, int>& common, const std::set<std::string>& glossed,
                 const std::set<std::string>& deny)
    : deny_(deny) {
  for (const auto& a : answers) {
    if (a.empty() || deny.count(a) || index_.count(a)) continue;
    // Only what a reader passed: a learned, odd or unsuitable word, or a name, never reaches a grid.
    auto read = vocabulary.find(a);
    if (read == vocabulary.end()) continue;
    const levels::Verdict verdict = read->second.verdict;
    if (verdict != levels::Verdict::Everyday && verdict != levels::Verdict::Rare) continue;
    auto text = levels::decode_utf8(a);
    if (!text) continue;
    auto counts = counts_of(*text);
    if (!counts) continue;
    Word w;
    w.text = *text;
    w.utf8 = a;
    w.counts = *counts;
    w.mask = mask_of(*counts);
    w.length = static_cast<int>(text->size());
    auto it = common.find(a);
    const int n = it == common.end() ? 0 : it->second;
    if (verdict == levels::Verdict::Rare)
      w.tier = 3;
    else
      w.tier = n >= 2 || glossed.count(a) ? 1 : 2;
    index_[a] = words_.size();
    words_.push_back(std::move(w));
  }
}

std::vector<const Word*> Lexicon::spelled_by(const LetterCounts& wheel, int min_len, int max_tier) const {
  std::vector<const Word*> out;
  int size = 0;
  for (auto n : wheel) size += n;
  // The mask quickly rules out words with a letter the wheel lacks; fits_in then catches repeats,
  // such as ΑΑ on a wheel with a single Α.
  const std::uint32_t mask = mask_of(wheel);
  for (const Word& w : words_)
    if ((w.mask & ~mask) == 0 && w.length >= min_len && w.length <= size && w.tier <= max_tier &&
        fits_in(w.counts, wheel))
      out.push_back(&w);
  return out;
}

const Word* Lexicon::find(const std::string& utf8) const {
  auto it = index_.find(utf8);
  return it == index_.end() ? nullptr : &words_[it->second];
}

}  // namespace zelvora::levelgen
