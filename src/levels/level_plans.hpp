// The hand-laid levels of the general category whose figures are fixed: their sizes, layout and the facts
// that their words, wheel and glossary must meet. The validator checks the level files against these,
// and the level tool fills them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvora::levels {

// One word of a layout: length, first cell, direction.
struct PlannedWord {
  int length = 0;
  int first_cell = 0;
  bool across = true;
};

enum class RelationKind {
  Tail,     // word a is word b without its first letter
  Head,     // word a is the first letters of word b
  End,      // word a is the last letters of word b
  Anagram,  // words a and b hold the same letters in other orders
};

struct WordRelation {
  RelationKind kind;
  int a;
  int b;
};

// A letter that stands on two tiles. Tiles 0 and 0: the tiles are not fixed.
// words_twice: how many grid words hold it twice; -1 every grid word; 0 not fixed.
struct DoubledLetter {
  int tile_a;
  int tile_b;
  int words_twice;
};

// Free: the parentheses hold a synonym, a variant form or a one-word meaning in place of a word class.
// Thing: they name the kind of thing (a plant, an animal).
enum class WordKind { Any, Noun, Adjective, Adverb, ProperName, Free, Thing };

// One glossary entry: the word glossed (a grid word number; -1 any grid word; 0 a word of the
// wheel's letters that is no grid word; -2 a word neither on the grid nor spelled by the wheel) and how
// many definition lines follow its headword line.
struct GlossEntry {
  int word;
  int min_lines;
  int max_lines;
  WordKind kind = WordKind::Any;
  bool senses = false;        // one sense a line: every definition line begins with a capital
  std::vector<int> group{};   // several grid words glossed at once: "a, b, c:" then "(kind, plural)"
};

enum class FactStyle {
  Glossary,
  Promotion,  // the maker's two other games, then a row of five punctuation marks
  Review,     // a review request with the app's name alone on line 2
  GlossaryThenDownloads,  // a glossary on lines 1 to 3, the word game and its downloads on lines 4 and 5
  GlossaryThenRemark,     // one entry on lines 1 and 2 (line 2 another written form, a remark in parentheses),
                          // then a remark of its own in sentences
  GlossaryThenPhrase,     // the glossary, then a last line: a set phrase that holds a grid word
};

struct Extent {
  int rows_min, rows_max, cols_min, cols_max;   // 1-based
  double x_min, x_max, y_min, y_max;           // cell edges, content pixels
};

struct LevelPlan {
  int level;
  int words;
  int wheel;
  int minlength;
  int sizeofbox;
  int sizeofletter;
  int moveleftrigh;
  int moveupdown;
  int cells;
  int gridwidth;
  int facts;
  std::string_view layout;

  int max_fact_chars;
  int crossings_min, crossings_max;
  int used_min, used_max;
  Extent extent;
  int distinct_letters;
  std::vector<DoubledLetter> doubled;
  std::vector<WordRelation> relations;
  std::vector<int> shared_first_cells;
  bool wheel_spells_word1 = false;   // level 1: the wheel in tile order is grid word 1
  int across_min = 0, across_max = 14, down_min = 0, down_max = 14;
  FactStyle style = FactStyle::Glossary;
  std::vector<GlossEntry> glossary;
  bool headword_not_word1 = false;
  bool leftover_word9 = false;       // word slot 9 may repeat the letters of word 5 at position 0

  // Figures of the later hand-laid levels.
  bool shared_first_fixed = true;    // the cells where an across and a down word both begin are the listed ones
  bool extent_exact = false;          // the used cells reach every edge of the rows and columns
  bool own_cell = false;              // every word keeps a cell that no other word uses
  std::vector<int> full_words;        // exactly these grid words use every wheel letter (empty: not fixed)
  bool repeats_fixed = false;
  std::vector<int> repeats;           // how often each repeated wheel letter stands, in rising order
  std::vector<int> twice_words;       // exactly these words hold the doubled letter twice (empty: not fixed)
  bool wheel_backwards = false;       // the wheel read backwards spells no grid word either
  bool wheel_contains = false;        // and holds none, forwards or backwards
  int longest_min = 0;                // the level's longest fact line has at least this many characters
  int phrase_word = 0;                // the grid word that the set phrase of the last line holds
  int highest_cell = 0;               // no used cell beyond this cell number (0: not fixed)
  bool reaches_highest_cell = false;  // and this level's highest used cell is that one: its block's top

  std::vector<PlannedWord> planned_words() const;
};

const std::vector<LevelPlan>& level_plans();

// What is wrong with the plan's layout against its highest cell, if anything.
std::optional<std::string> highest_cell_fault(const LevelPlan& plan);
const LevelPlan* level_plan(int level);   // category 1 only

// Categories 1 levels whose value ranges are fixed: 1, 10 to 18 and 100 to 179.
bool in_fixed_range(int category, int level);

// Names the promotion and review lines must carry.
inline constexpr std::string_view kAppName = "Zelvora";
inline constexpr std::string_view kWordGameName = "Tornavel";
inline constexpr std::string_view kPictureGameName = "Quendrix";

}  // namespace zelvora::levels
