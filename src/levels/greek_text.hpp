// Greek letters as the level tables write them: UTF-8 text cut into letters, and headwords brought to that form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::levels {

// Decodes UTF-8; nullopt for a malformed sequence.
std::optional<std::u32string> decode_utf8(std::string_view text);
std::string encode_utf8(std::u32string_view text);
std::string encode_utf8(char32_t c);

// One of the 24 capitals U+0391 to U+03A9 (U+03A2 is no letter).
bool is_greek_capital(char32_t c);

// The letters of a word of Greek capitals, one string each; nullopt if any character is not such a capital.
std::optional<std::vector<std::string>> split_capitals(std::string_view word);

// Number of characters (code points) of a UTF-8 text; malformed text counts its bytes.
std::size_t char_count(std::string_view text);

// Ordinary Greek text turned into the form of the grid words: capitals, no accent or diaeresis, final sigma as sigma.
// Characters that are no Greek letter are kept as they are.
std::u32string to_grid_form(std::u32string_view text);

bool is_greek_lower(char32_t c);      // lower-case Greek letter, accented or not
bool is_greek_upper(char32_t c);      // capital Greek letter, accented or not
bool has_accent(char32_t c);          // a letter with tonos (with or without diaeresis)

}  // namespace zelvora::levels
