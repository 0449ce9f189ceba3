// The findings kept in hand-laid levels.
#include "levels/kept_findings.hpp"

#include <algorithm>

#include "levels/module_name.hpp"

namespace zelvora::levels {

namespace {

struct KeptFinding {
  int level;
  const char* rule;
  const char* begins;
};

// Each level's row fixes its word lengths, doubled tiles, relations and glossed words, and up to level 139 its
// layout; from level 140 its rows and columns but not its cells. For every entry, `zelvora-levels search` went
// through every fill of the level over the everyday and rare words of the vocabulary, each word as long as the
// wheel taken as a wheel: on the fixed layout up to level 139, laid anew from level 140 on. No fill kept the
// level's figures without a finding at least as bad as the one kept.
constexpr KeptFinding kKeptInHandLaidLevels[] = {
    // Two forms of one word that the level's fixed words hold.
    {100, "two-forms", "ΣΤΑΡΙ and ΣΤΑΡΙΑ are"},
    {103, "two-forms", "ΤΡΑΓΟΣ and ΤΡΑΓΟ are"},
    {104, "two-forms", "ΠΑΓΩΝΙΑ and ΠΑΓΩΝΙ are"},
    {108, "two-forms", "ΟΣΤΟ and ΟΣΤΑ are"},
    {129, "two-forms", "ΛΑΙΚΟ and ΛΑΙΚΟΣ are"},
    {130, "two-forms", "ΚΟΛΙΓΑΣ and ΚΟΛΙΓΑ are"},
    {136, "two-forms", "ΣΩΣΤΗ and ΣΩΣΤΑ are"},
    {137, "two-forms", "ΑΓΟΡΑΣ and ΑΓΟΡΑ are"},
    {141, "two-forms", "ΑΕΡΙΟΣ and ΑΕΡΙΟ are"},
    {148, "two-forms", "ΚΡΑΝΙΑ and ΚΡΑΝΙΟ are"},
    {149, "two-forms", "ΑΠΑΝΤΩ and ΑΠΑΝΤΑ are"},
    {179, "two-forms", "ΚΕΦΑΛΙΑ and ΚΕΦΑΛΙ are"},
    // A word 1 and a wheel that the row of the level shares with another.
    {130, "word1", "word 1 ΚΟΛΙΓΑΣ is word 1 of levelsl.levell129"},
    {138, "word1", "word 1 ΣΙΓΟΥΡΑ is word 1 of levelsl.levell121"},
    {114, "same-wheel", "the wheel letters of level 100"},
    {130, "same-wheel", "the wheel letters of level 129"},
    {138, "same-wheel", "the wheel letters of level 121"},
    // A rare word that two hand-laid levels hold.
    {109, "rare-word", "the rare word ΤΣΑΠΙ stands in levelsl.levell18"},
    {117, "rare-word", "the rare word ΜΑΙΑ stands in levelsl.levell116"},
    {114, "rare-word", "the rare word ΠΙΑΣΤΡΑ stands in levelsl.levell100"},
    {130, "rare-word", "the rare word ΛΑΣΟ stands in levelsl.levell111"},
    {141, "rare-word", "the rare word ΦΟΡΕΑΣ stands in levelsl.levell135"},
    {158, "rare-word", "the rare word ΠΙΑΣΤΡΑ stands in levelsl.levell100"},
    {158, "rare-word", "the rare word ΑΠΙΣΤΑ stands in levelsl.levell109"},
    {159, "rare-word", "the rare word ΚΟΤΣΙΑ stands in levelsl.levell128"},
    {163, "rare-word", "the rare word ΣΚΑΡΙ stands in levelsl.levell106"},
    {166, "rare-word", "the rare word ΕΡΑΝΟΣ stands in levelsl.levell155"},
    {166, "rare-word", "the rare word ΝΕΑΡΟΣ stands in levelsl.levell155"},
    {167, "rare-word", "the rare word ΤΙΑΡΑ stands in levelsl.levell158"},
    {171, "rare-word", "the rare word ΠΙΑΤΕΛΑ stands in levelsl.levell131"},
    // Cells on the furniture where the row of the level gives every word its first cell and direction, and the
    // offsets and cell size: no cell can move.
    {105, "furniture", "cell 30 lies on the hint button"},
    {112, "furniture", "cell 31 lies on the hint button"},
    {125, "furniture", "cell 31 lies on the hint button"},
    {125, "furniture", "cell 184 lies on the hint box plates"},
    {125, "furniture", "cell 184 lies on the wheel base"},
    {127, "furniture", "cell 3 lies on the level label"},
    {127, "furniture", "cell 4 lies on the level label"},
    {128, "furniture", "cell 5 lies on the level label"},
    {128, "furniture", "cell 7 lies on the level label"},
    {129, "furniture", "cell 5 lies on the level label"},
    {131, "furniture", "cell 5 lies on the level label"},
    {131, "furniture", "cell 6 lies on the level label"},
    {132, "furniture", "cell 6 lies on the level label"},
    {137, "furniture", "cell 6 lies on the level label"},
    {138, "furniture", "cell 6 lies on the level label"},
    // Cells on the furniture in levels whose rows give only the rows and columns used. The search laid the level's
    // own words and every other fill anew, clear of the furniture, and found none that keeps the row's figures and
    // word classes; 166's row puts its highest cell, 207, on the wheel base.
    {141, "furniture", "cell 26 lies on the level label"},
    {141, "furniture", "cell 50 lies on the hint button"},
    {148, "furniture", "cell 7 lies on the level label"},
    {148, "furniture", "cell 202 lies on the hint box plates"},
    {166, "furniture", "cell 5 lies on the level label"},
    {166, "furniture", "cell 6 lies on the level label"},
    {166, "furniture", "cell 7 lies on the level label"},
    {166, "furniture", "cell 8 lies on the level label"},
    {166, "furniture", "cell 11 lies on the hint button"},
    {166, "furniture", "cell 203 lies on the hint box plates"},
    {166, "furniture", "cell 204 lies on the hint box plates"},
    {166, "furniture", "cell 205 lies on the wheel base"},
    {166, "furniture", "cell 206 lies on the wheel base"},
    {166, "furniture", "cell 207 lies on the wheel base"},
    {170, "furniture", "cell 11 lies on the hint button"},
    {179, "furniture", "cell 6 lies on the level label"},
    {179, "furniture", "cell 7 lies on the level label"},
    {179, "furniture", "cell 8 lies on the level label"},
    // A word the vocabulary refuses (learned, odd, unsuitable or a name).
    {100, "word-verdict", "ΤΡΙΑΣ is learned"},
    {100, "word-verdict", "ΣΤΑΡΙΑ is odd"},
    {103, "word-verdict", "ΑΣΤΟΡΓΗ is odd"},
    {103, "word-verdict", "ΤΡΑΓΟ is odd"},
    {104, "word-verdict", "ΠΝΙΓΩ is unsuitable"},
    {105, "word-verdict", "ΠΟΥΛΙΑ is odd"},
    {105, "word-verdict", "ΠΛΟΥΣ is learned"},
    {105, "word-verdict", "ΛΑΟΙ is odd"},
    {106, "word-verdict", "ΑΣΤΡΙΚΑ is odd"},
    {106, "word-verdict", "ΑΚΡΙΤΑΣ is learned"},
    {106, "word-verdict", "ΑΚΡΙΑ is odd"},
    {107, "word-verdict", "ΚΟΙΤΑΝ is odd"},
    {107, "word-verdict", "ΝΑΤΟΙΚΗ is name"},
    {107, "word-verdict", "ΑΤΟΝΙΚΗ is learned"},
    {108, "word-verdict", "ΟΣΤΟ is learned"},
    {108, "word-verdict", "ΤΟΣΟΝ is learned"},
    {108, "word-verdict", "ΟΣΤΑ is odd"},
    {109, "word-verdict", "ΑΠΙΣΤΙΑ is unsuitable"},
    {109, "word-verdict", "ΠΙΑΤΑ is odd"},
    {109, "word-verdict", "ΑΠΙΣΤΑ is odd"},
    {110, "word-verdict", "ΑΤΙΜΑ is odd"},
    {111, "word-verdict", "ΚΟΧΛΙΑΣ is learned"},
    {112, "word-verdict", "ΣΥΡΟΜΑΙ is learned"},
    {112, "word-verdict", "ΟΡΙΣΜΑ is learned"},
    {112, "word-verdict", "ΟΥΡΑΣ is odd"},
    {112, "word-verdict", "ΡΟΥΜΙ is unsuitable"},
    {117, "word-verdict", "ΓΑΜΑ is unsuitable"},
    {117, "word-verdict", "ΑΓΑ is odd"},
    {117, "word-verdict", "ΜΕΓΑΙΡΑ is unsuitable"},
    {118, "word-verdict", "ΡΟΔΙΝΑ is odd"},
    {118, "word-verdict", "ΝΑΔΙΡ is learned"},
    {119, "word-verdict", "ΑΣΑΦΕΣ is odd"},
    {119, "word-verdict", "ΑΛΑΣ is learned"},
    {120, "word-verdict", "ΚΟΜΗ is learned"},
    {120, "word-verdict", "ΟΙΚΗΜΑ is learned"},
    {121, "word-verdict", "ΓΙΟΥΣ is odd"},
    {121, "word-verdict", "ΑΓΡΟΥΣ is odd"},
    {121, "word-verdict", "ΓΥΡΟΙ is odd"},
    {124, "word-verdict", "ΚΟΝΙΑΚ is unsuitable"},
    {124, "word-verdict", "ΚΝΙΣΑ is learned"},
    {125, "word-verdict", "ΠΛΑΣΤΗ is odd"},
    {128, "word-verdict", "ΣΚΑΡΤΟΙ is odd"},
    {128, "word-verdict", "ΟΡΚΙΣΑ is odd"},
    {128, "word-verdict", "ΚΟΙΤΑΣ is odd"},
    {130, "word-verdict", "ΚΟΛΙΓΑ is odd"},
    {131, "word-verdict", "ΕΛΑΤΑ is odd"},
    {132, "word-verdict", "ΑΠΙΣΤΟΥ is odd"},
    {134, "word-verdict", "ΜΥΛΟΙ is odd"},
    {134, "word-verdict", "ΜΟΡΙΑ is unsuitable"},
    {134, "word-verdict", "ΟΡΜΑ is odd"},
    {134, "word-verdict", "ΟΡΙΑ is odd"},
    {137, "word-verdict", "ΑΓΟΡΑΣ is odd"},
    {137, "word-verdict", "ΑΦΡΟ is odd"},
    {139, "word-verdict", "ΜΠΙΡΑ is unsuitable"},
    {143, "word-verdict", "ΤΣΙΓΑΡΟ is unsuitable"},
    {149, "word-verdict", "ΑΝΑΠΤΩ is learned"},
    {149, "word-verdict", "ΑΠΑΝΤΑ is odd"},
    {149, "word-verdict", "ΑΠΑΤΩ is unsuitable"},
    {158, "word-verdict", "ΑΠΑΤΡΙΣ is learned"},
    {158, "word-verdict", "ΑΠΙΣΤΑ is odd"},
    {164, "word-verdict", "ΒΟΡΑ is odd"},
    {167, "word-verdict", "ΤΑΡΤΑΝ is name"},
    {170, "word-verdict", "ΚΕΡΑΤΟ is unsuitable"},
    {179, "word-verdict", "ΕΛΑΙΑ is learned"},
};

bool matches(const KeptFinding& k, const Violation& v) {
  return v.module == module_name({1, k.level}) && v.rule == k.rule && v.detail.starts_with(k.begins);
}

}  // namespace

bool is_kept(const Violation& v) {
  return std::any_of(std::begin(kKeptInHandLaidLevels), std::end(kKeptInHandLaidLevels),
                     [&](const KeptFinding& k) { return matches(k, v); });
}

std::vector<Violation> stale_kept(const std::vector<Violation>& found) {
  std::vector<Violation> out;
  for (const KeptFinding& k : kKeptInHandLaidLevels)
    if (std::none_of(found.begin(), found.end(), [&](const Violation& v) { return matches(k, v); }))
      out.push_back({module_name({1, k.level}).value_or("?"), "kept-finding",
                     std::string("the kept ") + k.rule + " finding \"" + k.begins + "\" is found no more; drop it"});
  return out;
}

std::vector<Violation> without_kept(std::vector<Violation> found) {
  found.erase(std::remove_if(found.begin(), found.end(), is_kept), found.end());
  return found;
}

}  // namespace zelvora::levels
