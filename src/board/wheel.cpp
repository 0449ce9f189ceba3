// The wheel tiles' own listeners: where a trace starts, which tile joins it, and the connector to it.
#include "board/board.hpp"

namespace zelvora::board {

namespace {
constexpr plat::Color kLit{1, 1, 1, 1};
constexpr plat::Color kIdle{0.8, 0.8, 0.8, 0.01};
constexpr double kConnectorWidth = 15;
}  // namespace

void Board::paintLit(int k) {
  auto& t = *wheeltiles_[k];
  t.fill = t.stroke = kLit;
  t.alpha = 1;
}

// Practically invisible through its colours; the tile keeps its own alpha and so its touches.
void Board::paintIdle(int k) {
  auto& t = *wheeltiles_[k];
  t.fill = t.stroke = kIdle;
}

bool Board::tileTouch(int k, const plat::TouchEvent& e) {
  if (e.phase == plat::Phase::Began) {
    if (tileBegan(trace_, k, shared_.activeCheck1)) paintLit(k);
  } else if (e.phase == plat::Phase::Moved) {
    const TileMoved m = tileMoved(trace_, k, shared_.activeCheck1);
    if (m.acted) paintLit(k);
    if (m.picked) play(2, kPickChannel);
    if (const int j = m.connectorFrom) {
      removeTraceLine(2 * j - 1);
      auto line = p_.display.newLine(backlayer_.get(), wheeltiles_[j]->x, wheeltiles_[j]->y, wheeltiles_[k]->x,
                                     wheeltiles_[k]->y);
      line->stroke = {1, 1, 1, 1};
      line->strokeWidth = kConnectorWidth;
      setTraceLine(2 * j, line);
    }
  }
  return false;  // the trace listeners see the same touch
}

}  // namespace zelvora::board
