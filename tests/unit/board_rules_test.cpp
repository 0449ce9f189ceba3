// The board's plain rules: picking tiles and stepping back, the word check's order, the advance.
#include <gtest/gtest.h>

#include "board/rules.hpp"

namespace zelvora::board {
namespace {

// One touch event as the board delivers it: the listener of the tile under the finger (0 = none), then the
// eight global trace listeners in tile order.
struct Wheel {
  Trace t;
  TileLetters letters{"", "Α", "Β", "Γ", "Δ", "Ε", "Ζ", "Η", "Θ"};
  bool gate = true;
  std::vector<int> picked, steppedBack, connectors;
  std::vector<int> ended;

  void began(int tile) {
    if (tile) tileBegan(t, tile, gate);
    for (int k = 1; k <= kTiles; ++k) lineBegan(t, k, gate);
  }
  void moved(int tile) {
    if (tile) {
      TileMoved m = tileMoved(t, tile, gate);
      if (m.picked) picked.push_back(tile);
      if (m.connectorFrom) connectors.push_back(m.connectorFrom * 10 + tile);
    }
    for (int k = 1; k <= kTiles; ++k) {
      LineMoved m = lineMoved(t, k, gate, letters);
      if (m.steppedBack) steppedBack.push_back(m.steppedBack);
    }
  }
  std::string lift() {
    std::string word;
    for (int k = 1; k <= kTiles; ++k) {
      if (lineEnded(t, k, gate)) {
        ended.push_back(k);
        word = t.word();
        endTrace(t);
      }
    }
    return word;
  }
};

TEST(BoardTrace, PicksStepsBackAndCrossesAsOneFingerMoves) {
  Wheel w;
  w.began(3);
  EXPECT_TRUE(w.t.traceowner[3]);
  EXPECT_EQ(w.t.pickcount, 0);
  w.moved(3);  // within the start tile: it is picked now
  w.moved(1);
  w.moved(5);
  EXPECT_EQ(w.t.word(), "ΓΑΕ");
  EXPECT_EQ(w.t.pickcount, 3);
  w.moved(1);  // back onto the tile before the last: 5 comes off
  EXPECT_EQ(w.steppedBack, std::vector<int>{5});
  EXPECT_EQ(w.t.word(), "ΓΑ");
  EXPECT_EQ(w.t.pickcount, 2);
  EXPECT_EQ(w.t.lastpicked, 1);
  EXPECT_FALSE(w.t.tilepicked[5]);
  EXPECT_EQ(w.t.pickorder[5], 3);  // kept until picked again
  w.moved(5);
  w.moved(3);  // an older tile: crossed, nothing changes
  EXPECT_TRUE(w.t.traceorigin[3]);
  EXPECT_TRUE(w.t.traceorigin[5]);
  EXPECT_EQ(w.t.word(), "ΓΑΕ");
  w.moved(2);
  EXPECT_EQ(w.t.word(), "ΓΑΕΒ");
  EXPECT_EQ(w.picked, (std::vector<int>{3, 1, 5, 5, 2}));
  EXPECT_EQ(w.connectors, (std::vector<int>{31, 15, 15, 52}));
  EXPECT_EQ(w.t.pickorder[2], 4);
  EXPECT_EQ(w.lift(), "ΓΑΕΒ");
  EXPECT_EQ(w.ended, std::vector<int>{3});  // the tile it began on owns it
  EXPECT_TRUE(w.t.traceidle);
  EXPECT_EQ(w.t.pickcount, 0);
  EXPECT_EQ(w.t.word(), "");
  EXPECT_EQ(w.t.lastpicked, 2);  // kept until the next pick
}

TEST(BoardTrace, StartTileAndEdgeCases) {
  {  // a tap without a move picks nothing
    Wheel w;
    w.began(4);
    EXPECT_EQ(w.lift(), "");
    EXPECT_TRUE(w.picked.empty());
  }
  {  // the first move off the start tile onto no tile appends its letter without a pick
    Wheel w;
    w.began(1);
    w.moved(0);
    EXPECT_EQ(w.t.word(), "Α");
    EXPECT_EQ(w.t.pickcount, 0);
    w.moved(2);
    EXPECT_EQ(w.t.pickorder[2], 1);
    EXPECT_EQ(w.connectors, std::vector<int>{12});
    EXPECT_EQ(w.lift(), "ΑΒ");
  }
  {  // back onto the start tile from the second one
    Wheel w;
    w.began(1);
    w.moved(1);
    w.moved(2);
    w.moved(1);
    EXPECT_EQ(w.steppedBack, std::vector<int>{2});
    EXPECT_EQ(w.t.word(), "Α");
    EXPECT_EQ(w.t.pickcount, 1);
  }
  {  // a touch that begins off the tiles starts nothing
    Wheel w;
    w.began(0);
    w.moved(1);
    w.moved(2);
    EXPECT_TRUE(w.picked.empty());
    EXPECT_EQ(w.lift(), "");
    EXPECT_TRUE(w.ended.empty());
  }
  {  // with the gate closed nothing acts
    Wheel w;
    w.gate = false;
    w.began(1);
    w.moved(1);
    EXPECT_TRUE(w.t.traceidle);
    EXPECT_EQ(w.t.word(), "");
  }
  {  // eight tiles, and a step back from the eighth empties slot 8
    Wheel w;
    w.began(1);
    for (int k = 1; k <= kTiles; ++k) w.moved(k);
    EXPECT_EQ(w.t.word(), "ΑΒΓΔΕΖΗΘ");
    w.moved(7);
    EXPECT_EQ(w.t.word(), "ΑΒΓΔΕΖΗ");
    EXPECT_EQ(w.t.pickcount, 7);
  }
}

LevelRules level3() {
  LevelRules l;
  l.correctwords[1] = "ΝΕΡΟ";
  l.correctwords[2] = "ΝΟΕ";
  l.correctwords[3] = "ΡΟΕ";
  l.wantedwordsnumber = 3;
  l.minlength = 3;
  l.maxlength = 4;
  return l;
}

using K = CheckStep::Kind;
std::vector<K> kinds(const std::vector<CheckStep>& steps) {
  std::vector<K> out;
  for (auto& s : steps) out.push_back(s.kind);
  return out;
}

TEST(BoardWordCheck, StagesRunInTheirOrder) {
  const LevelRules l = level3();
  Play p;
  // Neither dictionary nor grid: the wrong sound only.
  EXPECT_EQ(kinds(checkword(p, l, "ΡΕΝ", 3, false)), std::vector<K>{K::WrongSound});
  // A new extra word: stored, counted, and the wrong sound as well.
  auto s = checkword(p, l, "ΕΡΟ", 3, true);
  EXPECT_EQ(kinds(s), (std::vector<K>{K::ExtraWord, K::WrongSound}));
  EXPECT_EQ(s[0].extracount, 1);
  EXPECT_EQ(s[0].reward, 0);
  EXPECT_EQ(p.extrafound, std::vector<std::string>{"ΕΡΟ"});
  EXPECT_EQ(p.extraslots, 2);
  // The same again: warning 2.
  s = checkword(p, l, "ΕΡΟ", 3, true);
  EXPECT_EQ(kinds(s), (std::vector<K>{K::Warning, K::WrongSound}));
  EXPECT_EQ(s[0].n, 2);
  EXPECT_TRUE(p.extrafresh);
  // A dictionary word of the wrong length: warning 3 at every slot scanned (two here).
  s = checkword(p, l, "ΝΕ", 2, true);
  EXPECT_EQ(kinds(s), (std::vector<K>{K::Warning, K::Warning, K::WrongSound}));
  EXPECT_EQ(s[1].n, 3);
  EXPECT_EQ(p.extracount, 1);
  // A grid word (in the dictionary or not): revealed, no wrong sound, never an extra word.
  s = checkword(p, l, "ΝΟΕ", 3, true);
  EXPECT_EQ(kinds(s), std::vector<K>{K::GridWord});
  EXPECT_EQ(s[0].n, 2);
  EXPECT_EQ(s[0].foundcount, 1);
  EXPECT_EQ(p.extrafound.size(), 1u);
  // The same grid word again: wrong sound, then warning 1.
  s = checkword(p, l, "ΝΟΕ", 3, false);
  EXPECT_EQ(kinds(s), (std::vector<K>{K::WrongSound, K::Warning}));
  EXPECT_EQ(s[1].n, 1);
  // An empty trace: the wrong sound only.
  EXPECT_EQ(kinds(checkword(p, l, "", 0, true)), std::vector<K>{K::WrongSound});
  // The last two grid words: the second solves the level, and the count starts again.
  EXPECT_EQ(kinds(checkword(p, l, "ΡΟΕ", 3, false)), std::vector<K>{K::GridWord});
  s = checkword(p, l, "ΝΕΡΟ", 4, true);
  EXPECT_EQ(kinds(s), (std::vector<K>{K::GridWord, K::Solved}));
  EXPECT_EQ(s[0].foundcount, 3);
  EXPECT_EQ(p.foundcount, 0);
}

TEST(BoardWordCheck, TenthExtraWordPaysAndRestartsTheCount) {
  const LevelRules l = level3();
  Play p;
  p.extracount = 9;
  auto s = checkword(p, l, "ΕΡΟ", 3, true);
  ASSERT_EQ(s[0].kind, K::ExtraWord);
  EXPECT_EQ(s[0].extracount, 0);
  EXPECT_EQ(s[0].reward, kExtraWordReward);
  EXPECT_EQ(p.extracount, 0);
}

TEST(BoardWordCheck, RestoredWordsAnswerAsFound) {
  const LevelRules l = level3();
  Play p;
  p.savedfound[1] = 1;
  p.wordfound[1] = true;
  p.foundcount = 1;
  auto s = checkword(p, l, "ΝΕΡΟ", 4, true);
  EXPECT_EQ(kinds(s), (std::vector<K>{K::WrongSound, K::Warning}));
  EXPECT_EQ(p.foundcount, 1);
}

TEST(BoardWordCheck, WordOfEarlierLevelOutsideTheseLimits) {
  LevelRules l = level3();
  Play p;
  p.extrafound = {"ΑΛΛΗ", "ΜΙΑ"};
  p.extraslots = 3;
  l.minlength = 4;
  // Warning 3 at slot 1, warning 2 where it is stored.
  auto s = checkword(p, l, "ΜΙΑ", 3, true);
  ASSERT_EQ(kinds(s), (std::vector<K>{K::Warning, K::Warning, K::WrongSound}));
  EXPECT_EQ(s[0].n, 3);
  EXPECT_EQ(s[1].n, 2);
}

TEST(BoardAdvance, SavesTheAdvanceWithinTheCount) {
  struct Case {
    int current, completed, count;
    std::optional<int> writesCompleted, writesCurrent;
    int load;
  };
  const Case cases[] = {
      {12, 11, 433, 12, 13, 13},           // the next level
      {5, 10, 433, std::nullopt, 6, 6},    // a replay below the completed level
      {433, 432, 433, 433, 434, 433},      // the last level: finished, its table again
      {434, 433, 433, std::nullopt, std::nullopt, 433},  // a finished category replayed
      {36, 30, 35, 35, std::nullopt, 35},  // never above the count
  };
  for (const Case& c : cases) {
    int current = c.current;
    Advance a = advancelevel(current, c.completed, c.count);
    EXPECT_EQ(a.completed, c.writesCompleted) << c.current;
    EXPECT_EQ(a.current, c.writesCurrent) << c.current;
    EXPECT_EQ(a.load, c.load) << c.current;
  }
  EXPECT_EQ(levelChoice(12, 433), 12);
  EXPECT_EQ(levelChoice(434, 433), 433);
}

TEST(BoardRestore, CountsTheFlagsOfWordsOfTheLevel) {
  Numbered<std::string, kGridWords> words{};
  words[1] = "ΝΕΡΟ";
  words[2] = "ΝΟΕ";
  Numbered<int, kGridWords> flags{};
  flags[1] = 1;
  flags[2] = 2;  // no find
  flags[9] = 1;  // no word there
  EXPECT_EQ(restoredCount(flags, words), 1);
}

}  // namespace
}  // namespace zelvora::board
