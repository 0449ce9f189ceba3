// Level table fields, their order, and the reading and writing of level files.
#include "levels/level_table.hpp"

#include <map>

#include "levels/greek_text.hpp"

namespace zelvora::levels {

namespace {

// Appended rather than joined with +: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
std::string two_digits(int k) {
  // The count of the fill constructor is 1 or 0, so 7 becomes "07" and 12 stays "12".
  std::string s(k < 10 ? 1 : 0, '0');
  s += std::to_string(k);
  return s;
}

// letter() returns a reference, so its "no letter" answer needs a string that outlives the call.
const std::string kNoLetter;

enum class Kind { Text, Number };

// An optional field may be absent without a violation at this stage, but when present its type and
// place are still checked.
struct FieldSpec {
  std::string name;
  Kind kind;
  bool optional;
};

// Listed in file order. parse_level_table dereferences what number_field returns for each of these
// names, so a name added here also needs a branch there, and a line at the same place in
// LevelTable::fields().
const char* const kNumberFields[] = {"wantedwordsnumber", "maxlength",    "minlength", "sizeofbox",
                                     "sizeofletter",      "moveleftrigh", "moveupdown"};

// Every field a table may state, in file order; optional fields stand where they belong.
const std::vector<FieldSpec>& field_specs() {
  // Built once, on the first call. A field's index in this vector is its rank in the order check
  // of parse_level_table, so moving a push_back changes which files are accepted.
  static const std::vector<FieldSpec> specs = [] {
    std::vector<FieldSpec> s;
    for (int k = 1; k <= kWordSlots; ++k) s.push_back({correctword_name(k), Kind::Text, false});
    for (int k = 1; k <= kWheelFields; ++k) s.push_back({boxletter_name(k), Kind::Text, false});
    s.push_back({boxletter_name(8), Kind::Text, true});
    // The letters of all words come first, then the positions of all words; the two are not
    // interleaved word by word.
    for (int w = 1; w <= kWordSlots; ++w)
      for (int k = 1; k <= 8; ++k) s.push_back({hidenletters_name(w, k), Kind::Text, k == 8});
    for (int w = 1; w <= kWordSlots; ++w)
      for (int k = 1; k <= 8; ++k) s.push_back({positionletters_name(w, k), Kind::Number, k == 8});
    for (int k = 1; k <= kFactLines; ++k) s.push_back({fact_name(k), Kind::Text, false});
    for (const char* n : kNumberFields) s.push_back({n, Kind::Number, false});
    s.push_back({"thetitle", Kind::Text, true});
    s.push_back({"thequestion", Kind::Text, true});
    return s;
  }();
  return specs;
}

// Points into t, so a write through the result changes the table; a name that is no number field
// gives nullptr.
int* number_field(LevelTable& t, std::string_view name) {
  if (name == "wantedwordsnumber") return &t.wantedwordsnumber;
  if (name == "maxlength") return &t.maxlength;
  if (name == "minlength") return &t.minlength;
  if (name == "sizeofbox") return &t.sizeofbox;
  if (name == "sizeofletter") return &t.sizeofletter;
  if (name == "moveleftrigh") return &t.moveleftrigh;
  if (name == "moveupdown") return &t.moveupdown;
  return nullptr;
}

}  // namespace

std::string correctword_name(int k) { return "correctword" + two_digits(k); }
std::string boxletter_name(int k) { return "boxletter" + two_digits(k); }
// No zero padding here, unlike the names above: word 3, letter 5 gives "hidenletters35". As k
// stays within 1 to 8, the last digit is the letter and the digits before it are the word.
std::string hidenletters_name(int w, int k) { return "hidenletters" + std::to_string(w) + std::to_string(k); }
std::string positionletters_name(int w, int k) { return "positionletters" + std::to_string(w) + std::to_string(k); }
std::string fact_name(int k) { return "fact" + two_digits(k); }

// Both numbers are 1-based. Letter 8 lives in an array of its own because a table may leave it
// out; an absent letter and numbers out of range both give the empty string.
const std::string& LevelTable::letter(int w, int k) const {
  if (w < 1 || w > kWordSlots || k < 1 || k > 8) return kNoLetter;
  if (k == 8) return hidenletters8[w - 1] ? *hidenletters8[w - 1] : kNoLetter;
  return hidenletters[w - 1][k - 1];
}

// 0 stands for "no cell", whether it was stored, the eighth position is absent or the numbers are
// out of range.
int LevelTable::position(int w, int k) const {
  if (w < 1 || w > kWordSlots || k < 1 || k > 8) return 0;
  if (k == 8) return positionletters8[w - 1].value_or(0);
  return positionletters[w - 1][k - 1];
}

// Empty slots are dropped, so an index here is no slot number: with only slots 1 and 3 filled, the
// word of slot 3 is at index 1. Use grid_word() for the slot.
std::vector<std::string> LevelTable::words() const {
  std::vector<std::string> out;
  for (const auto& w : correctword)
    if (!w.empty()) out.push_back(w);
  return out;
}

std::vector<std::string> LevelTable::wheel_letters() const {
  std::vector<std::string> out(boxletter.begin(), boxletter.end());
  if (boxletter08) out.push_back(*boxletter08);
  return out;
}

// Keeps letter order and skips letters without a cell. With with_eighth false, an eighth letter is
// left out even if the table holds it.
std::vector<WordCell> LevelTable::word_cells(int w, bool with_eighth) const {
  std::vector<WordCell> out;
  for (int k = 1; k <= (with_eighth ? 8 : 7); ++k)
    if (position(w, k) > 0) out.push_back({letter(w, k), position(w, k)});
  return out;
}

// Gives the 1-based slot, the lowest one if a word stands twice. The comparison is byte for byte,
// so case and accents must match.
std::optional<int> LevelTable::grid_word(std::string_view traced) const {
  if (traced.empty()) return std::nullopt;
  for (int k = 0; k < kWordSlots; ++k)
    if (!correctword[k].empty() && correctword[k] == traced) return k + 1;
  return std::nullopt;
}

// The order here must match field_specs(), or a file written through to_json() would fail the
// order check when read back. Absent optional fields are left out, not written as empty.
std::vector<Field> LevelTable::fields() const {
  std::vector<Field> out;
  for (int k = 1; k <= kWordSlots; ++k) out.push_back({correctword_name(k), correctword[k - 1]});
  for (int k = 1; k <= kWheelFields; ++k) out.push_back({boxletter_name(k), boxletter[k - 1]});
  if (boxletter08) out.push_back({boxletter_name(8), *boxletter08});
  for (int w = 1; w <= kWordSlots; ++w) {
    for (int k = 1; k <= kLetterFields; ++k) out.push_back({hidenletters_name(w, k), hidenletters[w - 1][k - 1]});
    if (hidenletters8[w - 1]) out.push_back({hidenletters_name(w, 8), *hidenletters8[w - 1]});
  }
  for (int w = 1; w <= kWordSlots; ++w) {
    for (int k = 1; k <= kLetterFields; ++k)
      out.push_back({positionletters_name(w, k), positionletters[w - 1][k - 1]});
    if (positionletters8[w - 1]) out.push_back({positionletters_name(w, 8), *positionletters8[w - 1]});
  }
  for (int k = 1; k <= kFactLines; ++k) out.push_back({fact_name(k), fact[k - 1]});
  out.push_back({"wantedwordsnumber", wantedwordsnumber});
  out.push_back({"maxlength", maxlength});
  out.push_back({"minlength", minlength});
  out.push_back({"sizeofbox", sizeofbox});
  out.push_back({"sizeofletter", sizeofletter});
  out.push_back({"moveleftrigh", moveleftrigh});
  out.push_back({"moveupdown", moveupdown});
  if (thetitle) out.push_back({"thetitle", *thetitle});
  if (thequestion) out.push_back({"thequestion", *thequestion});
  return out;
}

nlohmann::ordered_json to_json(const LevelTable& table) {
  // ordered_json keeps insertion order; the default json type sorts its keys and would lose the
  // file order.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (const auto& f : table.fields()) {
    if (const auto* s = std::get_if<std::string>(&f.value))
      j[f.name] = *s;
    else
      j[f.name] = std::get<int>(f.value);
  }
  return j;
}

// Works in stages: names, order, presence and types first, then the copy into the table, then the
// rules between fields. The result holds a table only if no stage found a violation.
ParsedTable parse_level_table(const nlohmann::ordered_json& json, std::string_view module, int category) {
  ParsedTable result;
  auto fail = [&](std::string detail) { result.violations.push_back({std::string(module), "fields", std::move(detail)}); };
  if (!json.is_object()) {
    fail("the level file holds no object of fields");
    return result;
  }
  const auto& specs = field_specs();
  std::map<std::string, std::size_t, std::less<>> index;
  for (std::size_t i = 0; i < specs.size(); ++i) index[specs[i].name] = i;

  // Order: the fields the file states must follow the table's order.
  std::size_t last = 0;
  std::string last_name;
  bool any = false;
  for (const auto& [key, value] : json.items()) {
    auto it = index.find(key);
    if (it == index.end()) {
      fail("unknown field \"" + key + "\"");
      continue;
    }
    // With ranks 1, 5, 2, 3, 6, both 2 and 3 are reported against 5, and 6 passes.
    if (any && it->second < last) fail("field " + key + " stands after " + last_name + ", out of order");
    // The mark only moves forward, so one early field does not hide later ones that are also out
    // of place.
    if (!any || it->second > last) {
      last = it->second;
      last_name = key;
    }
    any = true;
  }

  LevelTable t;
  // Goes on after a bad field, so one run reports all of them.
  for (const auto& spec : specs) {
    auto it = json.find(spec.name);
    if (it == json.end()) {
      if (!spec.optional) fail("field " + spec.name + " is missing");
      continue;
    }
    if (spec.kind == Kind::Text && !it->is_string()) {
      fail("field " + spec.name + " must be text");
      continue;
    }
    if (spec.kind == Kind::Number) {
      // A number written as 3.0 is parsed as floating point and refused here.
      if (!it->is_number_integer()) {
        fail("field " + spec.name + " must be a whole number");
        continue;
      }
      // Read wide first, so that 3000000000 is seen as out of range instead of being narrowed to
      // some other int.
      auto v = it->get<long long>();
      if (v < -100000 || v > 100000) {
        fail("field " + spec.name + " is out of any sensible range");
        continue;
      }
    }
  }
  // The copying below relies on this return: at() throws on a missing field and get() on a wrong
  // type.
  if (!result.violations.empty()) return result;

  auto text = [&](const std::string& name) { return json.at(name).get<std::string>(); };
  // The range check has bounded the value to 100000 either way, so the cast to int loses nothing.
  auto number = [&](const std::string& name) { return static_cast<int>(json.at(name).get<long long>()); };
  auto has = [&](const std::string& name) { return json.contains(name); };

  for (int k = 1; k <= kWordSlots; ++k) t.correctword[k - 1] = text(correctword_name(k));
  for (int k = 1; k <= kWheelFields; ++k) t.boxletter[k - 1] = text(boxletter_name(k));
  if (has(boxletter_name(8))) t.boxletter08 = text(boxletter_name(8));
  for (int w = 1; w <= kWordSlots; ++w) {
    for (int k = 1; k <= kLetterFields; ++k) {
      t.hidenletters[w - 1][k - 1] = text(hidenletters_name(w, k));
      t.positionletters[w - 1][k - 1] = number(positionletters_name(w, k));
    }
    if (has(hidenletters_name(w, 8))) t.hidenletters8[w - 1] = text(hidenletters_name(w, 8));
    if (has(positionletters_name(w, 8))) t.positionletters8[w - 1] = number(positionletters_name(w, 8));
  }
  for (int k = 1; k <= kFactLines; ++k) t.fact[k - 1] = text(fact_name(k));
  for (const char* n : kNumberFields) *number_field(t, n) = number(n);
  if (has("thetitle")) t.thetitle = text("thetitle");
  if (has("thequestion")) t.thequestion = text("thequestion");

  // Eighth letters: the board reads letter 8 of every word exactly when boxletter08 is present.
  auto rule = [&](const char* name, std::string detail) {
    result.violations.push_back({std::string(module), name, std::move(detail)});
  };
  for (int w = 1; w <= kWordSlots; ++w) {
    const auto& pos = t.positionletters8[w - 1];
    // A word without an eighth letter must still state its position, as 0; its hidenletters field
    // may then be absent.
    if (t.boxletter08 && !pos)
      rule("eighth-letter", "boxletter08 is present but " + positionletters_name(w, 8) + " is missing");
    if (pos && *pos > 0 && !t.hidenletters8[w - 1])
      rule("eighth-letter", positionletters_name(w, 8) + " is above 0 but " + hidenletters_name(w, 8) + " is missing");
    if (pos && *pos > 0 && !t.boxletter08)
      rule("eighth-letter",
           positionletters_name(w, 8) + " is above 0 without boxletter08: the board would not show that letter");
  }
  // Title and question belong to categories 2 to 6 only.
  if (category == 1) {
    // field_specs() marks both fields optional because the need for them depends on the category,
    // which is settled here. Only presence counts: an empty text is still a field.
    if (t.thetitle) rule("title", "a table of category 1 has no thetitle");
    if (t.thequestion) rule("title", "a table of category 1 has no thequestion");
  } else {
    if (!t.thetitle) rule("title", "field thetitle is missing");
    if (!t.thequestion) rule("title", "field thequestion is missing");
  }
  if (!result.violations.empty()) return result;
  result.table = std::move(t);
  return result;
}

}  // namespace zelvora::levels
