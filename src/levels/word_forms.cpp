// Endings of the common Greek paradigms; two words are forms of one word when they share a stem and their endings
// belong to one paradigm. A stem of two letters counts only between words of four letters or more (ΟΧΙ and ΟΧΙΑ,
// ΣΚΙ and ΣΚΙΑ are other words), or where it is the stem of a short adjective (ΟΛΟ and ΟΛΟΣ; ΠΡΟ and ΠΡΟΣ are
// other words). Words whose forms share no stem, the numeral ΕΝΑΣ and the personal pronouns, are listed whole.
#include "levels/word_forms.hpp"

#include <algorithm>
#include <vector>

#include "levels/greek_text.hpp"

namespace zelvora::levels {

namespace {

constexpr std::size_t kShortestStem = 2, kSureStem = 3, kShortestWordOnAShortStem = 4;

const std::vector<std::vector<std::u32string_view>>& paradigms() {
  static const std::vector<std::vector<std::u32string_view>> p{
      // Nouns and adjectives in -ος, -η or -α, -ο, with their cases and plurals.
      {U"ΟΣ", U"ΟΥ", U"Ο", U"Ε", U"ΟΙ", U"ΩΝ", U"ΟΥΣ", U"Η", U"ΗΣ", U"Α", U"ΑΣ", U"ΕΣ"},
      // Neuters in -ι and in -μα.
      {U"Ι", U"ΙΟΥ", U"ΙΑ", U"ΙΩΝ"},
      {U"ΜΑ", U"ΜΑΤΟΣ", U"ΜΑΤΑ", U"ΜΑΤΩΝ"},
      // Masculines in -ας and -ης.
      {U"ΑΣ", U"Α", U"ΕΣ", U"ΩΝ", U"ΑΔΕΣ", U"ΑΔΩΝ"},
      {U"ΗΣ", U"Η", U"ΕΣ", U"ΩΝ", U"ΗΔΕΣ", U"ΗΔΩΝ"},
      // Neuters in -ος (έτος, έτη) and adjectives in -ύς.
      {U"ΟΣ", U"ΟΥΣ", U"Η", U"ΩΝ"},
      {U"ΥΣ", U"Υ", U"ΙΑ", U"ΙΑΣ", U"ΙΟΙ", U"ΙΕΣ", U"ΙΩΝ"},
      // Verbs in -ω and -άω.
      {U"Ω", U"ΕΙΣ", U"ΕΙ", U"ΟΥΜΕ", U"ΕΤΕ", U"ΟΥΝ", U"Α", U"ΕΣ", U"Ε", U"ΑΜΕ", U"ΑΤΕ", U"ΟΝΤΑΣ"},
      {U"Ω", U"ΑΣ", U"ΑΕΙ", U"ΑΜΕ", U"ΑΤΕ", U"ΑΝΕ", U"ΟΥΝ", U"ΟΥΜΕ"},
  };
  return p;
}

// The adjectives in -ος of a two-letter stem, which take the first paradigm.
constexpr std::u32string_view kShortAdjectiveStems[] = {U"ΟΛ", U"ΝΕ", U"ΙΣ"};

const std::vector<std::vector<std::u32string_view>>& whole_forms() {
  static const std::vector<std::vector<std::u32string_view>> f{
      {U"ΕΝΑΣ", U"ΕΝΑ", U"ΕΝΑΝ", U"ΕΝΟΣ", U"ΜΙΑ", U"ΜΙΑΣ", U"ΜΙΑΝ"},
      {U"ΕΓΩ", U"ΕΜΕΝΑ", U"ΜΟΥ", U"ΜΕ"},
      {U"ΕΣΥ", U"ΕΣΕΝΑ", U"ΣΟΥ", U"ΣΕ"},
      {U"ΕΜΕΙΣ", U"ΕΜΑΣ", U"ΜΑΣ"},
      {U"ΕΣΕΙΣ", U"ΕΣΑΣ", U"ΣΑΣ"},
  };
  return f;
}

bool listed_together(std::u32string_view a, std::u32string_view b) {
  for (const auto& forms : whole_forms())
    if (std::find(forms.begin(), forms.end(), a) != forms.end() && std::find(forms.begin(), forms.end(), b) != forms.end())
      return true;
  return false;
}

bool short_adjective_stem(std::u32string_view stem, std::size_t paradigm) {
  return paradigm == 0 && std::find(std::begin(kShortAdjectiveStems), std::end(kShortAdjectiveStems), stem) !=
                              std::end(kShortAdjectiveStems);
}

bool ends_with(std::u32string_view w, std::u32string_view e) {
  return w.size() >= e.size() && w.substr(w.size() - e.size()) == e;
}

}  // namespace

bool two_forms_of_one_word(std::u32string_view a, std::u32string_view b) {
  if (a == b) return false;
  if (listed_together(a, b)) return true;
  for (std::size_t p = 0; p < paradigms().size(); ++p) {
    const auto& endings = paradigms()[p];
    for (auto ea : endings) {
      if (!ends_with(a, ea) || a.size() - ea.size() < kShortestStem) continue;
      const std::u32string_view stem = a.substr(0, a.size() - ea.size());
      if (stem.size() < kSureStem && std::min(a.size(), b.size()) < kShortestWordOnAShortStem &&
          !short_adjective_stem(stem, p))
        continue;
      for (auto eb : endings)
        if (eb != ea && b.size() == stem.size() + eb.size() && b.substr(0, stem.size()) == stem && ends_with(b, eb))
          return true;
    }
  }
  return false;
}

bool two_forms_of_one_word(std::string_view a, std::string_view b) {
  auto x = decode_utf8(a), y = decode_utf8(b);
  return x && y && two_forms_of_one_word(*x, *y);
}

}  // namespace zelvora::levels
