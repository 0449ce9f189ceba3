// The board's rules over plain state: the trace of one finger, the word check's order and the advance.
#include "board/rules.hpp"

#include <algorithm>

namespace zelvora::board {

// Empty slots add nothing to the result, so a trace of three letters gives just those three.
std::string Trace::word() const {
  std::string w;
  for (int i = 1; i <= kTiles; ++i) w += wordletters[i];
  return w;
}

// Must run before lineBegan for the same touch, which refuses a tile that is not yet an origin.
// Clearing `traceidle` is what lets later moves pick tiles.
bool tileBegan(Trace& t, int k, bool gate) {
  if (!gate) return false;
  t.traceorigin[k] = true;
  t.traceidle = false;
  t.tracestart[k] = true;
  return true;
}

TileMoved tileMoved(Trace& t, int k, bool gate) {
  TileMoved r;
  if (!gate || t.traceidle) return r;
  r.acted = true;
  // K becomes the sole origin, so lineMoved stops acting for the tile the finger has left.
  for (int j = 1; j <= kTiles; ++j) t.traceorigin[j] = j == k;
  if (!t.tilepicked[k]) {
    ++t.pickcount;
    t.pickorder[k] = t.pickcount;
    t.tilepicked[k] = true;
    t.lastpicked = k;
    r.picked = true;
    for (int j = 1; j <= kTiles; ++j) {
      // The tile before K has a pick number one lower. `letteradded` is tested as well because a
      // tile that was stepped back keeps its old number, which K may now share.
      if (j != k && t.letteradded[j] && t.pickorder[k] - t.pickorder[j] <= 1) {
        r.connectorFrom = j;
        break;
      }
    }
  }
  // Crossing an older tile keeps the band on the last one.
  if (t.pickcount >= 2) {
    const int j = t.lastpicked;
    // With tiles picked 1, 2, 3 and the finger on the first, 3 - 1 = 2 makes the third an origin
    // again. On the second the gap is 1, so that tile stays sole origin and lineMoved can step
    // back to it.
    if (j != k && j >= 1 && t.pickorder[j] - t.pickorder[k] >= 2) t.traceorigin[j] = true;
  }
  return r;
}

bool lineBegan(Trace& t, int k, bool gate) {
  if (!gate || !t.traceorigin[k]) return false;
  t.traceowner[k] = true;
  return true;
}

LineMoved lineMoved(Trace& t, int k, bool gate, const TileLetters& letters) {
  LineMoved r;
  // Lets through the newest tile and the one before it. With three picks, pick 1 fails since 3 >
  // 2, while pick 2 passes since 3 > 3 is false.
  if (!gate || !t.traceorigin[k] || t.pickcount > t.pickorder[k] + 1) return r;
  r.acted = true;
  r.clearAll = t.tracestart[k];
  for (int j = 1; j <= kTiles; ++j) {
    // A last picked tile other than K means the finger has returned to the tile before it, so that
    // last tile leaves the trace.
    if (j == k || t.lastpicked != j || !t.tilepicked[j]) continue;
    t.tilepicked[j] = false;
    t.lastpicked = k;
    t.letteradded[j] = false;
    if (t.wordtext) --t.pickcount;
    for (int i = 1; i <= kTiles; ++i) {
      // The empty next slot marks the end of the word, so with a repeated letter the later copy
      // goes: "E", "E" loses slot 2. Slot 9 stays empty to make this test work for slot 8.
      if (t.wordletters[i] == letters[j] && t.wordletters[i + 1].empty()) {
        t.wordletters[i].clear();
        break;
      }
    }
    t.wordtext = true;
    r.steppedBack = j;
    break;
  }
  // Each tile gives its letter once per trace, however many moves arrive over it.
  if (!t.letteradded[k]) {
    t.letteradded[k] = true;
    for (int i = 1; i <= kTiles; ++i) {
      if (t.wordletters[i].empty()) {
        t.wordletters[i] = letters[k];
        break;
      }
    }
    t.wordtext = true;
    r.appended = true;
  }
  return r;
}

// Ownership stays with the tile where the trace began, even after the origin has moved on, so one
// tile ends the trace.
bool lineEnded(Trace& t, int k, bool gate) {
  if (!gate || !t.traceowner[k]) return false;
  t.traceowner[k] = false;
  return true;
}

// `lastpicked` keeps its value, but with `tilepicked` cleared lineMoved cannot mistake it for a
// tile to step back from.
void endTrace(Trace& t) {
  for (int j = 1; j <= kTiles; ++j) {
    t.traceorigin[j] = t.tracestart[j] = t.tilepicked[j] = t.letteradded[j] = false;
    t.pickorder[j] = 0;
  }
  t.traceidle = true;
  t.wordtext = false;
  for (int i = 1; i <= kTiles; ++i) t.wordletters[i].clear();
  t.pickcount = 0;
}

std::vector<CheckStep> checkword(Play& play, const LevelRules& level, const std::string& word, int pickcount,
                                 bool inDictionary) {
  std::vector<CheckStep> steps;
  const auto& words = level.correctwords;
  const bool gridWord = std::find(words.begin() + 1, words.end(), word) != words.end();

  // The extra-word stage.
  if (inDictionary && !gridWord) {
    const bool allowed = pickcount >= level.minlength && pickcount <= level.maxlength;
    // While `extraslots` is one more than the stored words, the last pass is the free slot. With
    // two stored, passes 1 and 2 look for a repeat and pass 3 stores. A repeat clears
    // `extrafresh`, which blocks storing until the scan's end sets it again.
    const int last = play.extraslots;  // a word stored during the scan does not move its end
    for (int i = 1; i <= last; ++i) {
      const bool stored = i <= static_cast<int>(play.extrafound.size());
      if (stored && play.extrafound[i - 1] == word) {
        play.extrafresh = false;
        steps.push_back({CheckStep::Warning, 2});
      } else if (play.extrafresh) {
        if (!stored && allowed) {
          play.extrafound.push_back(word);
          ++play.extraslots;
          int reward = 0;
          // A count of 9 rises to 10, is set back to 0 and earns 16 coins; the step then carries 0
          // as the count to save.
          if (++play.extracount >= kExtraWordsPerReward) {
            play.extracount = 0;
            reward = kExtraWordReward;
          }
          steps.push_back({CheckStep::ExtraWord, i, play.extracount, reward});
        } else if (!allowed) {
          steps.push_back({CheckStep::Warning, 3});
        }
      }
      if (i == play.extraslots) play.extrafresh = true;
    }
  }

  // The wrong-word sound, unless the grid tests are about to reveal the word.
  bool revealing = false;
  // This has to precede the grid tests, which set `wordfound` and would make a newly found word
  // look old.
  for (int k = 1; k <= kGridWords; ++k)
    if (!word.empty() && words[k] == word && !play.wordfound[k]) revealing = true;
  if (!revealing) steps.push_back({CheckStep::WrongSound});

  for (int k = 1; k <= kGridWords; ++k) {
    if (!words[k].empty() && words[k] == word && !play.wordfound[k] && play.savedfound[k] == 0) {
      play.wordfound[k] = true;
      ++play.foundcount;
      steps.push_back({CheckStep::GridWord, k, 0, 0, play.foundcount});
    } else if (words[k] == word && play.wordfound[k]) {
      steps.push_back({CheckStep::Warning, 1});
    }
  }

  // The last GridWord step already holds the full count, so resetting here does not alter what it
  // saves.
  if (play.foundcount == level.wantedwordsnumber) {
    play.foundcount = 0;
    steps.push_back({CheckStep::Solved});
  }
  return steps;
}

int levelChoice(int current, int count) { return count <= current ? count : current; }

// A flag on an empty word slot is ignored, so it cannot bring the level nearer to solved.
int restoredCount(const Numbered<int, kGridWords>& flags, const Numbered<std::string, kGridWords>& words) {
  int n = 0;
  for (int k = 1; k <= kGridWords; ++k)
    if (flags[k] == 1 && !words[k].empty()) ++n;
  return n;
}

// With 20 levels, solving 20 after 19 were completed writes completed 20 and current 21, and loads
// 20. Solving it again from 21 writes nothing and loads 20.
Advance advancelevel(int& current, int completedAtEntry, int count) {
  Advance a;
  // A finished category replays its last level: what is solved is never above the count.
  const int solved = std::min(current, count);
  if (solved > completedAtEntry) a.completed = solved;
  if (current < count + 1) a.current = ++current;
  a.load = levelChoice(current, count);
  return a;
}

}  // namespace zelvora::board
