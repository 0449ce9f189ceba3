// The real window under a virtual X server of its own: it opens, takes clicks and drags as touches, moves
// on by itself after an input until the screen is still, says a missing sound card in one line, and closes.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

#include "harness/harness.hpp"
#include "harness/process.hpp"
#include "harness/screen_view.hpp"
#include "harness/temp_folder.hpp"
#include "harness/xserver.hpp"
#include "platform/scene.hpp"
#include "state/progress.hpp"

namespace {

namespace fs = std::filesystem;
namespace process = zelvora::process;
namespace view = zelvora::view;
using namespace std::chrono_literals;
using zelvora::Harness;
using zelvora::within;

const std::string kZelvora = std::string(ZELVORA_BINARY_DIR) + "/zelvora";
constexpr double kFadeMs = plat::Scenes::kCrossFadeMs;
// How late the window may present a screen after the harness, on the same inputs, shows it: 100 ms, or
// twice the longest step between two frames of a cross-fade, when the machine is so loaded that its frames
// themselves come slower (a window that waits for input instead shows the screen never).
constexpr double kLateMs = 100;
// What the frame log reports of the board.
const char* const kWatched = "nextlvlcircle";

// One line of the frame log: when it was presented, and what it showed.
struct Frame {
  double ms = 0;
  std::string scene;
  bool fading = false;
  std::set<std::string> marks;  // "alert", and the watched objects shown
};

std::vector<Frame> framesIn(const std::string& text) {
  std::vector<Frame> frames;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    Frame f;
    std::string state;
    if (!(l >> f.ms >> f.scene >> state)) continue;
    f.fading = state == "fading";
    for (std::string m; l >> m;) f.marks.insert(m);
    frames.push_back(f);
  }
  return frames;
}

// The last input event of this kind in the touch log: its numbers (x, y, clock ms).
std::vector<double> lastEvent(const std::string& text, const std::string& kind) {
  std::vector<double> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::string w;
    double x = 0, y = 0, ms = 0;
    if (l >> w >> x >> y >> ms && w == kind) found = {x, y, ms};
  }
  return found;
}

// Fresh documents holding these files, with the consent answered and the sounds off.
std::map<std::string, std::string> withDefaults(std::map<std::string, std::string> files) {
  const std::string off = std::to_string(zelvora::progress::kOff);
  files.emplace("gdprcheckz2.txt", "2");
  files.emplace(zelvora::progress::kMusicFile, off);
  files.emplace(zelvora::progress::kSoundFile, off);
  return files;
}

// The game in a real window on an X server of its own, with its touch and frame logs.
class WindowGame {
 public:
  // Fails the test (and leaves game empty) when the window does not come up; skips with no X server.
  void start(const std::map<std::string, std::string>& files, std::map<std::string, std::optional<std::string>> env = {}) {
    x_ = std::make_unique<zelvora::XServer>(zelvora::startXvfb(why_));
    if (skipped()) return;
    fs::create_directories(dir_ / "docs");
    for (const auto& [name, text] : withDefaults(files)) std::ofstream(dir_ / "docs" / name, std::ios::binary) << text;
    // In a sanitizer build the window's system libraries (D-Bus, the X and GL drivers) leak at exit, and
    // the leak checker's tracer can crash on the GL driver's threads: neither is ours, so leaks are not
    // checked in this one process (the headless runs check them).
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.emplace("DISPLAY", x_->name());
    env.emplace("SDL_VIDEODRIVER", "x11");
    env.emplace("SDL_AUDIODRIVER", "dummy");
    env.emplace("ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0");
    env.emplace("ZELVORA_TOUCH_LOG", (dir_ / "touch.log").string());
    env.emplace("ZELVORA_FRAME_LOG", (dir_ / "frame.log").string());
    env.emplace("ZELVORA_FRAME_WATCH", kWatched);
    auto game = process::Child::start({kZelvora, "--docs", (dir_ / "docs").string()}, {.env = env, .err = dir_ / "game.err"});
    ASSERT_TRUE(game);
    game_.emplace(std::move(*game));
    const process::Options onX = this->onX();
    // The window counts as open once it is shown and answers for its size: a window found a moment before
    // it is mapped may not answer yet.
    bool opened = within(60s, [&] {
      if (!game_->running()) return true;
      auto r = process::run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(game_->pid())}, onX);
      window_ = r.out.substr(0, r.out.find('\n'));
      if (window_.empty()) return false;
      const std::string geometry = process::run({"xdotool", "getwindowgeometry", window_}, onX).out;
      const auto at = geometry.find("Geometry: ");
      return at != std::string::npos && std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &w_, &h_) == 2;
    });
    ASSERT_TRUE(opened && game_->running() && w_ > 0 && h_ > 0) << "no window appeared\n" << err();
  }
  bool skipped() const { return !x_ || !x_->child; }
  const std::string& why() const { return why_; }

  // A window pixel of a point of the content area, by the letterbox.
  std::pair<int, int> pixel(Harness::Point p) const {
    double scale = std::min(w_ / 640.0, h_ / 960.0);
    return {static_cast<int>(std::lround((w_ - 640 * scale) / 2 + p.first * scale)),
            static_cast<int>(std::lround((h_ - 960 * scale) / 2 + p.second * scale))};
  }
  // xdotool's commands, on this window.
  process::Result xdotool(std::vector<std::string> args) const {
    args.insert(args.begin(), "xdotool");
    return process::run(args, onX());
  }
  void moveTo(std::vector<std::string>& args, Harness::Point p) const {
    auto [px, py] = pixel(p);
    args.insert(args.end(), {"mousemove", "--window", window_, std::to_string(px), std::to_string(py)});
  }
  // A click, made again until it arrives as a touch (the first may come before the window takes input);
  // the clock time the touch ended at.
  double click(Harness::Point p) {
    const size_t before = ended();
    for (int attempt = 0; attempt < 6; ++attempt) {
      std::vector<std::string> args;
      moveTo(args, p);
      args.insert(args.end(), {"click", "1"});
      EXPECT_EQ(xdotool(args).code, 0);
      if (within(5s, [&] { return ended() > before; })) break;
    }
    auto e = lastEvent(touches(), "ended");
    return e.empty() ? -1 : e[2];
  }
  // A drag through the points, a move at most 10 content units apart; the time it was lifted at.
  double drag(const std::vector<Harness::Point>& points) {
    const size_t before = ended();
    std::vector<std::string> args;
    moveTo(args, points.front());
    args.insert(args.end(), {"mousedown", "1"});
    for (size_t i = 1; i < points.size(); ++i) {
      auto [x0, y0] = points[i - 1];
      auto [x1, y1] = points[i];
      int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(x1 - x0, y1 - y0) / 10)));
      for (int s = 1; s <= steps; ++s) moveTo(args, {x0 + (x1 - x0) * s / steps, y0 + (y1 - y0) * s / steps});
    }
    args.insert(args.end(), {"mouseup", "1"});
    EXPECT_EQ(xdotool(args).code, 0);
    EXPECT_TRUE(within(15s, [&] { return ended() > before; })) << "the drag never ended as a touch";
    auto e = lastEvent(touches(), "ended");
    return e.empty() ? -1 : e[2];
  }
  // Escape, the back key; the time it went down at.
  double back() {
    EXPECT_EQ(xdotool({"key", "--window", window_, "Escape"}).code, 0);
    EXPECT_TRUE(within(15s, [&] { return !lastEvent(touches(), "key0up").empty(); }));
    auto e = lastEvent(touches(), "key0down");
    return e.empty() ? -1 : e[2];
  }

  // The first frame presented after `since` that shows what `ok` asks, waiting up to 10 s for it.
  std::optional<Frame> firstFrame(double since, const std::function<bool(const Frame&)>& ok) const {
    std::optional<Frame> found;
    within(10s, [&] {
      for (const Frame& f : frames())
        if (f.ms >= since && ok(f)) return found = f, true;
      return false;
    });
    return found;
  }
  std::vector<Frame> frames() const { return framesIn(process::readFile(dir_ / "frame.log")); }
  // The longest step between two frames presented one after the other during a cross-fade.
  double longestFadeStep() const {
    auto all = frames();
    double longest = 0;
    for (size_t i = 1; i < all.size(); ++i)
      if (all[i - 1].fading) longest = std::max(longest, all[i].ms - all[i - 1].ms);
    return longest;
  }
  double slack() const { return std::max(kLateMs, 2 * longestFadeStep()); }
  std::string touches() const { return process::readFile(dir_ / "touch.log"); }
  std::string err() const { return process::readFile(dir_ / "game.err"); }

  // Closing the window (SIGTERM reaches the app as a quit) ends it cleanly.
  void close() {
    if (!game_) return;
    game_->signal(SIGTERM);
    auto code = game_->wait(60000);
    ASSERT_TRUE(code) << "the game did not close";
    EXPECT_EQ(*code, 0) << err();
  }

 private:
  process::Options onX() const { return {.env = {{"DISPLAY", x_->name()}}}; }
  size_t ended() const {
    size_t n = 0;
    std::istringstream in(touches());
    for (std::string line; std::getline(in, line);) n += line.rfind("ended ", 0) == 0;
    return n;
  }

  std::string why_;
  std::unique_ptr<zelvora::XServer> x_;
  zelvora::TempFolder dir_{"zelvora-window"};
  std::optional<process::Child> game_;
  std::string window_;
  int w_ = 0, h_ = 0;
};

// The same start in the harness, on the virtual clock, for where things are and when they are shown.
struct Shadow {
  explicit Shadow(const std::map<std::string, std::string>& files) {
    for (const auto& [name, text] : withDefaults(files)) std::ofstream(docs / name, std::ios::binary) << text;
    plat::Settings s;
    s.documents = docs.path();
    h = std::make_unique<Harness>(zelvora::HarnessOptions{.settings = s});
  }
  // Frames on until the screen shows what `ok` asks; how long that took (at most 10 s).
  double until(const std::function<bool(Harness&)>& ok) {
    const double from = h->now();
    while (!ok(*h) && h->now() - from < 10000) h->advance(Harness::kFrameMs);
    EXPECT_TRUE(ok(*h)) << "the harness never showed it, on " << h->currentScene();
    return h->now() - from;
  }
  zelvora::TempFolder docs{"zelvora-window-shadow"};
  std::unique_ptr<Harness> h;
};

bool settledOn(Harness& h, const std::string& scene) {
  return h.currentScene() == scene && !h.platform().scenes.changing();
}
bool discShown(Harness& h) {
  auto d = h.named("nextlvlcircle");
  return d && d->effectivelyShown();
}

std::function<bool(const Frame&)> frameOn(const std::string& scene, const std::string& mark = "", bool marked = true) {
  return [=](const Frame& f) {
    return f.scene == scene && !f.fading && (mark.empty() || f.marks.contains(mark) == marked);
  };
}

TEST(Window, OpensTakesAClickAsATouchAndCloses) {
  WindowGame g;
  g.start({});
  if (g.skipped()) GTEST_SKIP() << "no virtual X server, so no window test: " << g.why();
  ASSERT_FALSE(HasFatalFailure());
  // The middle of the window is the middle of the content area, whatever the letterbox.
  g.click({320, 480});
  auto began = lastEvent(g.touches(), "began"), ended = lastEvent(g.touches(), "ended");
  ASSERT_EQ(began.size(), 3u) << g.touches();
  EXPECT_NEAR(began[0], 320, 2);
  EXPECT_NEAR(began[1], 480, 2);
  EXPECT_NEAR(ended[0], 320, 2);
  EXPECT_NEAR(ended[1], 480, 2);
  g.close();
}

// Menu -> categories -> level chooser -> board, and the exit alert, each presented after one input and no
// other, no later than the harness shows it plus kLateMs; a cross-fade steps by itself, at 60 frames a
// second at most.
TEST(Window, EachScreenChangeIsPresentedWithoutFurtherInput) {
  WindowGame g;
  g.start({});
  if (g.skipped()) GTEST_SKIP() << "no virtual X server, so no window test: " << g.why();
  ASSERT_FALSE(HasFatalFailure());
  Shadow s({});
  s.until([](Harness& h) { return settledOn(h, "menu"); });
  ASSERT_TRUE(g.firstFrame(0, frameOn("menu")));
  // The menu's buttons take touches once its cover has gone.
  s.h->advance(3500);
  std::this_thread::sleep_for(3500ms);

  // The back key asks whether to leave; "Όχι" stays.
  {
    s.h->key(plat::KeyEvent::Back);
    const double late = s.until([](Harness& h) { return h.platform().system.alertShown(); });
    const double at = g.back();
    auto shown = g.firstFrame(at, frameOn("menu", "alert"));
    ASSERT_TRUE(shown) << "the exit alert was never presented";
    EXPECT_LE(shown->ms - at, late + g.slack());
    auto no = s.h->platform().system.alertButton("Όχι");
    ASSERT_TRUE(no);
    s.h->tap(no->first, no->second);
    const double goneLate = s.until([](Harness& h) { return !h.platform().system.alertShown(); });
    const double stayed = g.click(*no);
    auto gone = g.firstFrame(stayed, frameOn("menu", "alert", false));
    ASSERT_TRUE(gone) << "the exit alert never went";
    EXPECT_LE(gone->ms - stayed, goneLate + g.slack());
  }

  struct Step {
    std::string what, scene;
    std::function<Harness::Point(Harness&)> where;
  } steps[] = {
      {"the start button", "categories", [](Harness& h) { return view::centreOf(*h.named("start")); }},
      {"the first category", "listlevels", [](Harness& h) { return view::centreOf(view::chooser(h, 1)->shape()); }},
      {"the first level", "game", [](Harness& h) { return view::centreOf(view::chooser(h, 1)->shape()); }},
  };
  bool counted = false;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const Harness::Point p = step.where(*s.h);
    s.h->tap(p.first, p.second);
    const double late = s.until([&](Harness& h) { return settledOn(h, step.scene); });
    EXPECT_GE(late, kFadeMs - Harness::kFrameMs) << "a cross-fade into " << step.scene;
    const double at = g.click(p);
    auto shown = g.firstFrame(at, frameOn(step.scene));
    ASSERT_TRUE(shown) << step.scene << " was never presented\n" << g.err();
    EXPECT_LE(shown->ms - at, late + g.slack()) << step.scene << " came late";
    if (!counted) {
      // Frames presented during the cross-fade: one every 60th of a second at most, and more than the one
      // an input brings (how many, on a loaded machine, is the machine's; the figure is printed).
      int during = 0;
      for (const Frame& f : g.frames()) during += f.ms >= at && f.ms < shown->ms && f.fading;
      const double most = (shown->ms - at) / (1000.0 / 60);
      EXPECT_GE(during, 3) << during << " frames in " << shown->ms - at << " ms";
      EXPECT_LE(during, most + 2) << during << " frames in " << shown->ms - at << " ms";
      std::printf("cross-fade: %d frames presented in %.0f ms, the longest step %.0f ms\n", during, shown->ms - at,
                  g.longestFadeStep());
      counted = true;
    }
    s.h->advance(1500);
    std::this_thread::sleep_for(1500ms);
  }
  g.close();
}

// A later start continues from the menu into the level left in play after its cover; the last word's lift
// shows the next-level disc, and the disc's tap the next level.
TEST(Window, TheLevelLeftInPlayItsSolveAndTheNextLevelArePresentedWithoutFurtherInput) {
  // Level 1 of the first category in play with every word but the last one found.
  std::map<std::string, std::string> files{{"chozencategory.txt", "1"}, {"currentlvll.txt", "1"},
                                           {"completedlvll.txt", "0"}};
  std::vector<std::string> words;
  {
    Shadow probe(files);
    probe.until([](Harness& h) { return settledOn(h, "game"); });
    words = view::levelWordsInPlay(*probe.h);
  }
  ASSERT_GE(words.size(), 2u);
  for (size_t k = 1; k < words.size(); ++k) files[zelvora::progress::foundWordFile(static_cast<int>(k))] = "1";
  files[zelvora::progress::kAnswersCounterFile] = std::to_string(words.size() - 1);

  WindowGame g;
  g.start(files);
  if (g.skipped()) GTEST_SKIP() << "no virtual X server, so no window test: " << g.why();
  ASSERT_FALSE(HasFatalFailure());
  Shadow s(files);
  const double late = s.until([](Harness& h) { return settledOn(h, "game"); });
  auto board = g.firstFrame(0, frameOn("game"));
  ASSERT_TRUE(board) << "the board was never presented\n" << g.err();
  EXPECT_LE(board->ms, late + g.slack());
  auto menu = g.firstFrame(0, frameOn("menu"));
  EXPECT_TRUE(menu && menu->ms < board->ms) << "the menu came first, with its cover";
  s.h->advance(1500);
  std::this_thread::sleep_for(1500ms);

  auto wheel = view::wheelOnScreen(*s.h);
  ASSERT_TRUE(wheel);
  auto path = view::wordPath(*wheel, words.back());
  ASSERT_TRUE(path) << "the wheel cannot spell " << words.back();
  s.h->drag(*path);
  const double discLate = s.until(discShown);
  const double lifted = g.drag(*path);
  auto disc = g.firstFrame(lifted, frameOn("game", kWatched));
  ASSERT_TRUE(disc) << "the next-level disc was never presented\n" << g.err();
  EXPECT_LE(disc->ms - lifted, discLate + g.slack());

  s.h->advance(1500);
  std::this_thread::sleep_for(1500ms);
  const Harness::Point onDisc = view::centreOf(*s.h->named("nextlvlcircle"));
  s.h->tap(onDisc.first, onDisc.second);
  const double nextLate = s.until([](Harness& h) { return !discShown(h); });
  const double tapped = g.click(onDisc);
  auto next = g.firstFrame(tapped, frameOn("game", kWatched, false));
  ASSERT_TRUE(next) << "the next level was never presented\n" << g.err();
  EXPECT_LE(next->ms - tapped, nextLate + g.slack());
  g.close();
}

// With no sound card the game says so in its own one line, and nothing of the system's sound library.
TEST(Window, AMissingSoundDeviceIsSaidInOneLine) {
  WindowGame g;
  g.start({}, {{"SDL_AUDIODRIVER", std::nullopt}});
  if (g.skipped()) GTEST_SKIP() << "no virtual X server, so no window test: " << g.why();
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(g.firstFrame(0, frameOn("menu")));
  g.close();
  std::istringstream err(g.err());
  int audio = 0;
  for (std::string line; std::getline(err, line);) {
    EXPECT_EQ(line.rfind("zelvora: ", 0), 0u) << "a line not of the game's own: " << line;
    audio += line.find("audio") != std::string::npos || line.find("sound") != std::string::npos;
  }
  EXPECT_LE(audio, 1) << g.err();
}

}  // namespace
