// System services: the alert through real touches, keys, links, life cycle and system-UI requests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/system.hpp"
#include "platform_test_support.hpp"

namespace {

using plat::KeyEvent;
using testing_support::readFile;
using testing_support::ServiceRig;
using testing_support::TempDir;

// Exercises alerts, keys, links and system requests by sending touches and keys through the same
// dispatch calls a running app would use. The rig lays a full-screen rectangle on the stage before
// any alert exists, so its counter shows whether a touch got past the alert. Alert answers are
// collected by index in the order they arrive. The link tests swap in a log file, a callback or a
// script on the PATH, so no browser is opened.
struct SystemRig : ServiceRig {
  plat::Settings settings;
  // Declared after settings, since members are built in order and this one is constructed from it.
  plat::System system{settings, display, touch};
  std::vector<int> answers;
  int underneath = 0;  // touches that reached the screen below the alert

  SystemRig() {
    auto below = display.newRect(nullptr, 320, 480, 640, 960);
    below->setTouchListener([this](const plat::TouchEvent&) {
      // Counts every phase, so a tap that gets through adds 2, one for the press and one for the
      // lift.
      ++underneath;
      return true;
    });
  }
  void exitAlert() {
    system.showAlert("Έξοδος", "Σίγουρα;", {"Ναι", "Όχι"}, [this](int i) { answers.push_back(i); });
  }
  // The position is looked up at call time, so it is the alert's current one. A failed ASSERT
  // leaves only this helper, and the test goes on.
  void tapButton(const std::string& label) {
    auto at = system.alertButton(label);
    ASSERT_TRUE(at) << label;
    tap(at->first, at->second);
  }
};

TEST(Alert, EachButtonAnswersWithItsIndexAndClosesTheAlert) {
  const std::pair<std::string, int> cases[] = {{"Ναι", 0}, {"Όχι", 1}};
  for (const auto& [label, index] : cases) {
    SystemRig rig;
    rig.exitAlert();
    ASSERT_TRUE(rig.system.alertShown());
    for (const char* text : {"Έξοδος", "Σίγουρα;", "Ναι", "Όχι"}) EXPECT_TRUE(rig.findText(text)) << text;
    rig.tapButton(label);
    EXPECT_EQ(rig.answers, std::vector<int>{index}) << label;
    EXPECT_FALSE(rig.system.alertShown());
    EXPECT_FALSE(rig.findText("Σίγουρα;"));
    // Neither the press nor the lift on the button may leak through, even though the lift closes
    // the alert.
    EXPECT_EQ(rig.underneath, 0);
    rig.tap(320, 100);  // the screen takes touches again
    EXPECT_EQ(rig.underneath, 2);
  }
}

TEST(Alert, SwallowsTouchesAndActsOnlyOnATouchThatBeganOnTheButton) {
  SystemRig rig;
  rig.exitAlert();
  rig.tap(20, 20);  // the dim backdrop
  auto yes = *rig.system.alertButton("Ναι");
  rig.touch.dispatch(plat::Phase::Began, 20, 20);
  // Lifting on the button is not enough: this touch began on the backdrop, so no answer comes and
  // the alert stays.
  rig.touch.dispatch(plat::Phase::Ended, yes.first, yes.second);
  EXPECT_EQ(rig.underneath, 0);
  EXPECT_TRUE(rig.answers.empty());
  EXPECT_TRUE(rig.system.alertShown());
}

TEST(Alert, StaysOnTopOfAScreenMadeWhileItIsShown) {
  SystemRig rig;
  rig.exitAlert();
  auto scene = rig.display.newGroup();  // a scene entered under the alert's feet
  auto cover = rig.display.newRect(scene.get(), 320, 480, 640, 960);
  cover->setTouchListener([&](const plat::TouchEvent&) {
    ++rig.underneath;
    return true;
  });
  // The cover was added later and so lies above the alert. Without this call it would consume the
  // tap meant for the button.
  rig.system.raise();
  rig.tapButton("Όχι");
  EXPECT_EQ(rig.answers, std::vector<int>{1});
  EXPECT_EQ(rig.underneath, 0);
}

TEST(Keys, BackDismissesAShownAlertElseTheHandlerDecides) {
  SystemRig rig;
  std::vector<std::string> seen;
  // The handler returns true to keep a key, and dispatchKey returns the opposite: true means the
  // system should still act on it. The handler opens the alert on the release of Back, not on the
  // press.
  rig.system.setKeyHandler([&](const KeyEvent& e) {
    seen.push_back(std::to_string(e.key) + (e.down ? "down" : "up"));
    if (e.key == KeyEvent::Back && !e.down) rig.exitAlert();
    return !(e.down && (e.key == KeyEvent::VolumeUp || e.key == KeyEvent::VolumeDown));
  });
  EXPECT_FALSE(rig.system.dispatchKey({KeyEvent::Back, true}));
  EXPECT_FALSE(rig.system.dispatchKey({KeyEvent::Back, false}));
  ASSERT_TRUE(rig.system.alertShown());
  // With the alert up, the back key only dismisses it: its handler does not see it open another.
  EXPECT_FALSE(rig.system.dispatchKey({KeyEvent::Back, true}));
  // The release belonging to the dismissing press must be swallowed too. If it reached the
  // handler, a new alert would open at once.
  EXPECT_FALSE(rig.system.dispatchKey({KeyEvent::Back, false}));
  EXPECT_FALSE(rig.system.alertShown());
  // Dismissal still calls the alert's callback, with -1 in place of a button index.
  EXPECT_EQ(rig.answers, std::vector<int>{-1});
  EXPECT_EQ(seen.size(), 2u);
  // The volume keys go on to the system when pressed; the menu key does not.
  EXPECT_TRUE(rig.system.dispatchKey({KeyEvent::VolumeUp, true}));
  EXPECT_TRUE(rig.system.dispatchKey({KeyEvent::VolumeDown, true}));
  EXPECT_FALSE(rig.system.dispatchKey({KeyEvent::VolumeDown, false}));
  EXPECT_FALSE(rig.system.dispatchKey({KeyEvent::Menu, false}));
  EXPECT_EQ(plat::keyFromName("volumeup"), std::optional(KeyEvent::VolumeUp));
  EXPECT_EQ(plat::keyFromName("escape"), std::nullopt);
}

TEST(Links, LoggedWhenALogIsSetElseLaunchedAndOnlyWebLinks) {
  TempDir dir;
  ServiceRig base;
  plat::Settings logged;
  logged.urlLog = dir.path() / "urls.txt";
  // With urlLog set, each opened link is appended to that file on its own line.
  plat::System system(logged, base.display, base.touch);
  EXPECT_TRUE(system.openURL("https://www.example.com/privacy.html"));
  EXPECT_TRUE(system.openURL("https://play.example.com/store/apps/details?id=com.velmorin.pelmorax"));
  EXPECT_EQ(readFile(logged.urlLog),
            "https://www.example.com/privacy.html\n"
            "https://play.example.com/store/apps/details?id=com.velmorin.pelmorax\n");

  plat::System launching(plat::Settings{}, base.display, base.touch);
  std::vector<std::string> launched;
  launching.setLauncher([&](const std::string& url) {
    launched.push_back(url);
    return true;
  });
  // Keeps the refusals' messages out of the test output; their text is not checked.
  testing::internal::CaptureStderr();
  for (const char* bad : {"--help", "file:///etc/passwd", "https://a.example/ b", "javascript:alert(1)"})
    EXPECT_FALSE(launching.openURL(bad)) << bad;
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(launching.openURL("http://www.example.com/"));
  // An exact match also shows that none of the refused strings reached the launcher.
  EXPECT_EQ(launched, std::vector<std::string>{"http://www.example.com/"});
  EXPECT_EQ(launching.openedUrls(), launched);
}

TEST(Links, TheDefaultOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  TempDir dir;
  const auto out = dir.path() / "args.txt";
  const auto opener = dir.path() / "xdg-open";
  // printf repeats its format for each argument, so a link split in two would give two bracket
  // pairs. The output is written under another name and then moved, so the waiting loop cannot see
  // a half-written file.
  testing_support::writeFile(opener, "#!/bin/sh\nprintf '[%s]' \"$@\" > " + out.string() + ".part && mv " +
                                         out.string() + ".part " + out.string() + "\n");
  std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
  const char* oldPath = std::getenv("PATH");
  // Copied into a string because a later setenv may invalidate the pointer from getenv.
  const std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", (dir.path().string() + ":" + saved).c_str(), 1);
  ServiceRig base;
  plat::System system(plat::Settings{}, base.display, base.touch);
  // A shell would run the parts in $( ) and backticks and cut the command at & and ;. The file
  // pwned would then appear in the working directory.
  const std::string url = "https://www.example.com/privacy.html?a=$(touch${IFS}pwned)&b=`id`;c";
  EXPECT_TRUE(system.openURL(url));
  ::setenv("PATH", saved.c_str(), 1);
  // The opener runs on its own; give it a few seconds of real time.
  for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) ::usleep(10000);
  EXPECT_EQ(readFile(out), "[" + url + "]");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(SystemState, LifeCycleAndSystemUiRequestsAreRecorded) {
  SystemRig rig;
  EXPECT_EQ(rig.system.appName(), "Zelvora");
  EXPECT_EQ(rig.system.apiLevel(), std::nullopt);
  std::vector<plat::SystemEvent> events;
  rig.system.onSystemEvent([&](plat::SystemEvent e) { events.push_back(e); });
  rig.system.dispatchSystemEvent(plat::SystemEvent::Suspend);
  rig.system.dispatchSystemEvent(plat::SystemEvent::Resume);
  EXPECT_EQ(events, (std::vector{plat::SystemEvent::Suspend, plat::SystemEvent::Resume}));

  rig.system.setStatusBar(true);
  rig.system.setSystemUi("immersiveSticky");
  testing::internal::CaptureStderr();
  // An unknown mode is reported on stderr and dropped: it neither becomes the current mode nor
  // enters the request list checked below.
  rig.system.setSystemUi("fullscreen");
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  rig.system.setSystemUi("lowProfile");
  rig.system.setIdleTimer(true);
  EXPECT_TRUE(rig.system.statusBarHidden());
  EXPECT_EQ(rig.system.systemUi(), "lowProfile");
  EXPECT_EQ(rig.system.systemUiRequests(), (std::vector<std::string>{"immersiveSticky", "lowProfile"}));
  EXPECT_TRUE(rig.system.idleTimerEnabled());
  // Only records the wish to leave; the process runs on.
  rig.system.requestExit();
  EXPECT_TRUE(rig.system.exitRequested());
}

}  // namespace
