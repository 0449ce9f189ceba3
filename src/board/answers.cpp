// The answer letters on the grid, hidden until found, and the restore of the words found before the app stopped.
#include "board/board.hpp"

namespace zelvora::board {

namespace {
constexpr double kCrosswordCellAlpha = 0.6;
}  // namespace

void Board::removeAnswerLetters() {
  for (int w = 1; w <= kGridWords; ++w)
    for (auto& letter : gridletters_[w]) {
      if (!letter) continue;
      p_.transitions.cancelObject(letter.get());
      letter->removeSelf();
      letter.reset();
    }
}

void Board::makeAnswerLetters() {
  const levels::LevelTable& table = *leveltable_;
  for (int w = 1; w <= kGridWords; ++w) {
    int k = 0;
    for (const levels::WordCell& cell : table.board_cells(w)) {
      ++k;
      if (cell.cellnumber < 1 || static_cast<size_t>(cell.cellnumber) >= gridboxes_.size()) continue;
      auto& box = gridboxes_[static_cast<size_t>(cell.cellnumber)];
      auto t = p_.display.newText(&view(), {.text = cell.letter, .x = box->x, .y = box->y, .font = kFont,
                                            .fontSize = static_cast<double>(table.sizeofletter)});
      t->fill = {0.5, 0, 0.5, 1};
      t->alpha = 0;
      t->name = "gridletter";
      gridletters_[w][k] = t;
      box->alpha = kCrosswordCellAlpha;
    }
  }
}

void Board::restorefound() {
  Numbered<int, kGridWords> flags{};
  for (int w = 1; w <= kGridWords; ++w) {
    flags[w] = static_cast<int>(read(progress::foundWordFile(w)));
    if (flags[w] != 1) continue;
    for (auto& letter : gridletters_[w])
      if (letter) letter->alpha = 1;
    play_.wordfound[w] = true;
  }
  // The flags are written before the counter, so where the two disagree the flags tell what was found.
  play_.foundcount = restoredCount(flags, rules_.correctwords);
}

}  // namespace zelvora::board
