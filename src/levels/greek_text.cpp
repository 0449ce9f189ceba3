// UTF-8 and Greek letter helpers for level data.
#include "levels/greek_text.hpp"

namespace zelvora::levels {

// Converts between UTF-8 and code points, and classifies or folds Greek letters. decode_utf8 turns
// down malformed input as a whole; split_capitals and char_count build on it, so neither counts or
// cuts half-decoded text. encode_utf8 is the way back. to_grid_form folds character by character,
// so the length stays the same and the result can be compared with grid words.
std::optional<std::u32string> decode_utf8(std::string_view text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    auto b = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (b < 0x80) {
      c = b;
    } else if ((b & 0xE0) == 0xC0) {
      // The lead byte gives the top bits and each following byte six more: 0xCE 0x91 gives 0x0E,
      // then 0x0E << 6 | 0x11 = 0x391, capital alpha.
      c = b & 0x1F;
      extra = 1;
    } else if ((b & 0xF0) == 0xE0) {
      c = b & 0x0F;
      extra = 2;
    } else if ((b & 0xF8) == 0xF0) {
      c = b & 0x07;
      extra = 3;
    } else {
      return std::nullopt;
    }
    // The last byte of the sequence sits at i + extra, so this keeps the loop below inside a text
    // that is cut off.
    if (extra > 0 && i + extra >= text.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      auto n = static_cast<unsigned char>(text[i + k]);
      if ((n & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (n & 0x3F);
    }
    // Overlong forms and surrogates are not text.
    if ((extra == 1 && c < 0x80) || (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000) || c > 0x10FFFF ||
        (c >= 0xD800 && c <= 0xDFFF))
      return std::nullopt;
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

// The range of c picks the number of bytes: 0x391 is below 0x800 and becomes 0xCE 0x91. Takes c as
// a valid code point.
std::string encode_utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) out += encode_utf8(c);
  return out;
}

bool is_greek_capital(char32_t c) { return c >= 0x0391 && c <= 0x03A9 && c != 0x03A2; }

std::optional<std::vector<std::string>> split_capitals(std::string_view word) {
  auto chars = decode_utf8(word);
  if (!chars) return std::nullopt;
  std::vector<std::string> letters;
  for (char32_t c : *chars) {
    if (!is_greek_capital(c)) return std::nullopt;
    letters.push_back(encode_utf8(c));
  }
  return letters;
}

std::size_t char_count(std::string_view text) {
  auto chars = decode_utf8(text);
  return chars ? chars->size() : text.size();
}

namespace {

// Accented and diaeresis forms, lower and upper, mapped to their plain capital.
char32_t plain_capital(char32_t c) {
  switch (c) {
    case U'ά': case U'Ά': return U'Α';
    case U'έ': case U'Έ': return U'Ε';
    case U'ή': case U'Ή': return U'Η';
    case U'ί': case U'Ί': case U'ϊ': case U'Ϊ': case U'ΐ': return U'Ι';
    case U'ό': case U'Ό': return U'Ο';
    case U'ύ': case U'Ύ': case U'ϋ': case U'Ϋ': case U'ΰ': return U'Υ';
    case U'ώ': case U'Ώ': return U'Ω';
    case U'ς': return U'Σ';
    default: break;
  }
  // Capitals stand 0x20 below their small letters. Final sigma, 0x3C2, is handled above because
  // the same step would give 0x3A2, which is no letter.
  if (c >= 0x03B1 && c <= 0x03C9) return c - 0x20;
  return c;
}

}  // namespace

std::u32string to_grid_form(std::u32string_view text) {
  std::u32string out;
  for (char32_t c : text) out.push_back(plain_capital(c));
  return out;
}

bool is_greek_lower(char32_t c) {
  // U+0390 lies apart from the other small letters, so the range alone would miss it.
  return (c >= 0x03AC && c <= 0x03CE) || c == 0x0390;
}

bool is_greek_upper(char32_t c) {
  return is_greek_capital(c) || c == U'Ά' || c == U'Έ' || c == U'Ή' || c == U'Ί' || c == U'Ό' || c == U'Ύ' ||
         c == U'Ώ' || c == U'Ϊ' || c == U'Ϋ';
}

// Diaeresis alone (ϊ, ϋ) is no accent here.
bool has_accent(char32_t c) {
  switch (c) {
    case U'ά': case U'έ': case U'ή': case U'ί': case U'ό': case U'ύ': case U'ώ': case U'ΐ': case U'ΰ':
    case U'Ά': case U'Έ': case U'Ή': case U'Ί': case U'Ό': case U'Ύ': case U'Ώ':
      return true;
    default:
      return false;
  }
}

}  // namespace zelvora::levels
