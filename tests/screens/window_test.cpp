// The real window under a virtual X server: it opens, a mouse click arrives as a touch, and it closes.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/process.hpp"
#include "harness/temp_folder.hpp"
#include "harness/xserver.hpp"

namespace {

namespace fs = std::filesystem;
namespace process = zelvora::process;
using namespace std::chrono_literals;

const std::string kZelvora = std::string(ZELVORA_BINARY_DIR) + "/zelvora";

using zelvora::startXvfb;
using zelvora::within;
using zelvora::XServer;

std::vector<double> numbersAfter(const std::string& text, const std::string& word) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream l(line);
    std::string w;
    double x = 0, y = 0;
    if (l >> w >> x >> y && w == word) return {x, y};
  }
  return {};
}

TEST(Window, OpensTakesAClickAsATouchAndCloses) {
  std::string why;
  XServer x = startXvfb(why);
  if (!x.child) GTEST_SKIP() << "no virtual X server, so no window test: " << why;
  const std::string display = x.name();

  zelvora::TempFolder dir("zelvora-window");
  const fs::path touchLog = dir / "touch.log";
  // In a sanitizer build the window's system libraries (D-Bus, the X and GL drivers) leak at exit, and
  // the leak checker's tracer can crash on the GL driver's threads: neither is ours, so leaks are not
  // checked in this one process (the headless runs check them).
  const char* asan = std::getenv("ASAN_OPTIONS");
  auto game = process::Child::start({kZelvora, "--docs", (dir / "docs").string()},
                                    {.env = {{"DISPLAY", display},
                                             {"SDL_VIDEODRIVER", "x11"},
                                             {"SDL_AUDIODRIVER", "dummy"},
                                             {"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"},
                                             {"ZELVORA_TOUCH_LOG", touchLog.string()}},
                                     .err = dir / "game.err"});
  ASSERT_TRUE(game);

  const process::Options onX{.env = {{"DISPLAY", display}}};
  std::string window;
  bool opened = within(20s, [&] {
    auto r = process::run({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(game->pid())}, onX);
    window = r.out.substr(0, r.out.find('\n'));
    return !window.empty() || !game->running();
  });
  ASSERT_TRUE(opened && !window.empty()) << "no window appeared\n" << process::readFile(dir / "game.err");

  // The middle of the window is the middle of the content area, whatever the letterbox.
  auto geometry = process::run({"xdotool", "getwindowgeometry", window}, onX).out;
  int w = 0, h = 0;
  auto at = geometry.find("Geometry: ");
  ASSERT_NE(at, std::string::npos) << geometry;
  ASSERT_EQ(std::sscanf(geometry.c_str() + at, "Geometry: %dx%d", &w, &h), 2) << geometry;

  // A click may come before the window takes input; click again until one arrives, a few times at most.
  bool touched = false;
  for (int attempt = 0; attempt < 5 && !touched; ++attempt) {
    auto click = process::run({"xdotool", "mousemove", "--window", window, std::to_string(w / 2),
                               std::to_string(h / 2), "click", "1"},
                              onX);
    ASSERT_EQ(click.code, 0) << "xdotool: " << click.err;
    touched = within(3s, [&] { return !numbersAfter(process::readFile(touchLog), "ended").empty(); });
  }
  ASSERT_TRUE(touched) << "the click never arrived as a touch\n" << process::readFile(dir / "game.err");
  std::string log = process::readFile(touchLog);
  auto began = numbersAfter(log, "began"), ended = numbersAfter(log, "ended");
  ASSERT_EQ(began.size(), 2u) << log;
  EXPECT_NEAR(began[0], 320, 2) << log;
  EXPECT_NEAR(began[1], 480, 2) << log;
  EXPECT_NEAR(ended[0], 320, 2) << log;
  EXPECT_NEAR(ended[1], 480, 2) << log;

  // Closing the window (SIGTERM reaches the app as a quit) ends it cleanly.
  game->signal(SIGTERM);
  auto code = game->wait(20000);
  ASSERT_TRUE(code) << "the game did not close";
  EXPECT_EQ(*code, 0) << process::readFile(dir / "game.err");
}

}  // namespace
