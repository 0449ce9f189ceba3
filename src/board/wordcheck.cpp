// The word check at the end of a trace: the dictionary and extra words, the wrong-word sound, grid words, the solve.
#include "board/board.hpp"

namespace zelvora::board {

namespace {
constexpr double kPopScale = 0.5, kWarningBarAlpha = 0.5;
const std::string kPopTag = "boardpop";

// The dictionary key: ASCII capitals in small letters, every other byte as it is.
std::string lookupKey(std::string word) {
  for (char& c : word)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return word;
}
}  // namespace

void Board::checkword() {
  const std::string word = trace_.word();
  const bool inDictionary = shared_.wordTable.contains(lookupKey(word));
  for (const CheckStep& step : board::checkword(play_, rules_, word, trace_.pickcount, inDictionary)) {
    switch (step.kind) {
      case CheckStep::Warning:
        showWarning(step.n);
        break;
      case CheckStep::ExtraWord:
        acceptExtraWord(step);
        break;
      case CheckStep::WrongSound:
        play(3, kWrongChannel);
        break;
      case CheckStep::GridWord:
        revealWord(step.n, step.foundcount);
        break;
      case CheckStep::Solved:
        levelSolved();
        break;
    }
  }
}

void Board::showWarning(int n) {
  warningbar_->alpha = kWarningBarAlpha;
  warningtexts_[n]->alpha = 1;
  timers_.push_back(p_.timers.performWithDelay(
      kWarningMs,
      [this, n](int) {
        warningbar_->alpha = 0;
        warningtexts_[n]->alpha = 0;
      },
      1, guard()));
}

void Board::pop(const plat::ObjectPtr& obj) {
  obj->xScale = obj->yScale = kPopScale;
  p_.transitions.to(obj, {.xScale = 1, .yScale = 1},
                    {.time = kPopMs, .easing = plat::easing::outElastic, .tag = kPopTag});
}

void Board::acceptExtraWord(const CheckStep& step) {
  pop(extrabutton_);
  // The counter is saved before the coins, so that a stop between the two can never pay twice.
  save(progress::kExtraWordsFile, step.extracount);
  if (step.reward > 0) progress::setCoins(p_.store, shared_, read(progress::kCoinsFile) + step.reward);
  play(6, kExtraChannel);
}

void Board::revealWord(int k, int foundcount) {
  save(progress::foundWordFile(k), 1);
  save(progress::kAnswersCounterFile, foundcount);
  for (auto& letter : gridletters_[k]) {
    if (!letter) continue;
    // Hint letters on the word's cells give way to it.
    for (auto& list : shared_.correctlettersh)
      for (auto& hint : list)
        if (hint && hint->x == letter->x && hint->y == letter->y) hint->alpha = 0;
    letter->alpha = 1;
    pop(letter);
  }
  play(5, kFoundChannel);
}

}  // namespace zelvora::board
