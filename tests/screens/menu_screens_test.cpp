// The menu-type screens played through the harness: the menu's first and later starts, its switches and
// links, the two choosers, the completion and information screens, the back buttons, and a screenshot of each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/harness.hpp"
#include "harness/screen_view.hpp"
#include "harness/temp_folder.hpp"
#include "platform/widgets.hpp"
#include "state/shared.hpp"

namespace {

namespace fs = std::filesystem;
using plat::Phase;
using zelvora::Harness;

const std::string kStorePage = "https://127.0.0.1/store/apps/details?id=";
constexpr double kFadeMs = plat::Scenes::kCrossFadeMs;

// The app started on a documents folder that already holds the given files. The consent question counts
// as answered (refused), so that every start leads through the services scene to the main menu.
struct Started {
  explicit Started(std::map<std::string, std::string> files = {}) {
    files.emplace("gdprcheckz2.txt", "2");
    for (const auto& [name, text] : files) std::ofstream(docs / name, std::ios::binary) << text;
    plat::Settings s;
    s.documents = docs.path();
    h = std::make_unique<Harness>(zelvora::HarnessOptions{.settings = s});
  }
  Harness& operator*() { return *h; }

  zelvora::TempFolder docs{"zelvora-screens"};
  std::unique_ptr<Harness> h;
};

std::pair<double, double> centre(const plat::DisplayObject& o) {
  plat::Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

plat::ObjectPtr named(Harness& h, const std::string& name) {
  auto o = h.named(name);
  EXPECT_TRUE(o) << "no object named " << name << " on " << h.currentScene();
  return o;
}

void touchNamed(Harness& h, Phase phase, const std::string& name) {
  if (auto o = named(h, name)) {
    auto [x, y] = centre(*o);
    h.touch(phase, x, y);
  }
}

void tapNamed(Harness& h, const std::string& name) {
  touchNamed(h, Phase::Began, name);
  touchNamed(h, Phase::Ended, name);
}

using zelvora::view::chooser;  // the chooser button with this number on the stage, or null

std::pair<double, double> chooserCentre(Harness& h, int number) {
  auto b = chooser(h, number);
  EXPECT_TRUE(b) << "no chooser button " << number;
  return b ? centre(b->shape()) : std::pair<double, double>{-1000, -1000};
}

void tapChooser(Harness& h, int number) {
  auto [x, y] = chooserCentre(h, number);
  h.tap(x, y);
}

std::shared_ptr<plat::ScrollView> list(Harness& h) {
  auto b = chooser(h, 1);
  if (!b) return nullptr;
  // button -> content -> view
  return std::dynamic_pointer_cast<plat::ScrollView>(b->parent()->parent()->shared_from_this());
}

// What the audio was asked to do from the given index on.
std::vector<plat::sdl::AudioEvent> audioSince(Harness& h, size_t from, const std::string& call) {
  std::vector<plat::sdl::AudioEvent> out;
  for (size_t i = from; i < h.sounds().size(); ++i)
    if (h.sounds()[i].call == call) out.push_back(h.sounds()[i]);
  return out;
}

// The touch sound was played once since `from`, on an effects channel.
void expectTouchSound(Harness& h, size_t from) {
  auto plays = audioSince(h, from, "play");
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_EQ(plays[0].file, "audio/touch1.mp3");
  EXPECT_GE(plays[0].channel, 2) << "never on the music's channel";
}

nlohmann::json jsonFile(Harness& h, const std::string& name) {
  std::ifstream in(h.documents() / name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return nlohmann::json::parse(s.str(), nullptr, false);
}

bool shown(Harness& h, const std::string& name) {
  auto o = h.named(name);
  return o && o->effectivelyShown();
}

// Waits out a cross-fade into a screen and the screen's 1000 ms timer.
void settleScreen(Harness& h) { h.advance(kFadeMs + 1000 + 20); }

// From the start to the menu whose dictionary is loaded, with no category continuing.
void waitForMenu(Harness& h) {
  h.advance(3000);
  ASSERT_EQ(h.currentScene(), "menu");
}

TEST(MainMenu, FirstVisitLoadsTheWordsUnderItsCoverAndActsOnlyOnceLoaded) {
  Started run;
  Harness& h = *run.h;
  const zelvora::Shared& shared = h.app().shared();
  const double t0 = h.now();
  ASSERT_EQ(h.currentScene(), "menu");
  EXPECT_EQ(h.scenes(), (std::vector<std::string>{"mainOriginal", "menu"}));

  // The dictionary is read while the menu is built, under an opaque cover.
  EXPECT_FALSE(shared.firswordsload);
  EXPECT_GT(shared.wordTable.size(), 1000u);
  EXPECT_TRUE(shared.wordTable.contains("ΘΑΛΑΣΣΑ"));
  auto cover = named(h, "loadingcover");
  ASSERT_TRUE(cover);
  EXPECT_TRUE(cover->effectivelyShown());
  EXPECT_TRUE(h.text("Ετοιμάζουμε τις λέξεις!!"));
  EXPECT_TRUE(h.text("Είναι το Tornavel και το Quendrix!"));

  // Its music loops on channel 1 from the moment it is shown.
  auto music = audioSince(h, 0, "play");
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back().file, "audio/brittlerille.mp3");
  EXPECT_EQ(music.back().channel, 1);
  EXPECT_EQ(music.back().loops, -1);

  // The title slides in 700 ms from above the screen to y = 100.
  auto title = named(h, "titlebox");
  EXPECT_DOUBLE_EQ(title->y, -300);
  h.advance(350);
  EXPECT_NEAR(title->y, -100, 1);
  h.advance(400);
  EXPECT_DOUBLE_EQ(title->y, 100);
  EXPECT_DOUBLE_EQ(h.text("Zelvora!")->y, 100);

  // Start at 1000 ms, the other four at 2000 ms, none of them acting before the words are loaded.
  h.advance(t0 + 990 - h.now());
  EXPECT_FALSE(shown(h, "start"));
  h.advance(20);
  EXPECT_TRUE(shown(h, "start"));
  EXPECT_FALSE(shown(h, "music"));
  h.advance(1000);
  for (const char* b : {"start", "music", "sounds", "promotion", "information"}) EXPECT_TRUE(shown(h, b)) << b;
  const size_t before = h.sounds().size();
  for (const char* b : {"start", "music", "sounds", "promotion", "information"}) tapNamed(h, b);
  h.advance(kFadeMs + 50);
  EXPECT_EQ(h.currentScene(), "menu");
  EXPECT_TRUE(h.urls().empty());
  EXPECT_EQ(h.file("musicontxt.txt"), "0");
  EXPECT_EQ(h.file("soundontxt.txt"), "0");
  EXPECT_TRUE(audioSince(h, before, "play").empty()) << "no touch sound";

  // At 3000 ms the cover goes, and with no category chosen the menu stays.
  h.advance(t0 + 2999 - h.now());
  EXPECT_FALSE(shared.firswordsload);
  h.advance(1);
  EXPECT_TRUE(shared.firswordsload);
  EXPECT_EQ(cover->alpha, 0);
  EXPECT_EQ(h.text("Ετοιμάζουμε τις λέξεις!!")->alpha, 0);
  h.advance(3000);
  EXPECT_EQ(h.currentScene(), "menu");

  // Now Start acts as the touch begins: the touch sound, then a cross-fade to the category chooser.
  const size_t tapped = h.sounds().size();
  touchNamed(h, Phase::Began, "start");
  expectTouchSound(h, tapped);
  EXPECT_TRUE(h.platform().scenes.changing());
  h.advance(kFadeMs);
  EXPECT_EQ(h.currentScene(), "categories");
  EXPECT_FALSE(h.platform().scenes.find("menu")) << "a screen that is left is removed";
}

// A word list that holds no word says so on stderr, once, as a missing one does; a byte-order mark does not
// hide the first word.
TEST(MainMenu, AWordListWithoutWordsIsReportedAndAByteOrderMarkIsSkipped) {
  struct Case {
    const char* what;
    std::string text;
    bool reported;
  };
  const Case cases[] = {
      {"empty", "", true},
      {"blank lines", "  \r\n\r\n\t\n", true},
      {"binary", std::string("\x00\xff\x13\x89PNG\r\n\x1a\n\x00\x00", 12), true},
      {"byte-order mark", "\xEF\xBB\xBFΓΑΤΑ\r\nΝΕΡΟ\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    zelvora::TempFolder docs{"zelvora-screens"}, res{"zelvora-wordlist"};
    std::ofstream(docs / "gdprcheckz2.txt") << "2";
    std::ofstream(res / "wordlistl.txt", std::ios::binary) << c.text;
    plat::Settings s;
    s.documents = docs.path();
    testing::internal::CaptureStderr();
    auto h = std::make_unique<Harness>(zelvora::HarnessOptions{
        .settings = s,
        .resourceRoots = {res.path(), ZELVORA_BUILT_RESOURCES_DIR, fs::path(ZELVORA_SOURCE_DIR) / "resources"}});
    h->advance(3000);
    const std::string err = testing::internal::GetCapturedStderr();
    size_t reports = 0;
    for (size_t at = err.find("wordlistl.txt"); at != std::string::npos; at = err.find("wordlistl.txt", at + 1))
      ++reports;
    EXPECT_EQ(reports, c.reported ? 1u : 0u) << err;
    if (!c.reported) {
      EXPECT_TRUE(h->app().shared().wordTable.contains("ΓΑΤΑ"));
      EXPECT_TRUE(h->app().shared().wordTable.contains("ΝΕΡΟ"));
    }
  }
}

TEST(MainMenu, LaterStartContinuesIntoTheLevelLeftInPlay) {
  struct Case {
    std::string chosen, currentFile, current;
    std::string board;  // the board's label of the level it plays; "" = the menu stays
  } cases[] = {
      {"2", "currentlvlns.txt", "5", "Ξένες Σειρές: 5"},
      {"6", "currentlvlg.txt", "35", "Γνώσεις: 35"},       // the last level is still to play
      {"1", "currentlvll.txt", "434", ""},                 // finished
      {"6", "currentlvlg.txt", "36", ""},                  // finished
      {"0", "currentlvll.txt", "7", ""},                   // none chosen
      {"9", "currentlvll.txt", "7", ""},                   // no such category: none
      {"x", "currentlvll.txt", "7", ""},                   // damaged: none
      {"3", "currentlvlnh.txt", "900", ""},                // above count + 1: reads as finished
      {"3", "currentlvlnh.txt", "-4", "Superheroes: 1"},   // below the range: the first level
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("chosen " + c.chosen + ", " + c.currentFile + " " + c.current);
    Started run({{"chozencategory.txt", c.chosen}, {c.currentFile, c.current}});
    Harness& h = *run.h;
    h.advance(2999);
    EXPECT_EQ(h.currentScene(), "menu");
    h.advance(1);
    if (c.board.empty()) {
      h.advance(2000);
      EXPECT_EQ(h.currentScene(), "menu");
      EXPECT_TRUE(h.platform().scenes.find("menu"));
      continue;
    }
    // At once, without a cross-fade: the board is fully shown and the menu is gone.
    EXPECT_EQ(h.currentScene(), "game");
    EXPECT_FALSE(h.platform().scenes.changing());
    EXPECT_FALSE(h.platform().scenes.find("menu"));
    EXPECT_EQ(h.file("chozencategory.txt"), c.chosen);
    EXPECT_TRUE(h.text(c.board));
    EXPECT_FALSE(h.platform().audio.isPlaying(1)) << "the board plays no music";
  }
}

TEST(MainMenu, MusicAndSoundSwitchesSetTheirFilesAndChannels) {
  Started run({{"musicontxt.txt", "1"}, {"soundontxt.txt", "0"}});
  Harness& h = *run.h;
  plat::Audio& audio = h.platform().audio;
  auto label = [&](const std::string& text) { return h.text(text)->alpha; };

  // Built with music off and sounds on.
  EXPECT_EQ(audio.volume(1), 0);
  EXPECT_EQ(label("Μουσική"), 0.5);
  for (int ch = 2; ch <= 16; ++ch) EXPECT_EQ(audio.volume(ch), 0.5) << ch;
  EXPECT_EQ(label("Ήχοι"), 1);
  waitForMenu(h);

  struct Step {
    std::string button;
    std::string musicFile, soundFile;
    double musicVolume, soundVolume;
    int configMusic, configSounds;  // what "gameConfig.json" then holds
  } steps[] = {
      // The other key keeps the value the file had when the menu was built (start-up writes 1 and 1).
      {"music", "0", "0", 0.5, 0.5, 1, 1},
      {"sounds", "0", "1", 0.5, 0, 1, 0},
      {"sounds", "0", "0", 0.5, 1, 1, 1},  // back on: volume 1, not the 0.5 of a fresh build
      {"music", "1", "0", 0, 1, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.button + " -> music " + s.musicFile + ", sounds " + s.soundFile);
    const size_t before = h.sounds().size();
    touchNamed(h, Phase::Began, s.button);
    expectTouchSound(h, before);
    EXPECT_EQ(h.file("musicontxt.txt"), s.musicFile);
    EXPECT_EQ(h.file("soundontxt.txt"), s.soundFile);
    EXPECT_EQ(audio.volume(1), s.musicVolume);
    for (int ch = 2; ch <= 16; ++ch) EXPECT_EQ(audio.volume(ch), s.soundVolume) << ch;
    EXPECT_EQ(label("Μουσική"), s.musicFile == "0" ? 1 : 0.5);
    EXPECT_EQ(label("Ήχοι"), s.soundFile == "0" ? 1 : 0.5);
    EXPECT_EQ(jsonFile(h, "gameConfig.json"),
              (nlohmann::json{{"musiconoff", s.configMusic}, {"soundsonoff", s.configSounds}, {"extragame", 1}}));
    touchNamed(h, Phase::Ended, s.button);
  }
  EXPECT_EQ(h.currentScene(), "menu");

  // Music off stays silent on the next screen: its track starts on channel 1 at volume 0.
  const size_t before = h.sounds().size();
  tapNamed(h, "start");
  h.advance(kFadeMs);
  ASSERT_EQ(h.currentScene(), "categories");
  auto stops = audioSince(h, before, "stop");
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops[0].channel, 1) << "the menu's music stops when it is fully hidden";
  auto plays = audioSince(h, before, "play");
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[1].file, "audio/EnchantedValley.mp3");
  EXPECT_EQ(plays[1].channel, 1);
  EXPECT_EQ(plays[1].volume, 0);
}

TEST(MainMenu, PromotionLinkOpensTheStorePage) {
  Started run;
  Harness& h = *run.h;
  waitForMenu(h);
  touchNamed(h, Phase::Began, "promotion");
  EXPECT_EQ(h.urls(), (std::vector<std::string>{kStorePage + "com.velmorin.tornavel"}));
  EXPECT_EQ(h.currentScene(), "menu");
}

TEST(Choosers, CategoriesAndLevelsLockScrollAndChoose) {
  // Category 2 is still chosen but finished, so the menu stays; category 3 has 7 levels solved.
  Started run({{"chozencategory.txt", "2"}, {"currentlvlns.txt", "136"}, {"completedlvlns.txt", "135"},
               {"completedlvlnh.txt", "7"}});
  Harness& h = *run.h;
  waitForMenu(h);
  tapNamed(h, "start");
  h.advance(kFadeMs);
  ASSERT_EQ(h.currentScene(), "categories");
  EXPECT_EQ(h.file("chozencategory.txt"), "0") << "showing the chooser clears the chosen category";

  // Each button shows its completed levels over the count; all are hidden for the first 1000 ms.
  auto third = chooser(h, 3);
  ASSERT_TRUE(third);
  EXPECT_EQ(third->label(), "              Superheroes\nΟ Batman σας χρειάζεται!\n" + std::string(23, ' ') + "7/85");
  EXPECT_NE(chooser(h, 2)->label().find("135/135"), std::string::npos);
  EXPECT_NE(chooser(h, 1)->label().find("0/433"), std::string::npos);
  EXPECT_FALSE(chooser(h, 6)->effectivelyShown());
  tapChooser(h, 3);
  EXPECT_FALSE(shown(h, "back"));
  h.advance(1020);
  EXPECT_EQ(h.currentScene(), "categories");
  EXPECT_EQ(h.file("chozencategory.txt"), "0");
  EXPECT_TRUE(third->effectivelyShown());
  EXPECT_TRUE(shown(h, "back"));

  // A drag that starts on a button scrolls the list and chooses nothing.
  auto view = list(h);
  ASSERT_TRUE(view);
  auto [x1, y1] = chooserCentre(h, 1);
  h.drag({{x1, y1}, {x1, y1 - 150}});
  EXPECT_NEAR(view->contentOffsetY(), -150, 1);
  h.advance(500);
  EXPECT_EQ(h.currentScene(), "categories");
  EXPECT_EQ(h.file("chozencategory.txt"), "0");

  // A tap on a category chooses it.
  const size_t before = h.sounds().size();
  tapChooser(h, 3);
  expectTouchSound(h, before);
  EXPECT_EQ(h.file("chozencategory.txt"), "3");
  EXPECT_TRUE(h.platform().scenes.changing());
  h.advance(kFadeMs);
  ASSERT_EQ(h.currentScene(), "listlevels");
  EXPECT_TRUE(h.text("Superheroes"));

  // Every level of the category, open up to completed + 1, and usable before the back button shows.
  EXPECT_TRUE(chooser(h, 85));
  EXPECT_FALSE(chooser(h, 86));
  for (int n : {1, 8}) {
    EXPECT_EQ(chooser(h, n)->field("cango"), "goyes") << n;
    EXPECT_EQ(chooser(h, n)->alpha, 1) << n;
  }
  for (int n : {9, 85}) {
    EXPECT_EQ(chooser(h, n)->field("cango"), "gono") << n;
    EXPECT_EQ(chooser(h, n)->alpha, 0.5) << n;
  }
  EXPECT_FALSE(shown(h, "back"));
  // Level buttons are placed five to a row, 640 / 6 apart.
  EXPECT_NEAR(chooserCentre(h, 7).first - chooserCentre(h, 6).first, 640.0 / 6, 1e-6);
  EXPECT_NEAR(chooserCentre(h, 6).second - chooserCentre(h, 1).second, 640.0 / 6, 1e-6);

  // A locked level does nothing.
  size_t mark = h.sounds().size();
  tapChooser(h, 9);
  h.advance(kFadeMs);
  EXPECT_EQ(h.currentScene(), "listlevels");
  EXPECT_EQ(h.file("currentlvlnh.txt"), "1");
  EXPECT_TRUE(audioSince(h, mark, "play").empty());

  // A drag over an open level scrolls the grid and does not choose it.
  auto levels = list(h);
  auto [x3, y3] = chooserCentre(h, 3);
  h.drag({{x3, y3}, {x3, y3 - 60}});
  EXPECT_NEAR(levels->contentOffsetY(), -60, 1);
  EXPECT_EQ(h.currentScene(), "listlevels");
  EXPECT_EQ(h.file("currentlvlnh.txt"), "1");

  // An open level becomes the current level and the board plays it.
  mark = h.sounds().size();
  tapChooser(h, 8);
  expectTouchSound(h, mark);
  EXPECT_EQ(h.file("currentlvlnh.txt"), "8");
  EXPECT_TRUE(h.platform().scenes.changing());
  // The grid fading out chooses nothing more: the board plays the level that was saved.
  h.advance(kFadeMs / 4);
  tapChooser(h, 7);
  EXPECT_EQ(h.file("currentlvlnh.txt"), "8");
  h.advance(kFadeMs);
  EXPECT_EQ(h.currentScene(), "game");
  EXPECT_TRUE(h.text("Superheroes: 8"));
  EXPECT_EQ(h.file("completedlvlnh.txt"), "7");
  EXPECT_FALSE(h.platform().scenes.find("listlevels"));
}

// The back button of a screen just entered: hidden for 1000 ms, then it acts as the touch begins.
void checkBack(Harness& h, const std::string& from, const std::string& to) {
  SCOPED_TRACE(from);
  h.advance(kFadeMs);
  ASSERT_EQ(h.currentScene(), from);
  h.tap(100, 60);
  h.advance(990);
  EXPECT_EQ(h.currentScene(), from);
  EXPECT_FALSE(h.platform().scenes.changing());
  h.advance(20);
  const size_t before = h.sounds().size();
  touchNamed(h, Phase::Began, "back");
  expectTouchSound(h, before);
  EXPECT_TRUE(h.platform().scenes.changing());
  h.advance(kFadeMs);
  EXPECT_EQ(h.currentScene(), to);
  h.touch(Phase::Ended, 100, 60);
}

// A completed count above the category's count (as earlier builds wrote on a replay) shows every level solved
// and open; one below shows none.
TEST(Choosers, CompletedCountsOutsideTheirRangeAreClamped) {
  Started run({{"completedlvll.txt", "434"}, {"completedlvlg.txt", "1000000000000000000"},
               {"completedlvlns.txt", "-5"}});
  Harness& h = *run.h;
  waitForMenu(h);
  tapNamed(h, "start");
  settleScreen(h);
  ASSERT_EQ(h.currentScene(), "categories");
  EXPECT_NE(chooser(h, 1)->label().find("433/433"), std::string::npos) << chooser(h, 1)->label();
  EXPECT_NE(chooser(h, 6)->label().find("35/35"), std::string::npos) << chooser(h, 6)->label();
  EXPECT_NE(chooser(h, 2)->label().find("0/135"), std::string::npos) << chooser(h, 2)->label();
  tapChooser(h, 1);
  h.advance(kFadeMs);
  ASSERT_EQ(h.currentScene(), "listlevels");
  for (int n : {1, 2, 433}) EXPECT_EQ(chooser(h, n)->field("cango"), "goyes") << n;
  EXPECT_EQ(h.file("completedlvll.txt"), "434");
}

TEST(Choosers, BackButtonsActWhenTheTouchBegins) {
  Started run;
  Harness& h = *run.h;
  waitForMenu(h);
  tapNamed(h, "start");
  checkBack(h, "categories", "menu");
  h.advance(2000);  // the menu's buttons again
  tapNamed(h, "information");
  checkBack(h, "moreinfo", "menu");
  h.advance(1000);
  tapNamed(h, "start");
  settleScreen(h);
  tapChooser(h, 1);
  checkBack(h, "listlevels", "categories");
}

TEST(CompletionScreen, ItsLinksActAtOnceAndItsBackButtonWhenTheTouchEnds) {
  // As the board leaves things after category 4's last level: solved, and no category chosen.
  Started run({{"completedlvlnp.txt", "33"}, {"currentlvlnp.txt", "34"}});
  Harness& h = *run.h;
  waitForMenu(h);
  h.app().shared().tomenufrommodule = true;
  h.platform().scenes.gotoScene("donelvls", plat::Effect::CrossFade);
  h.platform().settle();
  EXPECT_FALSE(h.app().shared().tomenufrommodule) << "entering it cancels a leave request";
  h.advance(kFadeMs);
  ASSERT_EQ(h.currentScene(), "donelvls");
  EXPECT_FALSE(h.platform().audio.isPlaying(1)) << "no music of its own";
  const size_t entered = h.sounds().size();
  EXPECT_TRUE(h.text("Ολοκληρώσατε όλες τις πίστες!"));
  EXPECT_EQ(h.text("Μπράβο!")->fill, (plat::Color{0, 0, 1, 1}));
  EXPECT_FALSE(h.named("titlebox")) << "no title box";

  // The three links act when a touch begins, at once, and the screen stays.
  tapNamed(h, "kritbutt");
  tapNamed(h, "tornavel");
  tapNamed(h, "quendrix");
  EXPECT_EQ(h.urls(), (std::vector<std::string>{kStorePage + "com.velmorin.pelmorax",
                                                 kStorePage + "com.velmorin.tornavel",
                                                 kStorePage + "com.velmorin.quendrix"}));
  EXPECT_EQ(h.currentScene(), "donelvls");

  // The back button: hidden for 1000 ms, then it acts when the touch ends, not when it begins.
  h.tap(100, 60);
  h.advance(1020);
  EXPECT_EQ(h.currentScene(), "donelvls");
  ASSERT_TRUE(shown(h, "back"));

  // With the input gate closed nothing acts.
  h.app().shared().activeCheck1 = false;
  tapNamed(h, "kritbutt");
  tapNamed(h, "back");
  EXPECT_EQ(h.urls().size(), 3u);
  EXPECT_FALSE(h.platform().scenes.changing());
  h.app().shared().activeCheck1 = true;

  touchNamed(h, Phase::Began, "back");
  EXPECT_FALSE(h.platform().scenes.changing());
  touchNamed(h, Phase::Ended, "back");
  EXPECT_TRUE(h.platform().scenes.changing());
  EXPECT_FALSE(h.platform().scenes.find("donelvls")) << "it removes itself as it starts to go";

  // It neither played nor stopped the music channel.
  for (const char* call : {"play", "stop"})
    for (auto& e : audioSince(h, entered, call)) EXPECT_NE(e.channel, 1) << call;
  h.advance(kFadeMs);
  EXPECT_EQ(h.currentScene(), "categories");
  EXPECT_NE(chooser(h, 4)->label().find("33/33"), std::string::npos);
}

TEST(InformationScreen, ItsButtonsShowAfterASecondAndChangeTheConsentAnswer) {
  Started run;
  Harness& h = *run.h;
  waitForMenu(h);
  tapNamed(h, "information");
  h.advance(kFadeMs);
  ASSERT_EQ(h.currentScene(), "moreinfo");
  EXPECT_TRUE(h.text("Πληροφορίες"));

  // Nothing acts in the first 1000 ms.
  tapNamed(h, "privacy");
  EXPECT_TRUE(h.urls().empty());
  h.advance(1020);

  // The privacy policy opens when the touch begins; the screen stays.
  size_t before = h.sounds().size();
  touchNamed(h, Phase::Began, "privacy");
  expectTouchSound(h, before);
  EXPECT_EQ(h.urls(), (std::vector<std::string>{"https://127.0.0.1/privacy.html"}));
  touchNamed(h, Phase::Ended, "privacy");
  EXPECT_EQ(h.currentScene(), "moreinfo");

  // The consent button leads to the question; agreeing comes back to a menu with no cover that stays.
  touchNamed(h, Phase::Began, "consent");
  EXPECT_TRUE(h.platform().scenes.changing());
  h.advance(kFadeMs);
  ASSERT_EQ(h.currentScene(), "gdprcheck");
  for (const char* label : {"ΝΑΙ, ΣΥΜΦΩΝΩ", "ΚΛΕΙΣΙΜΟ"}) {
    auto t = h.text(label);
    ASSERT_TRUE(t) << label;
    auto [x, y] = centre(*t);
    h.tap(x, y);
  }
  ASSERT_EQ(h.currentScene(), "menu");
  EXPECT_FALSE(h.named("loadingcover"));
  h.advance(1020);
  touchNamed(h, Phase::Began, "start");
  h.advance(kFadeMs);
  EXPECT_EQ(h.currentScene(), "categories");
}

fs::path shotFolder() {
  fs::path dir = fs::path(ZELVORA_BINARY_DIR) / "screenshots";
  fs::create_directories(dir);
  return dir;
}

// One run through every screen, each captured once it has settled (for the eye; under the build folder).
TEST(MenuScreens, ScreenshotOfEveryScreen) {
  Started run({{"completedlvll.txt", "23"}, {"completedlvlnp.txt", "32"}, {"completedlvlns.txt", "135"},
               {"completedlvlnf.txt", "58"}});
  Harness& h = *run.h;
  const fs::path dir = shotFolder();
  auto shot = [&](const std::string& name) { EXPECT_TRUE(h.screenshot(dir / (name + ".png"))) << name; };
  h.advance(1500);
  ASSERT_EQ(h.currentScene(), "menu");
  shot("menu-loading");
  h.advance(2000);
  shot("menu");
  tapNamed(h, "information");
  settleScreen(h);
  ASSERT_EQ(h.currentScene(), "moreinfo");
  shot("moreinfo");
  tapNamed(h, "back");
  settleScreen(h);
  tapNamed(h, "start");
  settleScreen(h);
  ASSERT_EQ(h.currentScene(), "categories");
  shot("categories");
  tapChooser(h, 1);
  settleScreen(h);
  ASSERT_EQ(h.currentScene(), "listlevels");
  shot("listlevels");
  tapChooser(h, 24);
  settleScreen(h);
  ASSERT_EQ(h.currentScene(), "game");
  shot("game");
  // The completion screen, as the board enters it after a category's last level.
  h.platform().scenes.gotoScene("donelvls", plat::Effect::CrossFade);
  settleScreen(h);
  ASSERT_EQ(h.currentScene(), "donelvls");
  shot("donelvls");
}

}  // namespace
