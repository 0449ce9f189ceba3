// The trace listeners: the guide line and the band that follow the finger, the traced word and the end of a trace.
#include <cmath>
#include <numbers>

#include "board/board.hpp"

namespace zelvora::board {

namespace {
constexpr double kGuideWidth = 1, kGuideAlpha = 0.25, kBandWidth = 15;
constexpr double kWordBoxHeight = 60, kWordBoxCorner = 5, kWordSize = 50;
}  // namespace

// The diagonal of the bounds, less 2 units on each side, is the length in any direction: bounds of
// 34 by 44 give 30 and 40, so 50.
double Board::linelength(const plat::Line& line) {
  const plat::Bounds b = line.contentBounds();
  const double w = (b.xMax - 2) - (b.xMin + 2), h = (b.yMax - 2) - (b.yMin + 2);
  return std::sqrt(w * w + h * h);
}

// Tile K uses slot 2K - 1 for its guide and slot 2K for its band or its connector to the next
// tile. Replacing a slot takes the old line off the screen first.
void Board::setTraceLine(int slot, LinePtr line) {
  removeTraceLine(slot);
  tracelines_[slot] = std::move(line);
}

void Board::removeTraceLine(int slot) {
  if (tracelines_[slot]) tracelines_[slot]->removeSelf();
  tracelines_[slot].reset();
}

// `initial_[k]` must hold the tile's centre before this or drawBand runs.
void Board::drawGuide(int k, double x, double y) {
  auto guide = p_.display.newLine(backlayer_.get(), initial_[k].first, initial_[k].second, x, y);
  guide->strokeWidth = kGuideWidth;
  guide->alpha = kGuideAlpha;
  setTraceLine(2 * k - 1, guide);
}

// Drawn straight down from the tile, then turned toward the finger.
void Board::drawBand(int k, double length) {
  const auto [cx, cy] = initial_[k];
  auto band = p_.display.newLine(backlayer_.get(), cx, cy, cx, cy + length);
  band->stroke = {1, 1, 1, 1};
  band->strokeWidth = kBandWidth;
  setTraceLine(2 * k, band);
}

void Board::turnBand(int k, double x, double y) {
  if (!tracelines_[2 * k]) return;
  const auto [cx, cy] = initial_[k];
  // Screen y grows downward, so a finger straight below gives 90 degrees and no rotation, and one
  // to the right gives 0 and a rotation of -90.
  const double theta = std::atan2(y - cy, x - cx) * 180 / std::numbers::pi;
  tracelines_[2 * k]->rotation = theta - 90;
}

// The box's lower edge sits 5 units above the wheel, before its border: with the wheel at y 400
// and radius 100, the centre is 265 and the edge 295.
void Board::remakeWordBox(plat::Group* parent) {
  if (madewordbox_) madewordbox_->removeSelf();
  madewordbox_ = p_.display.newRoundedRect(parent, wheelbase_->x,
                                           wheelbase_->y - wheelbase_->radius - kWordBoxHeight / 2 - 5,
                                           shared_._W / 2, kWordBoxHeight, kWordBoxCorner);
  madewordbox_->stroke = {0.8, 0.8, 0.8, 1};
  madewordbox_->strokeWidth = 5;
  madewordbox_->name = "madewordbox";
}

// Reads the traced word afresh, so the trace must be updated before this is called.
void Board::remakeWordText(plat::Group* parent) {
  if (onscreenword_) onscreenword_->removeSelf();
  const double x = wheelbase_->x, y = wheelbase_->y - wheelbase_->radius - kWordBoxHeight / 2 - 5;
  onscreenword_ = p_.display.newText(parent, {.text = trace_.word(), .x = x, .y = y, .fontSize = kWordSize});
  onscreenword_->fill = {0, 0, 0, 1};
  onscreenword_->name = "onscreenword";
}

void Board::drawLine(int k, const plat::TouchEvent& e) {
  const bool gate = shared_.activeCheck1;
  if (e.phase == plat::Phase::Began) {
    if (!lineBegan(trace_, k, gate)) return;
    initial_[k] = {wheeltiles_[k]->x, wheeltiles_[k]->y};
    drawGuide(k, e.x, e.y);
    // The band takes its length from the guide, so the guide has to be drawn first.
    drawBand(k, linelength(*tracelines_[2 * k - 1]));
    turnBand(k, e.x, e.y);
  } else if (e.phase == plat::Phase::Moved) {
    const LineMoved m = lineMoved(trace_, k, gate, alphabet_);
    if (!m.acted) return;
    initial_[k] = {wheeltiles_[k]->x, wheeltiles_[k]->y};
    removeTraceLine(2 * k - 1);
    // Clearing comes before drawing, or the new guide would be removed with the rest.
    if (m.clearAll)
      for (int slot = 1; slot <= kTraceLines; ++slot) removeTraceLine(slot);
    drawGuide(k, e.x, e.y);
    // Far from the tile the band keeps its last length and only turns.
    if (const double length = linelength(*tracelines_[2 * k - 1]); length <= shared_._H) drawBand(k, length);
    turnBand(k, e.x, e.y);
    if (const int j = m.steppedBack) {
      paintIdle(j);
      remakeWordText();
      removeTraceLine(2 * j - 1);
      removeTraceLine(2 * j);
    }
    if (m.appended) {
      // The box is made before the text so that the text is drawn over it.
      remakeWordBox();
      remakeWordText();
    }
  } else if (e.phase == plat::Phase::Ended) {
    if (!lineEnded(trace_, k, gate)) return;
    // The check reads the traced word and the pick count, both of which endTrace clears.
    checkword();
    endTrace(trace_);
    resetTraceObjects();
  } else if (e.phase == plat::Phase::Cancelled && trace_.traceowner[k]) {
    // A touch the system takes away ends its trace without a word.
    dropTrace();
  }
}

// Safe to call with no trace running: without an owner it leaves the trace state and the lines as
// they are. Every owner flag is cleared here because endTrace does not touch them.
void Board::dropTrace() {
  bool live = false;
  for (int k = 1; k <= kTiles; ++k) {
    live |= trace_.traceowner[k];
    trace_.traceowner[k] = false;
  }
  if (!live) return;
  endTrace(trace_);
  resetTraceObjects();
}

void Board::resetTraceObjects() {
  for (int slot = 1; slot <= kTraceLines; ++slot) removeTraceLine(slot);
  if (onscreenword_) onscreenword_->removeSelf();
  onscreenword_.reset();
  // The box is only hidden; the next appended letter replaces it.
  if (madewordbox_) madewordbox_->alpha = 0;
  for (int k = 1; k <= kTiles; ++k) paintIdle(k);
}

}  // namespace zelvora::board
