// Level completion: the solve with its saves, the advance, the interstitial offer, and the next-level disc.
#include "board/board.hpp"

namespace zelvora::board {

namespace {
const char* const kNoNextLevelLines[] = {"Η επόμενη πίστα", "δεν ανοίγει."};
}  // namespace

void Board::levelSolved() {
  play(4, kWinChannel);
  shared_.activeCheck1 = false;
  // The level's finds are cleared before the advance is saved: a stop between the two can never show the
  // solved level's words on the next one. All of the solve's saves reach the disk as one group, so that a
  // stop can fall between them only for the moment of their renames.
  plat::FileWriter::Group solve(&p_.files);
  clearFoundFiles();
  save(progress::kAnswersCounterFile, 0);
  advancelevel();
  for (auto& t : wheelletters_)
    if (t) t->alpha = 0;
  for (int k = 1; k <= kTiles; ++k) wheeltiles_[k]->alpha = 0;
  nextlvlcircle_->alpha = 1;
  // A next level that cannot open is said on the disc at once; its tap shows the way out.
  const bool opens = leveltable_ || currentlvl_[chozencategory_] > count();
  p_.display.setText(*nextlvltexts_[1], opens ? kNextLevelLines[0] : kNoNextLevelLines[0]);
  p_.display.setText(*nextlvltexts_[2], opens ? kNextLevelLines[1] : kNoNextLevelLines[1]);
  for (int i = 1; i <= 2; ++i) nextlvltexts_[i]->alpha = 1;
  for (auto& t : facttexts_)
    if (t) t->alpha = 1;
  offerInterstitial();
}

void Board::advancelevel() {
  const progress::Category& c = progress::category(chozencategory_);
  const Advance a = board::advancelevel(currentlvl_[chozencategory_], completedlvl_[chozencategory_], c.count);
  if (a.completed) save(c.completedFile, *a.completed);
  if (a.current) save(c.currentFile, *a.current);
  chooseLevel();
}

void Board::offerInterstitial() {
  save(progress::kAdsCounterFile, progress::bounded(read(progress::kAdsCounterFile) + 1));
  const long long solved = read(progress::kAdsCounterFile);
  if (solved < kLevelsPerInterstitial || !ads_ || !ads_->isLoaded(plat::kInterstitial)) return;
  save(progress::kAdsCounterFile, 0);
  progress::setCoins(p_.store, shared_, read(progress::kCoinsFile) + kInterstitialReward);
  ads_->show(plat::kInterstitial);
}

bool Board::gonextlvl(const plat::TouchEvent& e) {
  if (e.phase != plat::Phase::Ended) return false;
  p_.audio.play(shared_.buttonsound, {.channel = kClickChannel});
  for (int k = 1; k <= kGridWords; ++k) play_.wordfound[k] = false;
  for (int k = 1; k <= kGridWords; ++k) {
    save(progress::foundWordFile(k), 0);
    play_.savedfound[k] = static_cast<int>(read(progress::foundWordFile(k)));
  }
  if (currentlvl_[chozencategory_] > count()) {
    shared_.activeCheck1 = true;
    clearFoundFiles();
    save(progress::kAnswersCounterFile, 0);
    save(progress::kChosenCategoryFile, 0);
    p_.scenes.gotoScene("donelvls", plat::Effect::CrossFade);
    return true;
  }
  clearFoundFiles();
  save(progress::kAnswersCounterFile, 0);
  shared_.activeCheck1 = true;
  buildboard();
  nextlvlcircle_->alpha = 0;
  for (int i = 1; i <= 2; ++i) nextlvltexts_[i]->alpha = 0;
  // Fresh overlay modules: the next level starts with no hint letters.
  modulesettings_.reset();
  modulehelp_.reset();
  moduleextra_.reset();
  loadOverlays();
  return true;
}

}  // namespace zelvora::board
