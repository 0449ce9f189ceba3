// The hint box's grid: its cells on the board's own centres, the hint letters on them, the purchase, the found words.
#include "overlays/modulehelp.hpp"

#include <iostream>

#include "state/progress.hpp"
#include "state/services.hpp"

namespace zelvora::overlays {

namespace {
constexpr double kCellCorner = 5, kHintCellAlpha = 0.7;
constexpr plat::Color kHintColour{0.7, 0.3, 0.7, 1};
// A hint cell's number: ten numbers a word, (word - 1) * 10 + letter.
constexpr int kIdBand = 10;
constexpr int kWords = levels::kWordSlots, kLetters = levels::kLetterFields + 1, kHighestId = kIdBand * kWords;
}  // namespace

void ModuleHelp::buildGrid(Opening& o) {
  const levels::LevelTable& t = *o.helplevel;
  const int cells = o.shape.cells;
  o.helpgrid.assign(static_cast<size_t>(cells) + 1, nullptr);
  o.letterid.assign(static_cast<size_t>(cells) + 1, 0);
  for (int n = 1; n <= cells; ++n) {
    // The board's own routine, so that every centre is the board's to the last bit.
    const levels::CellPoint c = levels::cell_centre(n, o.shape.gridwidth, t.sizeofbox, t.moveleftrigh, t.moveupdown);
    auto cell = p_.display.newRoundedRect(layer(), c.x, c.y, shared_.boxsize, shared_.boxsize, kCellCorner);
    cell->alpha = 0;
    cell->name = "helpgrid";
    o.helpgrid[static_cast<size_t>(n)] = cell;
  }
}

void ModuleHelp::buildHintCells(Opening& o) {
  const levels::LevelTable& t = *o.helplevel;
  for (int w = 1; w <= kWords; ++w)
    for (int k = 1; k <= kLetters; ++k) {
      // An absent eighth-letter field reads as 0: no letter.
      const int n = t.position(w, k);
      if (n <= 0) continue;
      if (n > o.shape.cells) {
        std::cerr << "zelvora: the hint box skips letter " << k << " of word " << w << " of " << o.module
                  << ": cell " << n << " is outside its grid\n";
        continue;
      }
      const RectPtr& cell = o.helpgrid[static_cast<size_t>(n)];
      auto& slot = shared_.correctlettersh[static_cast<size_t>(w - 1)][static_cast<size_t>(k - 1)];
      // A letter shown when the box last closed was bought, and still is.
      const bool bought = slot && slot->alpha > kHintShownAbove;
      if (slot) slot->removeSelf();
      // On the stage itself, above the box: it stays over the board when the box closes.
      slot = p_.display.newText(nullptr, {.text = t.letter(w, k), .x = cell->x, .y = cell->y, .font = kHelpFont,
                                          .fontSize = static_cast<double>(t.sizeofletter)});
      slot->fill = kHintColour;
      slot->alpha = bought ? kHintBought : kHintHidden;
      slot->name = "hintletter";
      cell->alpha = kHintCellAlpha;
      // A cell of two words sells the later word's letter.
      o.letterid[static_cast<size_t>(n)] = (w - 1) * kIdBand + k;
      cell->setTouchListener([this, n](const plat::TouchEvent& e) { return helpletterF(e, n); });
    }
}

bool ModuleHelp::helpletterF(const plat::TouchEvent& e, int cell) {
  if (e.phase != plat::Phase::Ended) return false;
  if (!open_) return true;
  const long long coins = shared_.coinsstackedG.value_or(0);
  const int id = open_->letterid[static_cast<size_t>(cell)];
  if (coins >= kLetterPrice && id >= 1 && id <= kHighestId) {
    const int w = (id + kIdBand - 1) / kIdBand, k = id - kIdBand * (w - 1);
    if (k <= kLetters) {
      auto& letter = shared_.correctlettersh[static_cast<size_t>(w - 1)][static_cast<size_t>(k - 1)];
      if (letter && letter->alpha < kHintShownAbove) {
        letter->alpha = kHintBought;
        progress::setCoins(p_.store, shared_, coins - kLetterPrice);
        redrawCoinText(p_.display, shared_);
      }
    }
  }
  return true;
}

void ModuleHelp::showFoundWords(const Opening& o) {
  for (size_t w = 0; w < shared_.correctlettersh.size(); ++w) {
    if (o.helpfound[w] != 1) continue;
    for (auto& letter : shared_.correctlettersh[w])
      if (letter) letter->alpha = kHintFound;
  }
}

}  // namespace zelvora::overlays
