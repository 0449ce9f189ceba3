// The level table: every field of one level, in the order the level files state them, with typed access for the board.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/violation.hpp"

namespace zelvora::levels {

inline constexpr int kWordSlots = 14;
inline constexpr int kWheelFields = 7;      // boxletter01 to boxletter07; boxletter08 is optional
inline constexpr int kLetterFields = 7;     // letters 1 to 7 of a word; letter 8 is optional
inline constexpr int kFactLines = 5;

using FieldValue = std::variant<std::string, int>;

struct Field {
  std::string name;
  FieldValue value;
};

// One cell of a grid word: its letter and its cell number.
struct WordCell {
  std::string letter;
  int cellnumber = 0;
};

struct LevelTable {
  std::array<std::string, kWordSlots> correctword;
  std::array<std::string, kWheelFields> boxletter;
  std::optional<std::string> boxletter08;
  // [word - 1][letter - 1] for letters 1 to 7.
  std::array<std::array<std::string, kLetterFields>, kWordSlots> hidenletters;
  std::array<std::array<int, kLetterFields>, kWordSlots> positionletters{};
  // The optional eighth letter of each word and its cell.
  std::array<std::optional<std::string>, kWordSlots> hidenletters8;
  std::array<std::optional<int>, kWordSlots> positionletters8;
  std::array<std::string, kFactLines> fact;
  int wantedwordsnumber = 0;
  int maxlength = 0;
  int minlength = 0;
  int sizeofbox = 0;
  int sizeofletter = 0;
  int moveleftrigh = 0;
  int moveupdown = 0;
  std::optional<std::string> thetitle;
  std::optional<std::string> thequestion;

  // Letter k (1 to 8) of word w (1 to 14); "" where the field is absent.
  const std::string& letter(int w, int k) const;
  // Cell of letter k (1 to 8) of word w (1 to 14); 0 where the field is absent.
  int position(int w, int k) const;

  // The grid words in use, from correctword01 on.
  std::vector<std::string> words() const;
  // Wheel letter of tiles 1 to 7, then tile 8 when boxletter08 is present (any value).
  std::vector<std::string> wheel_letters() const;
  // The cells of word w that carry a letter (position above 0), letters 1 to 7 and,
  // when with_eighth, letter 8.
  std::vector<WordCell> word_cells(int w, bool with_eighth) const;
  // The board reads eighth letters exactly when boxletter08 is present.
  std::vector<WordCell> board_cells(int w) const { return word_cells(w, boxletter08.has_value()); }
  // The hint box reads an eighth letter wherever its position is above 0.
  std::vector<WordCell> hint_cells(int w) const { return word_cells(w, true); }
  // The glossary lines in field order, empty ones included; category 6 shows only the first three.
  const std::array<std::string, kFactLines>& fact_lines() const { return fact; }

  // Slot (1 to 14) of the grid word that a trace spells exactly; an empty trace or an empty slot never matches.
  std::optional<int> grid_word(std::string_view traced) const;

  // Every field that the table states, by name, in the order of the level files.
  std::vector<Field> fields() const;
};

// Field names as the level files spell them.
std::string correctword_name(int k);
std::string boxletter_name(int k);
std::string hidenletters_name(int w, int k);
std::string positionletters_name(int w, int k);
std::string fact_name(int k);

// Reads a level file's JSON (an object whose keys follow the field order). Every problem of the
// fields rule (missing, unknown, out of order, wrong kind, eighth-letter fields, title fields)
// is reported; the table is returned only when there is none.
struct ParsedTable {
  std::optional<LevelTable> table;
  std::vector<Violation> violations;
};
ParsedTable parse_level_table(const nlohmann::ordered_json& json, std::string_view module, int category);

// The level file form of a table, fields in order.
nlohmann::ordered_json to_json(const LevelTable& table);

}  // namespace zelvora::levels
