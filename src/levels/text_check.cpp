// A level's texts against the typewriter's apostrophe and quote.
#include "levels/text_check.hpp"

#include "levels/greek_text.hpp"

namespace zelvora::levels {

namespace {

bool latin_letter(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// What is wrong with one text, or nothing.
std::string ascii_sign_in(std::string_view text) {
  auto chars = decode_utf8(text);
  if (!chars) return {};
  for (std::size_t i = 0; i < chars->size(); ++i) {
    const char32_t c = (*chars)[i];
    if (c == U'"') return "an ASCII double quote where Greek writes « and »";
    if (c == U'\'' && (i == 0 || !latin_letter((*chars)[i - 1])))
      return "an ASCII apostrophe where Greek writes ’ (elision) or ΄ (numerals)";
  }
  return {};
}

}  // namespace

std::vector<Violation> check_texts(const LevelTable& t, ModuleId id) {
  std::vector<Violation> out;
  const std::string module = module_name(id).value_or("?");
  auto look = [&](const std::string& field, const std::string& text) {
    if (auto what = ascii_sign_in(text); !what.empty())
      out.push_back({module, "ascii-quote", field + " \"" + text + "\" holds " + what});
  };
  for (int k = 1; k <= kFactLines; ++k) look(fact_name(k), t.fact[k - 1]);
  if (t.thetitle) look("thetitle", *t.thetitle);
  if (t.thequestion) look("thequestion", *t.thequestion);
  return out;
}

}  // namespace zelvora::levels
