// The settings box over the board: music and sound effects on or off, back to the level, or leave it.
#include "overlays/modulesettings.hpp"

#include <string>

#include "state/progress.hpp"

namespace zelvora::overlays {

namespace {

constexpr int kSwitchChannel = channels::kButtonClick, kLeaveChannel = channels::kCloseClick;
// The sounds switch reaches every effect: the clicks of the board and the boxes and all the board's sounds.
constexpr int kFirstEffectChannel = channels::kButtonClick, kLastEffectChannel = channels::kExtraWord;
constexpr double kPlateAlpha = 0.8, kLabelSize = 30, kOffAlpha = 0.5;
constexpr double kBigW = 200, kBigH = 150, kBigDx = 110, kBigDy = -85;
constexpr double kSmallW = 150, kSmallH = 80, kSmallDx = 85, kSmallDy = 50;

double labelAlpha(long long setting) { return setting == progress::kOff ? kOffAlpha : 1; }

}  // namespace

void ModuleSettings::setbox() {
  music_ = progress::read(p_.store, progress::kMusicFile);
  sounds_ = progress::read(p_.store, progress::kSoundFile);

  openLayer("setbox");
  const double cx = shared_._W / 2, cy = shared_._H / 2;
  picture("images/settingsbg.jpg");
  dimScreen();
  auto button = [this](const char* name, const char* label, double x, double y, double w, double h) {
    auto r = plate(name, x, y, w, h);
    r->alpha = kPlateAlpha;
    return std::pair{r, text(label, x, y, plat::kSystemFont, kLabelSize, kWhite)};
  };
  backPlate_ = button("backtolevel", "Επιστροφή\nστην πίστα!", cx - kBigDx, cy + kBigDy, kBigW, kBigH).first;
  leavePlate_ = button("gotoMenu", "  Πίσω στις\nκατηγορίες!", cx + kBigDx, cy + kBigDy, kBigW, kBigH).first;
  std::tie(musicPlate_, musicLabel_) = button("stopMusic", "Μουσική", cx - kSmallDx, cy + kSmallDy, kSmallW, kSmallH);
  std::tie(soundPlate_, soundLabel_) = button("stopSound", "Ήχοι", cx + kSmallDx, cy + kSmallDy, kSmallW, kSmallH);
  loadClick();
  musicLabel_->alpha = labelAlpha(music_);
  soundLabel_->alpha = labelAlpha(sounds_);

  // None of the four consumes its touch: the board's leave check acts on the same one.
  musicPlate_->setTouchListener([this](const plat::TouchEvent& e) { return stopMusic(e), false; });
  soundPlate_->setTouchListener([this](const plat::TouchEvent& e) { return stopSound(e), false; });
  backPlate_->setTouchListener([this](const plat::TouchEvent& e) { return removesetbox(e), false; });
  leavePlate_->setTouchListener([this](const plat::TouchEvent& e) { return gotoMenu(e), false; });
}

void ModuleSettings::stopMusic(const plat::TouchEvent& e) {
  if (e.phase != plat::Phase::Ended) return;
  const bool turnOff = music_ == progress::kOn;
  click(kSwitchChannel);
  if (turnOff) p_.audio.pause(channels::kMusic);
  else p_.audio.resume(channels::kMusic);
  musicLabel_->alpha = turnOff ? kOffAlpha : 1;
  p_.store.save(progress::kMusicFile, turnOff ? progress::kOff : progress::kOn);
  music_ = progress::read(p_.store, progress::kMusicFile);
}

void ModuleSettings::stopSound(const plat::TouchEvent& e) {
  if (e.phase != plat::Phase::Ended) return;
  const bool turnOff = sounds_ == progress::kOn;
  // The click starts first: switching off cuts it short, switching on lets it be heard as the volume returns.
  click(kSwitchChannel);
  for (int ch = kFirstEffectChannel; ch <= kLastEffectChannel; ++ch) p_.audio.setVolume(turnOff ? 0 : 1, ch);
  soundLabel_->alpha = turnOff ? kOffAlpha : 1;
  p_.store.save(progress::kSoundFile, turnOff ? progress::kOff : progress::kOn);
  sounds_ = progress::read(p_.store, progress::kSoundFile);
}

void ModuleSettings::removeBox() {
  for (auto* r : {musicPlate_.get(), soundPlate_.get(), backPlate_.get(), leavePlate_.get()}) r->clearTouchListener();
  closeLayer();
  musicPlate_.reset();
  soundPlate_.reset();
  backPlate_.reset();
  leavePlate_.reset();
  musicLabel_.reset();
  soundLabel_.reset();
}

void ModuleSettings::removesetbox(const plat::TouchEvent& e) {
  if (e.phase != plat::Phase::Ended) return;
  click(kLeaveChannel);
  removeBox();
  shared_.activeCheck1 = true;
}

void ModuleSettings::gotoMenu(const plat::TouchEvent& e) {
  if (e.phase != plat::Phase::Ended) return;
  click(kLeaveChannel);
  removeBox();
  shared_.activeCheck1 = true;
  // Last: the board's leave check acts on it with this same touch.
  shared_.tomenufrommodule = true;
}

}  // namespace zelvora::overlays
