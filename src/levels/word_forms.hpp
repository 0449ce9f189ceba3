// Two forms of one word (a noun and its plural, a case or a gender of one adjective, two persons of one verb),
// which a level never holds both of: a player takes the second for the first.
#pragma once

#include <string>
#include <string_view>

namespace zelvora::levels {

// Words in the grid form (Greek capitals without accents); true when both are forms of one paradigm on one stem.
bool two_forms_of_one_word(std::u32string_view a, std::u32string_view b);
bool two_forms_of_one_word(std::string_view a, std::string_view b);

}  // namespace zelvora::levels
