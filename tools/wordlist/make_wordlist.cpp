// Build tool: turns Debian's Greek hunspell dictionary into the game's word list, and dictd headwords into answer words.
//
//   zelvora-wordlist words   el_GR.dic  wordlistl.txt            (ISO-8859-7 in, UTF-8 with CR LF out)
//   zelvora-wordlist answers words.index wordlistl.txt answers.txt (UTF-8 index in, LF out)
//
// Both outputs hold words in the form the wheel spells them: the 24 Greek capitals, no tonos or dialytika,
// final sigma as capital sigma, 2 to 8 letters. Sorted by UTF-8 bytes, which for these capitals (all CE 91 to
// CE A9) is alphabetical order.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::size_t kMinLetters = 2;
constexpr std::size_t kMaxLetters = 8;

// ISO-8859-7 byte to code point, for the Greek block 0xB4..0xFE; anything else that is not ASCII becomes
// U+FFFD, which no word may hold.
char32_t fromIso88597(unsigned char b) {
  if (b < 0x80) return b;
  if (b >= 0xB4 && b <= 0xFE && b != 0xB7 && b != 0xBB && b != 0xBD && b != 0xD2) return char32_t{b} + 0x2D0;
  return U'\uFFFD';
}

// Decodes UTF-8; nothing for a malformed sequence.
std::optional<std::u32string> fromUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) return std::nullopt;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(s[i + k]);
      if ((t & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (t & 0x3F);
    }
    out.push_back(c);
    i += 1 + extra;
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  // Only Greek capitals are ever written: two bytes each.
  out.push_back(static_cast<char>(0xC0 | (c >> 6)));
  out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

bool isGreekCapital(char32_t c) { return c >= U'\u0391' && c <= U'\u03A9' && c != U'\u03A2'; }

// A capital of the Greek block, accented or not, or a Latin capital: such an entry is a proper name.
bool isUpperCase(char32_t c) {
  return (c >= U'A' && c <= U'Z') || c == U'\u0386' || (c >= U'\u0388' && c <= U'\u038F') ||
         (c >= U'\u0391' && c <= U'\u03AB');
}

// The capital without accent that a Greek letter stands for; the letter itself when it is none.
char32_t plainCapital(char32_t c) {
  switch (c) {
    case U'\u0386': case U'\u03AC': return U'\u0391';  // alpha with tonos
    case U'\u0388': case U'\u03AD': return U'\u0395';  // epsilon
    case U'\u0389': case U'\u03AE': return U'\u0397';  // eta
    case U'\u038A': case U'\u03AF': case U'\u0390': case U'\u03AA': case U'\u03CA': return U'\u0399';  // iota
    case U'\u038C': case U'\u03CC': return U'\u039F';  // omicron
    case U'\u038E': case U'\u03CD': case U'\u03B0': case U'\u03AB': case U'\u03CB': return U'\u03A5';  // upsilon
    case U'\u038F': case U'\u03CE': return U'\u03A9';  // omega
    case U'\u03C2': return U'\u03A3';                  // final sigma
    default: break;
  }
  if (c >= U'\u03B1' && c <= U'\u03C9') return c - 0x20;
  return c;
}

// The word in the wheel's form, or nothing when it is not a Greek word of an allowed length.
std::optional<std::string> wheelForm(std::u32string_view word) {
  if (word.size() < kMinLetters || word.size() > kMaxLetters) return std::nullopt;
  std::string out;
  for (char32_t c : word) {
    const char32_t p = plainCapital(c);
    if (!isGreekCapital(p)) return std::nullopt;
    appendUtf8(out, p);
  }
  return out;
}

std::optional<std::vector<std::string>> readLines(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  if (in.bad()) return std::nullopt;
  return lines;
}

void sortUnique(std::vector<std::string>& words) {
  std::sort(words.begin(), words.end());
  words.erase(std::unique(words.begin(), words.end()), words.end());
}

// Writes next to the target and renames, so a failed run never leaves a half list that looks finished.
bool writeLines(const std::string& path, const std::vector<std::string>& words, std::string_view ending) {
  const std::string temp = path + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    for (const auto& w : words) out << w << ending;
    out.flush();
    if (!out) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

// Hunspell .dic: a count line, then "word" or "word/FLAGS" per line, in ISO-8859-7.
int makeWordList(const char* dicPath, const char* outPath) {
  const auto lines = readLines(dicPath);
  if (!lines) {
    std::cerr << "zelvora-wordlist: cannot read " << dicPath << "\n";
    return 1;
  }
  std::vector<std::string> words;
  for (std::size_t i = 1; i < lines->size(); ++i) {  // line 0 is the entry count
    std::string_view raw = (*lines)[i];
    raw = raw.substr(0, raw.find('/'));
    std::u32string word;
    for (char ch : raw) word.push_back(fromIso88597(static_cast<unsigned char>(ch)));
    if (word.empty() || isUpperCase(word.front())) continue;
    if (auto w = wheelForm(word)) words.push_back(std::move(*w));
  }
  sortUnique(words);
  if (words.empty() || !writeLines(outPath, words, "\r\n")) {
    std::cerr << "zelvora-wordlist: could not write a word list to " << outPath << "\n";
    return 1;
  }
  std::cout << "zelvora-wordlist: " << words.size() << " words in " << outPath << "\n";
  return 0;
}

// dictd .index: "headword<TAB>offset<TAB>length" per line, UTF-8; the 00database... lines are metadata.
int makeAnswers(const char* indexPath, const char* wordListPath, const char* outPath) {
  const auto index = readLines(indexPath);
  const auto list = readLines(wordListPath);
  if (!index || !list) {
    std::cerr << "zelvora-wordlist: cannot read " << (index ? wordListPath : indexPath) << "\n";
    return 1;
  }
  const std::unordered_set<std::string> known(list->begin(), list->end());
  std::vector<std::string> answers;
  for (const auto& line : *index) {
    const std::string_view head = std::string_view(line).substr(0, line.find('\t'));
    if (head.starts_with("00database")) continue;
    const auto word = fromUtf8(head);
    if (!word) continue;
    if (auto w = wheelForm(*word); w && known.contains(*w)) answers.push_back(std::move(*w));
  }
  sortUnique(answers);
  if (answers.empty() || !writeLines(outPath, answers, "\n")) {
    std::cerr << "zelvora-wordlist: could not write answer words to " << outPath << "\n";
    return 1;
  }
  std::cout << "zelvora-wordlist: " << answers.size() << " answer words in " << outPath << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "words" && argc == 4) return makeWordList(argv[2], argv[3]);
  if (mode == "answers" && argc == 5) return makeAnswers(argv[2], argv[3], argv[4]);
  std::cerr << "usage: zelvora-wordlist words DIC OUT\n"
               "       zelvora-wordlist answers INDEX WORDLIST OUT\n";
  return 2;
}
