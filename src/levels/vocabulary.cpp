// Reading the reviewed vocabulary.
#include "levels/vocabulary.hpp"

#include <array>
#include <fstream>
#include <sstream>

#include "levels/greek_text.hpp"

namespace zelvora::levels {

namespace {

constexpr std::array<std::pair<Verdict, std::string_view>, 6> kVerdicts{{
    {Verdict::Everyday, "everyday"},
    {Verdict::Rare, "rare"},
    {Verdict::Learned, "learned"},
    {Verdict::Odd, "odd"},
    {Verdict::Unsuitable, "unsuitable"},
    {Verdict::Name, "name"},
}};

bool greek_capitals(std::string_view word) {
  auto chars = decode_utf8(word);
  if (!chars || chars->empty()) return false;
  for (char32_t c : *chars)
    if (!is_greek_capital(c) || c == 0x03A2) return false;
  return true;
}

}  // namespace

std::optional<Verdict> parse_verdict(std::string_view text) {
  for (const auto& [v, name] : kVerdicts)
    if (name == text) return v;
  return std::nullopt;
}

std::string_view verdict_name(Verdict v) {
  for (const auto& [verdict, name] : kVerdicts)
    if (verdict == v) return name;
  return "?";
}

std::optional<Vocabulary> parse_vocabulary(std::string_view text, std::string_view source, std::string& error) {
  Vocabulary out;
  std::istringstream in{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    auto fail = [&](const std::string& what) {
      error = std::string(source) + ":" + std::to_string(number) + ": " + what;
      return std::nullopt;
    };
    const auto tab = line.find('\t');
    if (tab == std::string::npos) return fail("no verdict after the word");
    const std::string word = line.substr(0, tab);
    const auto tab2 = line.find('\t', tab + 1);
    const std::string verdict_text = line.substr(tab + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab - 1);
    const std::string reason = tab2 == std::string::npos ? std::string() : line.substr(tab2 + 1);
    if (!greek_capitals(word)) return fail("\"" + word + "\" is no word of Greek capitals");
    auto verdict = parse_verdict(verdict_text);
    if (!verdict) return fail("\"" + verdict_text + "\" is no verdict");
    if (*verdict != Verdict::Everyday && reason.find_first_not_of(' ') == std::string::npos)
      return fail(word + " is " + verdict_text + " without a reason");
    if (!out.emplace(word, VocabularyEntry{*verdict, reason}).second) return fail(word + " stands twice");
  }
  return out;
}

std::optional<Vocabulary> read_vocabulary(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "the vocabulary " + file.string() + " cannot be read";
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return parse_vocabulary(text.str(), file.string(), error);
}

std::set<std::string> everyday_words(const Vocabulary& v) {
  std::set<std::string> out;
  for (const auto& [word, e] : v)
    if (e.verdict == Verdict::Everyday) out.insert(word);
  return out;
}

}  // namespace zelvora::levels
