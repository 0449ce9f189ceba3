// The scene `game`: the board's module load, its furniture, show and hide, the circular buttons and the leave request.
#include "board/game.hpp"

#include <exception>
#include <iostream>

#include "board/board.hpp"
#include "levels/level_loader.hpp"
#include "state/app.hpp"

namespace zelvora {

// Runs one visit to the board from entry to leave. The constructor reads the saves and picks the
// level, create lays the furniture and has buildboard fill it, show connects the touches, and hide
// undoes the visit. A null leveltable_ stands for a board without a level, and hide and
// tomenucheck test it before they clear the player's finds. shared_.activeCheck1 is the gate for
// the round buttons: openBox shuts it, the constructor and gonextlvl open it.
std::unique_ptr<plat::Scene> makeGame(App& app) { return std::make_unique<board::Board>(app); }

}  // namespace zelvora

namespace zelvora::board {

namespace {

// The board's sound effects by number, each on its own channel.
const std::array<const char*, 6> kSoundFiles{"audio/touch2.mp3",  "audio/pop.mp3",      "audio/wrong.mp3",
                                             "audio/win.mp3",     "audio/correct3.mp3", "audio/correct1.mp3"};
constexpr int kSoundOffFirstChannel = 2, kSoundOffLastChannel = 8;
constexpr double kButtonRadius = 40, kTileRadius = 50, kWheelRadius = 215, kDiscRadius = 200;
constexpr double kDimExtraHeight = 440;
const std::array<std::string, kWarnings> kWarningTexts{"Έχετε ήδη βρει αυτή τη λέξη!",
                                                       "Έχετε ήδη βρει αυτή την έξτρα λέξη!",
                                                       "Προσοχή στον αριθμό γραμμάτων!"};

}  // namespace

// ads_ is chosen from shared_ and p_, so the class must declare those two before it. It may end up
// null, which offerInterstitial checks.
Board::Board(App& app)
    : app_(app), p_(app.platform()), shared_(app.shared()), ads_(shared_.tervanix ? shared_.tervanix : p_.ads.get()) {
  // A gate left closed by an earlier visit must never leave the board dead.
  shared_.activeCheck1 = true;
  for (int i = 1; i <= 6; ++i) allasounds_[i] = p_.audio.loadSound(kSoundFiles[i - 1]);
  for (int c = 1; c <= kCategories; ++c) {
    currentlvl_[c] = static_cast<int>(read(progress::category(c).currentFile));
    completedlvl_[c] = static_cast<int>(read(progress::category(c).completedFile));
  }
  play_.extracount = static_cast<int>(read(progress::kExtraWordsFile));
  chozencategory_ = static_cast<int>(read(progress::kChosenCategoryFile));
  loadOverlays();
  for (int k = 1; k <= kGridWords; ++k) play_.savedfound[k] = static_cast<int>(read(progress::foundWordFile(k)));
  // Comes after the reads above, since it needs the chosen category and that category's current
  // level.
  chooseLevel();
}

// After a hide the ids and the pointers to texts and word box are already empty, and those steps
// find nothing. Without one, the global listeners would still hold this board's address.
Board::~Board() {
  cancelPending();
  for (auto id : globals_) p_.touch.removeGlobalListener(id);
  // What lies outside the view goes with the board however it ends.
  for (auto& t : facttexts_)
    if (t) t->removeSelf();
  if (onscreenword_) onscreenword_->removeSelf();
  if (madewordbox_) madewordbox_->removeSelf();
}

void Board::loadOverlays() {
  modulesettings_ = std::make_unique<overlays::ModuleSettings>(app_);
  modulehelp_ = std::make_unique<overlays::ModuleHelp>(app_);
  moduleextra_ = std::make_unique<overlays::ModuleExtra>(app_);
}

int Board::count() const { return progress::category(chozencategory_).count; }

void Board::chooseLevel() {
  // Emptied first, so a refused or unreadable module leaves no table rather than the last level's.
  // After a solve this runs while the old board is still on show, so table and objects differ
  // until buildboard.
  leveltable_.reset();
  levelError_.clear();
  if (!progress::validCategory(chozencategory_)) {
    levelError_ = "no category is chosen (\"" + progress::kChosenCategoryFile + "\" holds " +
                  std::to_string(chozencategory_) + ")";
    std::cerr << "zelvora: the board has no level: " << levelError_ << "\n";
    return;
  }
  const std::string module =
      progress::category(chozencategory_).prefix + std::to_string(levelChoice(currentlvl_[chozencategory_], count()));
  try {
    leveltable_ = app_.levels().load(module);
  } catch (const std::exception& e) {  // a level the loader refuses, or a file it cannot read
    levelError_ = e.what();
    std::cerr << "zelvora: the board cannot load " << module << ": " << levelError_ << "\n";
  }
}

// sound counts from 1, as allasounds_ does: 4 plays kSoundFiles[3], the win sound.
void Board::play(int sound, int channel) { p_.audio.play(allasounds_[sound], {.channel = channel}); }

void Board::create(plat::Group& view) {
  auto& d = p_.display;
  const double W = shared_._W, H = shared_._H;
  backlayer_ = d.newGroup(&view);
  circlelayer_ = d.newGroup(&view);
  shared_.buttonsound = p_.audio.loadStream("audio/touch2.mp3");
  gridboxes_.clear();
  play_.foundcount = 0;

  auto bg = d.newImage(backlayer_.get(), "images/gamebg.jpg");
  bg->x = W / 2;
  bg->y = H / 2;
  auto dim = d.newRect(backlayer_.get(), W / 2, H / 2, d.actualContentWidth, H + kDimExtraHeight);
  dim->fill = {0, 0, 0, 1};
  dim->alpha = 0.2;
  // With H = 960 the centre is at 735, the top at 520 and the bottom at 950. wheelLayout and the
  // fact lines are measured from this circle, so it must exist before buildboard.
  wheelbase_ = d.newCircle(backlayer_.get(), W / 2, H - kWheelRadius - 10, kWheelRadius);
  wheelbase_->alpha = 0.6;
  wheelbase_->name = "wheelbase";
  const double wheelTop = wheelbase_->y - kWheelRadius;

  struct ButtonRow {
    CirclePtr* button;
    const char* name;
    double x, y;
    const char* glyph;
    double gx, gy;
  };
  const ButtonRow buttons[] = {
      {&settingsbutton_, "settingsbutton", 40 + 10, 80.0 / 4 + 30, "<", 50, 45},
      {&extrabutton_, "extrabutton", 50, H - 80.0 / 4 - 30, "!", 52, 909},
      {&helpbutton_, "helpbutton", W - 40 - 10, 50, "?", W - 40 - 10, 50},
  };
  for (const ButtonRow& b : buttons) {
    auto c = d.newCircle(&view, b.x, b.y, kButtonRadius);
    c->fill = {1, 1, 1, 0.2};
    c->stroke = {1, 1, 1, 1};
    c->strokeWidth = 5;
    c->name = b.name;
    *b.button = c;
    d.newText(&view, {.text = b.glyph, .x = b.gx, .y = b.gy, .font = kFont, .fontSize = 70});
  }

  // Tiles 1 and 2 where a wheel of two would have them; the builder places every tile a level uses.
  for (int k = 1; k <= kTiles; ++k) {
    // Tile 2 alone is set apart, 140 right and 100 down; tiles from 3 up share tile 1's spot until
    // placeTiles moves them.
    const double x = k == 2 ? W / 2 + 140 : W / 2, y = wheelTop + 100 / 1.5 + (k == 2 ? 100 : 0);
    auto t = d.newCircle(circlelayer_.get(), x, y, kTileRadius);
    t->stroke = {0.8, 0.8, 0.8, 1};
    t->strokeWidth = 5;
    t->name = "wheeltile" + std::to_string(k);
    wheeltiles_[k] = t;
  }

  warningbar_ = d.newRect(&view, W / 2, wheelTop - 35 - 5, W, 70);
  warningbar_->fill = {0, 0, 0, 1};
  warningbar_->alpha = 0;
  warningbar_->name = "warningbar";
  for (int n = 1; n <= kWarnings; ++n) {
    auto t = d.newText(&view, {.text = kWarningTexts[n - 1], .x = warningbar_->x, .y = warningbar_->y, .font = kFont,
                               .fontSize = 30});
    t->fill = {1, 1, 0, 1};
    t->alpha = 0;
    warningtexts_[n] = t;
  }
  gridletters_ = {};

  // Needs the wheel and all the tiles made above. restorefound has to wait until after it, since
  // the build clears wordfound and makes the letters that are to be shown.
  buildboard();

  for (auto& slot : trace_.wordletters) slot.clear();
  remakeWordBox(&view);
  madewordbox_->alpha = 0;
  remakeWordText(&view);
  trace_.wordtext = true;

  nextlvlcircle_ = d.newCircle(&view, W / 2, wheelbase_->y, kDiscRadius);
  nextlvlcircle_->fill = {1, 0, 0, 1};
  nextlvlcircle_->alpha = 0;
  nextlvlcircle_->name = "nextlvlcircle";
  const double discTop = nextlvlcircle_->y - kDiscRadius;
  auto t1 = d.newText(&view, {.text = kNextLevelLines[0], .x = W / 2, .y = 0, .font = kFont, .fontSize = 33});
  auto t2 = d.newText(&view, {.text = kNextLevelLines[1], .x = W / 2, .y = 0, .font = kFont, .fontSize = 33});
  // Set once the texts exist, because their height is needed: the first line's top is 80 below the
  // disc's top, and the second follows one line height lower.
  t1->y = discTop + 80 + t1->height() / 2;
  t2->y = t1->y + t1->height();
  for (auto& t : {t1, t2}) t->alpha = 0;
  nextlvltexts_[1] = t1;
  nextlvltexts_[2] = t2;

  if (leveltable_) restorefound();
}

void Board::show(plat::ScenePhase phase) {
  if (phase != plat::ScenePhase::Did) return;
  if (read(progress::kMusicFile) == progress::kOff) p_.audio.pause(kMusicChannel);
  // Sets channels 2 to 8 to volume 0, both ends included, so play needs no check of its own.
  if (read(progress::kSoundFile) == progress::kOff)
    for (int ch = kSoundOffFirstChannel; ch <= kSoundOffLastChannel; ++ch) p_.audio.setVolume(0, ch);

  settingsbutton_->setTouchListener([this](const plat::TouchEvent& e) { return openBox(e, &Board::opensetbox); });
  helpbutton_->setTouchListener([this](const plat::TouchEvent& e) { return openBox(e, &Board::openhelpbox); });
  extrabutton_->setTouchListener([this](const plat::TouchEvent& e) { return openBox(e, &Board::openextrabox); });
  nextlvlcircle_->setTouchListener([this](const plat::TouchEvent& e) { return gonextlvl(e); });
  for (int k = 1; k <= kTiles; ++k)
    wheeltiles_[k]->setTouchListener([this, k](const plat::TouchEvent& e) { return tileTouch(k, e); });
  // Each tile has its own global listener, which holds the tile's number by value. The ids are
  // kept because hide and the destructor remove listeners by id.
  for (int k = 1; k <= kTiles; ++k)
    globals_.push_back(p_.touch.addGlobalListener([this, k](const plat::TouchEvent& e) {
      drawLine(k, e);
      return false;
    }));
  // The leave flag is polled here: whatever the touch is, tomenucheck looks at the flag and not at
  // the event.
  globals_.push_back(p_.touch.addGlobalListener([this](const plat::TouchEvent& e) { return tomenucheck(e); }));
  // Every word found but the solve not saved (the app stopped between the two) waits for the next word
  // check: a tap on a tile checks the empty word, and the solve test after it passes.
}

void Board::hide(plat::ScenePhase phase) {
  if (phase != plat::ScenePhase::Will) return;
  // These can lie outside the view and would not go with it. Resetting the pointers keeps the
  // destructor from removing them a second time.
  if (onscreenword_) onscreenword_->removeSelf();
  onscreenword_.reset();
  if (madewordbox_) madewordbox_->removeSelf();
  madewordbox_.reset();
  for (auto& t : facttexts_) {
    if (t) t->removeSelf();
    t.reset();
  }
  for (auto* obj : {settingsbutton_.get(), helpbutton_.get(), extrabutton_.get(), nextlvlcircle_.get()})
    if (obj) obj->clearTouchListener();
  for (int k = 1; k <= kTiles; ++k)
    if (wheeltiles_[k]) wheeltiles_[k]->clearTouchListener();
  for (auto id : globals_) p_.touch.removeGlobalListener(id);
  globals_.clear();
  // A board that has no level leaves the player's files as they are.
  if (leveltable_) clearFoundFiles();
  // Must precede the reset below, which frees the module it is called on.
  modulehelp_->removehleft();
  modulesettings_.reset();
  modulehelp_.reset();
  cancelPending();
  p_.scenes.removeScene(sceneName());
}

// Can run twice, from hide and then from the destructor: timers_ is emptied, and the tests skip
// slots that hold no letter.
void Board::cancelPending() {
  for (auto id : timers_) p_.timers.cancel(id);
  timers_.clear();
  for (int w = 1; w <= kGridWords; ++w)
    for (auto& letter : gridletters_[w])
      if (letter) p_.transitions.cancelObject(letter.get());
  if (extrabutton_) p_.transitions.cancelObject(extrabutton_.get());
}

bool Board::openBox(const plat::TouchEvent& e, void (Board::*open)()) {
  if (e.phase != plat::Phase::Ended || !shared_.activeCheck1) return false;
  play(1, kClickChannel);
  // A trace lifted on the button stays drawn and owned under the box: the first lift that reaches the
  // tiles once the box has closed (normally the close's own tap) ends it with its word check.
  shared_.activeCheck1 = false;
  (this->*open)();
  return true;
}

// Resets the flags alone; callers that also want the count at 0 save kAnswersCounterFile
// themselves. hide does not, and restorefound goes by the flags when the two disagree.
void Board::clearFoundFiles() {
  for (int k = 1; k <= kGridWords; ++k) save(progress::foundWordFile(k), 0);
}

bool Board::tomenucheck(const plat::TouchEvent&) {
  if (!shared_.tomenufrommodule) return false;
  // A board that has no level leaves that level's finds as they are, as its hide does.
  if (leveltable_) {
    clearFoundFiles();
    save(progress::kAnswersCounterFile, 0);
  }
  // Saved with or without a level, so the next board to be entered does not take up this category
  // again unless it is chosen anew.
  save(progress::kChosenCategoryFile, 0);
  p_.scenes.gotoScene("categories", plat::Effect::CrossFade);
  return true;
}

}  // namespace zelvora::board
