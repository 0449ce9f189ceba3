// The board's rules over plain state: the trace of one finger, the word check's order and the advance.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace zelvora::board {

inline constexpr int kTiles = 8;
inline constexpr int kGridWords = 14;
inline constexpr int kWordSlots = 9;  // the traced word's slots; slot 9 stays empty

// Lists indexed from 1, as the board numbers tiles and words; slot 0 is unused.
template <typename T, int N>
using Numbered = std::array<T, N + 1>;

// The trace state that the tile listeners and the global trace listeners share.
struct Trace {
  bool traceidle = true;
  int lastpicked = 0;
  Numbered<bool, kTiles> traceorigin{}, traceowner{}, tracestart{}, tilepicked{}, letteradded{};
  int pickcount = 0;
  Numbered<int, kTiles> pickorder{};
  Numbered<std::string, kWordSlots> wordletters{};
  // Whether a traced-word text is on the screen: the board makes an empty one, a trace's end removes it.
  bool wordtext = true;

  // Slots 1 to 8 joined.
  std::string word() const;
};

// The letter of each wheel tile (its `alphabet`), 1 to 8.
using TileLetters = Numbered<std::string, kTiles>;

// Tile K's own listener. "began": K becomes origin and start; true when it acted (the tile is painted white).
bool tileBegan(Trace& t, int k, bool gate);

struct TileMoved {
  bool acted = false;      // the tile is painted white
  bool picked = false;     // K joined the trace (its sound plays)
  int connectorFrom = 0;   // the tile whose lines give way to a connector from it to K
};
TileMoved tileMoved(Trace& t, int k, bool gate);

// Tile K's global listener. "began": true when it takes the trace (and draws its guide line and band).
bool lineBegan(Trace& t, int k, bool gate);

struct LineMoved {
  bool acted = false;       // the guide line is drawn again from K, the band within reach
  bool clearAll = false;    // the trace began on K: every other line goes first
  int steppedBack = 0;      // the tile taken off the trace
  bool appended = false;    // K's letter joined the word: a new word box and text
};
LineMoved lineMoved(Trace& t, int k, bool gate, const TileLetters& letters);

// "ended": true when K owns the trace; the caller runs the word check, then endTrace.
bool lineEnded(Trace& t, int k, bool gate);
void endTrace(Trace& t);

// What one level asks of the word check.
struct LevelRules {
  Numbered<std::string, kGridWords> correctwords{};
  int wantedwordsnumber = 0;
  int minlength = 0, maxlength = 0;
};

// The words found and the extra words of a visit.
struct Play {
  Numbered<bool, kGridWords> wordfound{};
  Numbered<int, kGridWords> savedfound{};
  int foundcount = 0;
  std::vector<std::string> extrafound;
  int extraslots = 1;
  bool extrafresh = true;
  int extracount = 0;
};

inline constexpr int kExtraWordsPerReward = 10;
inline constexpr int kExtraWordReward = 16;

// One thing the word check does, in the order it does them.
struct CheckStep {
  enum Kind {
    Warning,     // show warning `n` (1, 2 or 3) for 1000 ms
    ExtraWord,   // a new extra word: the button pops, `extracount` is saved, `reward` coins are paid, its sound
    WrongSound,  // the wrong-word sound
    GridWord,    // grid word `n` is new: its flag and `foundcount` are saved, its letters pop, its sound
    Solved,      // every grid word is found
  } kind;
  int n = 0;
  int extracount = 0;  // ExtraWord: the count to save
  int reward = 0;      // ExtraWord: coins earned
  int foundcount = 0;  // GridWord: the count to save
};

// The check at the end of a trace: extra-word stage, wrong-word sound, the fourteen grid-word tests and
// the solve test. `inDictionary` is the lookup of the traced word.
std::vector<CheckStep> checkword(Play& play, const LevelRules& level, const std::string& word, int pickcount,
                                 bool inDictionary);

// The level to play of a category: its current level, at most its count.
int levelChoice(int current, int count);
// The number of found flags that stand for a word of the level: what a restored level counts as found.
int restoredCount(const Numbered<int, kGridWords>& flags, const Numbered<std::string, kGridWords>& words);

// The advance of one solved level in its category.
struct Advance {
  std::optional<int> completed;  // to write to the completed-level file
  std::optional<int> current;    // to write to the current-level file
  int load = 0;                  // the level whose table comes next
};
// `current` is raised; `completedAtEntry` is the value read when the board was entered.
Advance advancelevel(int& current, int completedAtEntry, int count);

inline constexpr int kLevelsPerInterstitial = 3;
inline constexpr int kInterstitialReward = 2;

}  // namespace zelvora::board
