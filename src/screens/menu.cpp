// The main menu: the dictionary's load under its cover, the settings switches, the links, and the automatic
// continue into the level left in play.
#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "levels/greek_text.hpp"
#include "screens/menuframe.hpp"
#include "screens/menuscreens.hpp"
#include "state/app.hpp"
#include "state/progress.hpp"
#include "state/shared.hpp"
#include "state/tables.hpp"
#include "state/wordlist.hpp"

namespace zelvora {

// Fills `wordTable`, and its lookup for the word check, from the word list among the resources.
void readTextFile(plat::Resources& resources, Shared& shared) {
  const std::string file = "wordlistl.txt";
  // A failed read is not fatal: it is logged and the table is left as it was, so the caller
  // empties it beforehand.
  auto text = resources.readText(file);
  if (!text) {
    std::cerr << "zelvora: the word list " << file << " is missing or unreadable; no extra words in this run\n";
    return;
  }
  // An editor's byte-order mark would make the first line no word.
  if (text->starts_with("\xEF\xBB\xBF")) text->erase(0, 3);
  // The text is moved into the table and must not be used after this, so the mark has to be
  // stripped first.
  shared.wordTable = WordTable(std::move(*text));
  // Stops at the first entry that splits into at least one letter; the test only decides whether
  // to log and does not filter the table.
  const bool anyWord = std::any_of(shared.wordTable.begin(), shared.wordTable.end(), [](std::string_view w) {
    auto letters = levels::split_capitals(w);
    return letters && !letters->empty();
  });
  if (!anyWord) std::cerr << "zelvora: the word list " << file << " holds no words; no extra words in this run\n";
}

namespace {

using progress::kOff;
using progress::kOn;

// The first is applied when the menu is built with sounds on, the second when the player switches
// them on here.
constexpr double kSoundVolumeBuilt = 0.5, kSoundVolumeSwitched = 1;
constexpr int kFirstSoundChannel = channels::kMusic + 1;  // every channel but the music's
// Also the mark of a switch that is off: switchMusic and switchSounds compare the label's alpha
// with it. An "on" alpha must therefore stay above it.
constexpr double kOffAlpha = 0.5;

// Start shows with the frame's 1000 ms timer.
constexpr double kOthersDelayMs = 2000, kContinueDelayMs = 3000;

constexpr double kStartWidth = 250, kStartHeight = 80, kStartFontSize = 50;
constexpr double kSmallWidth = 150, kWideWidth = 200, kRowHeight = 80, kFontSize = 30;

// The constructor reads the saved settings, buildContent creates the boxes hidden and applies the
// volumes, and buildCover loads the words on the first visit of a run. After that timers take
// over: Start appears at 1000 ms, the other boxes at 2000 ms, and at 3000 ms continueStep lifts
// the cover and may resume a level. The shared flag firswordsload ties these together: it opens
// the listeners' check and keeps later visits from loading or resuming again.
class Menu : public MenuFrame {
 public:
  explicit Menu(App& app) : MenuFrame(app, kMenuFrame) {
    // Only the exact off value switches music off; anything else found in the file counts as on.
    // The same holds for the sounds.
    music_ = progress::read(p_.store, progress::kMusicFile) == kOff ? kOff : kOn;
    sound_ = progress::read(p_.store, progress::kSoundFile) == kOff ? kOff : kOn;
    // Taken once at construction and used by continueStep. The category chooser saves 0 here while
    // it is up, which then means there is no level to resume.
    chosen_ = progress::read(p_.store, progress::kChosenCategoryFile);
    // Only its two flags are carried into the rewrite; nothing else reads it.
    if (auto cfg = p_.json.load(kGameConfigFile); cfg && cfg->is_object()) {
      // A missing key or a value that is not an integer counts as 1: {"musiconoff": 0} gives 0,
      // but {"musiconoff": "0"} gives 1.
      auto flag = [&](const char* key) {
        auto it = cfg->find(key);
        return it != cfg->end() && it->is_number_integer() ? it->get<int>() : 1;
      };
      configMusic_ = flag("musiconoff");
      configSounds_ = flag("soundsonoff");
    }
  }

 private:
  void buildContent(plat::Group& view) override {
    const double cx = shared_._W / 2, cy = shared_._H / 2;
    // The rows below follow from the Start box.
    const double musicY = cy + kStartHeight / 2 + kRowHeight / 0.4;
    // With these sizes the switches are 40 + 200 = 240 below the centre and the links 80 + 266.7 =
    // 346.7, which leaves about 27 between the rows.
    const double linksY = cy + kStartHeight + 2 * kRowHeight / 0.6;
    // 100 and 105: the switches end up 50 apart and the links 10 apart.
    const double musicDx = kSmallWidth * 2 / 3, linksDx = kWideWidth / 2 + 5;
    start_ = newGreyBox(view, {.x = cx, .y = cy, .width = kStartWidth, .height = kStartHeight,
                               .label = "Έναρξη!", .fontSize = kStartFontSize, .name = "start", .hidden = true});
    musicBox_ = newGreyBox(view, {.x = cx - musicDx, .y = musicY, .width = kSmallWidth, .height = kRowHeight,
                                   .label = "Μουσική", .fontSize = kFontSize, .name = "music", .hidden = true});
    soundsBox_ = newGreyBox(view, {.x = cx + musicDx, .y = musicY, .width = kSmallWidth, .height = kRowHeight,
                                   .label = "Ήχοι", .fontSize = kFontSize, .name = "sounds", .hidden = true});
    // The text is left-aligned, so the blanks after the line break are what moves the second line
    // towards the middle.
    promotion_ = newGreyBox(view, {.x = cx - linksDx, .y = linksY, .width = kWideWidth, .height = kRowHeight,
                                   .label = "Κατεβάστε το\n      Tornavel", .fontSize = kFontSize,
                                   .align = plat::Align::Left, .name = "promotion", .hidden = true});
    information_ = newGreyBox(view, {.x = cx + linksDx, .y = linksY, .width = kWideWidth, .height = kRowHeight,
                                     .label = "Πληροφορίες", .fontSize = kFontSize, .name = "information",
                                     .hidden = true});

    // The volume and the label's alpha are set from the same saved value and must agree, since the
    // alpha is later read as the state of the switch.
    p_.audio.setVolume(music_ == kOn ? kMusicVolume : 0, channels::kMusic);
    musicBox_.label->alpha = music_ == kOn ? 1 : kOffAlpha;
    setSoundVolume(sound_ == kOn ? kSoundVolumeBuilt : 0);
    soundsBox_.label->alpha = sound_ == kOn ? 1 : kOffAlpha;
  }

  void buildCover(plat::Group& view) override {
    // Once the words have been loaded in this run, a later visit gets no cover and no second read.
    if (shared_.firswordsload) return;
    plat::Display& d = p_.display;
    const double cx = shared_._W / 2, cy = shared_._H / 2;
    // As wide and high as the menu's dim layer.
    auto rect = d.newRect(&view, cx, cy, d.actualContentWidth, shared_._H + spec_.dimExtraHeight);
    rect->fill = {0, 0, 0, 1};
    rect->name = "loadingcover";
    cover_.push_back(rect);
    // Keeps each line in cover_ so that continueStep can hide it, and leaves y open until the
    // first line's height is known.
    auto line = [&](const std::string& text, double size) {
      auto t = d.newText(&view, {.text = text, .x = cx, .fontSize = size, .align = plat::Align::Center});
      cover_.push_back(t);
      return t;
    };
    auto first = line("Ετοιμάζουμε τις λέξεις!!", 40);
    auto second = line("Θέλουμε λίγα δευτερόλεπτα :)", 40);
    auto third = line("Γνωρίζετε τα άλλα μας παιχνίδια;", 30);
    auto fourth = line("Είναι το Tornavel και το Quendrix!", 30);
    // The height of a 40-size line spaces all four: with cy = 480 and h = 50 they are at 430, 530,
    // 630 and 680.
    const double h = first->height();
    first->y = cy - h;
    second->y = cy + h;
    third->y = cy + 3 * h;
    fourth->y = cy + 4 * h;

    // Read on the event thread, before the menu is first shown.
    shared_.wordTable = {};
    // The table was emptied just before, so if this read fails the run has no extra words instead
    // of a stale list.
    readTextFile(p_.resources, shared_);
  }

  void attachListeners() override {
    // Reads the shared flag at each call. Start appears at 1000 ms but the cover stays until 3000
    // ms, so without this check a touch could act on a box beneath the cover.
    auto loaded = [this] { return shared_.firswordsload; };
    listenButton(start_.box, plat::Phase::Began, [this] { go("categories"); }, loaded);
    listenButton(musicBox_.box, plat::Phase::Began, [this] { switchMusic(); }, loaded);
    listenButton(soundsBox_.box, plat::Phase::Began, [this] { switchSounds(); }, loaded);
    listenButton(promotion_.box, plat::Phase::Began, [this] { openStorePage(kTornavelPackage); }, loaded);
    listenButton(information_.box, plat::Phase::Began, [this] { go("moreinfo"); }, loaded);
  }

  void showDelayed() override { start_.setVisible(true); }

  void shown() override {
    startTimer(kOthersDelayMs, [this] {
      for (auto* b : {&musicBox_, &soundsBox_, &promotion_, &information_}) b->setVisible(true);
    });
    // Read here rather than in the constructor, and before the timer that leads to continueStep,
    // which compares these levels with the category's count.
    for (int k = 1; k <= progress::kCategoryCount; ++k)
      current_[k - 1] = progress::read(p_.store, progress::category(k).currentFile);
    if (!shared_.firswordsload) startTimer(kContinueDelayMs, [this] { continueStep(); });
  }

  void continueStep() {
    // Set before the early returns, so the menu becomes usable even when there is no level to
    // resume.
    shared_.firswordsload = true;
    for (auto& o : cover_) o->alpha = 0;
    // Has to come before the array access: with no category chosen, chosen_ is 0 and the index
    // would be -1.
    if (!progress::validCategory(chosen_)) return;
    // In a category of 30 levels, 30 is still resumed, while 31 means that the last one is done.
    if (current_[chosen_ - 1] > progress::category(chosen_).count) return;  // finished: the menu stays
    go("game", plat::Effect::None);
    p_.scenes.removeScene(sceneName());
  }

  void switchMusic() {
    // The label itself tells the current state: half transparent means off, so this touch switches
    // on. music_ only describes how the menu was built and is not consulted.
    const bool on = musicBox_.label->alpha <= kOffAlpha;
    musicBox_.label->alpha = on ? 1 : kOffAlpha;
    p_.audio.setVolume(on ? kMusicVolume : 0, channels::kMusic);
    writeConfig(on ? 1 : 0, configSounds_);
    // This is the value the constructor reads the next time the menu is made.
    p_.store.save(progress::kMusicFile, on ? kOn : kOff);
  }

  void switchSounds() {
    // Works as in switchMusic, with the sounds label as the state.
    const bool on = soundsBox_.label->alpha <= kOffAlpha;
    soundsBox_.label->alpha = on ? 1 : kOffAlpha;
    setSoundVolume(on ? kSoundVolumeSwitched : 0);
    writeConfig(configMusic_, on ? 1 : 0);
    p_.store.save(progress::kSoundFile, on ? kOn : kOff);
  }

  void setSoundVolume(double v) {
    // Channels are numbered up to and including kChannels, hence the <=. The music channel is
    // skipped so that each switch governs only its own sound.
    for (int ch = kFirstSoundChannel; ch <= plat::Audio::kChannels; ++ch) p_.audio.setVolume(v, ch);
  }

  // Saves a newly built object with exactly these three keys; other keys that were loaded are not
  // carried over.
  void writeConfig(int musicOnOff, int soundsOnOff) {
    p_.json.save(kGameConfigFile, {{"musiconoff", musicOnOff}, {"soundsonoff", soundsOnOff}, {"extragame", 1}});
  }

  int music_ = kOn, sound_ = kOn;
  long long chosen_ = 0;
  int configMusic_ = 1, configSounds_ = 1;
  // Entry k - 1 holds the level in play of category k; all zero until shown has run.
  std::array<long long, progress::kCategoryCount> current_{};
  GreyBox start_, musicBox_, soundsBox_, promotion_, information_;
  // The cover's rectangle and its lines; empty when the menu is built after the words have loaded.
  std::vector<plat::ObjectPtr> cover_;
};

}  // namespace

std::unique_ptr<plat::Scene> makeMenu(App& app) { return std::make_unique<Menu>(app); }

}  // namespace zelvora
