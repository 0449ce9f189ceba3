// The harness itself: scripted input takes the real path, and the command line replays scripts faithfully.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "harness/harness.hpp"
#include "harness/process.hpp"
#include "harness/script.hpp"
#include "harness/temp_folder.hpp"

namespace {

using zelvora::Harness;
using zelvora::TempFolder;
namespace process = zelvora::process;

const std::string kZelvora = std::string(ZELVORA_BINARY_DIR) + "/zelvora";

// Plays the script in this process on the caller's harness, so scene, listeners and virtual time
// carry over from one call to the next. Printed output is dropped. Error text is handed over only
// if err is given, and then replaces what it held.
int replay(Harness& h, const std::string& script, std::string* err = nullptr) {
  std::istringstream in(script);
  std::ostringstream out, errs;
  int code = zelvora::runScript(h, in, {.name = "test", .out = &out, .err = &errs});
  if (err) *err = errs.str();
  return code;
}

// Runs the built program on a script written to a fresh folder, inside that folder.
process::Result runCli(const TempFolder& dir, const std::string& script) {
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
  // whole script is on disk before the program starts. Binary mode keeps the line ends as given.
  std::ofstream(dir / "script.txt", std::ios::binary) << script;
  // The script is named relative to the working folder, so messages start with plain "script.txt:"
  // and files that the script writes under relative names land in dir.
  return process::run({kZelvora, "--headless", "--script", "script.txt"}, {.cwd = dir.path()});
}

// What the listener keeps of each event, so that the checks can run after the replay has ended.
struct Seen {
  plat::Phase phase;
  double x, y;
};

TEST(Harness, ScriptedTouchesReachAListenerThroughDispatch) {
  Harness h;
  std::vector<Seen> seen;
  // On top of whatever the first scene shows, so that it gets every touch first.
  auto pad = h.platform().display.newRect(nullptr, 320, 480, 640, 960);
  pad->setTouchListener([&](const plat::TouchEvent& e) {
    seen.push_back({e.phase, e.x, e.y});
    return true;
  });

  ASSERT_EQ(replay(h, "tap 100 200\ndrag 300 300 345 300 345 280\n"), zelvora::kScriptPassed);

  // Guards the fixed indexes below: a tap gives two events, and a drag at least a beginning and an
  // end.
  ASSERT_GE(seen.size(), 4u);
  EXPECT_EQ(seen[0].phase, plat::Phase::Began);
  EXPECT_EQ(seen[1].phase, plat::Phase::Ended);
  EXPECT_EQ(seen[1].x, 100);
  EXPECT_EQ(seen[1].y, 200);
  // The drag: began at its first point, moves at most 10 apart through the corner, ended at its last point.
  EXPECT_EQ(seen[2].phase, plat::Phase::Began);
  EXPECT_EQ(seen[2].x, 300);
  bool corner = false;
  // Starting at 3 measures the first move from the drag's beginning at index 2. Writing i + 1 <
  // size() leaves out the final Ended event without subtracting from an unsigned size.
  for (size_t i = 3; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].phase, plat::Phase::Moved);
    // The 1e-9 absorbs rounding in the interpolated points.
    EXPECT_LE(std::hypot(seen[i].x - seen[i - 1].x, seen[i].y - seen[i - 1].y), Harness::kDragStep + 1e-9);
    // Exact comparison is meant: the path has to land on the corner itself, not cut across it.
    corner = corner || (seen[i].x == 345 && seen[i].y == 300);
  }
  EXPECT_TRUE(corner);
  EXPECT_EQ(seen.back().phase, plat::Phase::Ended);
  EXPECT_EQ(seen.back().x, 345);
  EXPECT_EQ(seen.back().y, 280);
  // In order: the tap's two events, the drag's Began, five moves of at most 10 to the corner, two
  // more up to the end, and Ended, 11 in all.
  EXPECT_EQ(seen.size(), 2u + 1u + 5u + 2u + 1u);  // 45 units in 5 moves, 20 in 2
}

TEST(Harness, KeysAndWaitsTakeTheRealPathOnTheVirtualClock) {
  Harness h;
  std::vector<std::pair<plat::KeyEvent::Key, bool>> keys;
  h.platform().system.setKeyHandler([&](const plat::KeyEvent& e) {
    keys.emplace_back(e.key, e.down);
    return true;
  });
  int fired = 0;
  // Due at 3000 on the virtual clock. The two waits below stop at 2999, one short of it, and then
  // land exactly on it.
  h.platform().timers.performWithDelay(3000, [&](int) { ++fired; });
  const double start = h.now();

  ASSERT_EQ(replay(h, "key menu\nwait 2999\n"), zelvora::kScriptPassed);
  EXPECT_EQ(fired, 0);
  ASSERT_EQ(replay(h, "wait 1\n"), zelvora::kScriptPassed);
  EXPECT_EQ(fired, 1);
  // The waits alone add up to 3000, so the key press must take no virtual time.
  EXPECT_DOUBLE_EQ(h.now(), start + 3000);
  using K = plat::KeyEvent;
  // One key command yields a press followed by a release.
  EXPECT_EQ(keys, (std::vector<std::pair<K::Key, bool>>{{K::Menu, true}, {K::Menu, false}}));
}

TEST(Harness, TreeShowsVisibleObjectsWhereThePlayerSeesThem) {
  Harness h;
  auto& d = h.platform().display;
  auto group = d.newGroup();
  group->x = 100;
  group->y = 50;
  group->alpha = 0.5;
  // Placed at 10, 10 inside a group at 100, 50, so the tree must report 110, 60.
  auto label = d.newText(group.get(), {.text = "Δοκιμή", .x = 10, .y = 10});
  label->name = "probe";
  auto hidden = d.newGroup();
  hidden->isVisible = false;
  d.newText(hidden.get(), {.text = "κρυφό"});

  // Both start as JSON null and stay so unless the loop finds a match, which is how absence is
  // told below.
  nlohmann::ordered_json probe, secret;
  for (auto& e : h.tree()) {
    // value() with a default copes with entries that lack the key.
    if (e.value("name", "") == "probe") probe = e;
    if (e.value("text", "") == "κρυφό") secret = e;
  }
  ASSERT_FALSE(probe.is_null());
  EXPECT_EQ(probe["type"], "text");
  EXPECT_EQ(probe["text"], "Δοκιμή");
  EXPECT_DOUBLE_EQ(probe["x"].get<double>(), 110);
  EXPECT_DOUBLE_EQ(probe["y"].get<double>(), 60);
  EXPECT_DOUBLE_EQ(probe["width"].get<double>(), label->width());
  EXPECT_GT(probe["height"].get<double>(), 0);
  // The label sets no alpha of its own; the 0.5 comes down from its group.
  EXPECT_DOUBLE_EQ(probe["alpha"].get<double>(), 0.5);
  EXPECT_TRUE(secret.is_null()) << "an object under a hidden group is not visible";

  // The finders still reach it, live, so that a test can see that it is hidden.
  ASSERT_EQ(h.findText("κρυφό").size(), 1u);
  EXPECT_FALSE(h.findText("κρυφό")[0]->effectivelyShown());
  // at(0) throws on an empty result instead of reading past its end. Comparing with label checks
  // for the very same object, not a copy.
  EXPECT_EQ(h.findTextContaining("οκιμ").at(0), label);
  EXPECT_EQ(h.named("probe"), label);
}

TEST(Harness, RecordsWhatTheAppDidAndCleansUpAfterItself) {
  // Declared outside the block so that the path outlives the harness and can be checked after its
  // destruction.
  std::filesystem::path temp;
  {
    Harness h;
    temp = h.tempFolder();
    auto& p = h.platform();
    ASSERT_FALSE(h.scenes().empty());
    EXPECT_EQ(h.scenes().back(), h.currentScene());

    // Links are recorded, never opened.
    ASSERT_TRUE(p.system.openURL("https://www.example.com/privacy"));
    EXPECT_EQ(h.urls(), std::vector<std::string>{"https://www.example.com/privacy"});
    EXPECT_EQ(process::readFile(temp / "urls.txt"), "https://www.example.com/privacy\n");

    p.store.save("coins", "120");
    EXPECT_EQ(h.file("coins"), "120");
    // A save that does not exist reads as the word "empty", not as an empty string.
    EXPECT_EQ(h.file("nothing"), "empty");
    p.files.flush();  // a save outside a touch or a frame is on disk once the writer is done
    EXPECT_TRUE(std::filesystem::exists(h.documents() / "coins"));

    p.ads->init([](const plat::AdsEvent&) {}, p.settings.adsAppKey, true);
    ASSERT_FALSE(h.sdkCalls().empty());  // after what start-up itself asked of the services
    EXPECT_EQ(h.sdkCalls().back().service, "ads");
    EXPECT_EQ(h.sdkCalls().back().name, "init");
  }
  EXPECT_FALSE(std::filesystem::exists(temp)) << "the harness's own folder goes with it";

  // A documents folder that the caller names is the caller's: it stays.
  TempFolder mine("zelvora-docs");
  {
    plat::Settings s;
    s.documents = mine.path();
    Harness h({.settings = s});
    // No flush here: the check after the block relies on the harness having written pending saves
    // by the time it is gone.
    h.platform().store.save("coins", "7");
  }
  EXPECT_EQ(process::readFile(mine / "coins"), "7");
}

TEST(HarnessCli, ScreenshotsOfOneScriptAreByteIdenticalOnTwoRuns) {
  std::ifstream in(std::string(ZELVORA_SOURCE_DIR) + "/tests/fixtures/scripts/screenshots.txt", std::ios::binary);
  std::stringstream script;
  script << in.rdbuf();
  // A fixture that cannot be opened leaves the stream empty, so this stops the test before it
  // compares runs of nothing.
  ASSERT_FALSE(script.str().empty());

  TempFolder a("zelvora-shots"), b("zelvora-shots");
  for (auto* dir : {&a, &b}) {
    auto r = runCli(*dir, script.str());
    ASSERT_EQ(r.code, 0) << r.err;
  }
  for (const char* name : {"first.png", "second.png", "tree.json"}) {
    std::string one = process::readFile(a / name), two = process::readFile(b / name);
    // Keeps two missing or nearly empty files from passing as identical.
    EXPECT_GT(one.size(), 100u) << name;
    EXPECT_TRUE(one == two) << name << " differs between two runs";
  }
  auto tree = nlohmann::json::parse(process::readFile(a / "tree.json"));
  EXPECT_FALSE(tree.empty());
}

// The README's example: the script's files go under --out, and nothing into the working folder.
TEST(HarnessCli, AScriptsFilesGoUnderOut) {
  TempFolder work("zelvora-cwd"), out("zelvora-out");
  const std::string script = std::string(ZELVORA_SOURCE_DIR) + "/tests/fixtures/scripts/screenshots.txt";
  auto r = process::run({kZelvora, "--headless", "--docs", (out / "docs").string(), "--out", (out / "shots").string(),
                         "--script", script},
                        {.cwd = work.path()});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* name : {"first.png", "second.png", "tree.json"}) EXPECT_TRUE(std::filesystem::exists(out / "shots" / name)) << name;
  EXPECT_TRUE(std::filesystem::is_empty(work.path()));
}

TEST(HarnessCli, ScriptErrorsNameTheLineAndExitWithTwo) {
  struct Case {
    std::string script;
    int line;
    std::string says;
  } cases[] = {
      {"jump 1 2\n", 1, "unknown command 'jump'"},
      {"# a comment\n\ntap 10\n", 3, "tap X Y"},
      {"wait 100\ntap ten 20\n", 2, "'ten' is not a number"},
      {"wait -5\n", 1, "wait MS"},
      {"drag 1 2 3\n", 1, "drag X1 Y1 X2 Y2"},
      {"drag 1 2\n", 1, "two points"},
      {"key home\n", 1, "unknown key 'home'"},
      {"scene now\n", 1, "'scene'"},
      {"shot picture.jpg\n", 1, ".png"},
      // Checked before anything runs: the screenshot of line 1 is never taken.
      {"shot early.png\nexpect-scene\n", 2, "expect-scene NAME"},
  };
  for (const auto& c : cases) {
    TempFolder dir("zelvora-script");
    auto r = runCli(dir, c.script);
    EXPECT_EQ(r.code, zelvora::kScriptError) << c.script;
    EXPECT_NE(r.err.find("script.txt:" + std::to_string(c.line) + ": "), std::string::npos) << c.script << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.script << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));
  }

  // So is a settings file that cannot be read.
  TempFolder dir("zelvora-script");
  // The script beside it is valid, so only the settings can cause the error.
  std::ofstream(dir / "settings.json") << "{ not json";
  std::ofstream(dir / "script.txt") << "wait 10\n";
  auto r = process::run({kZelvora, "--headless", "--script", "script.txt", "--settings", "settings.json"},
                        {.cwd = dir.path()});
  EXPECT_EQ(r.code, zelvora::kScriptError);
  EXPECT_NE(r.err.find("settings.json"), std::string::npos) << r.err;
}

TEST(HarnessCli, ExpectSceneFailsWithOneOnAMismatch) {
  TempFolder dir("zelvora-scene");
  auto shown = runCli(dir, "wait 100\nscene\n");
  ASSERT_EQ(shown.code, 0) << shown.err;
  // Takes the first output line as the scene's name, so the test depends on no particular start
  // scene. The next run waits the same 100 before comparing.
  std::string name = shown.out.substr(0, shown.out.find('\n'));
  ASSERT_FALSE(name.empty());

  auto same = runCli(dir, "wait 100\nexpect-scene " + name + "\n");
  EXPECT_EQ(same.code, 0) << same.err;

  auto other = runCli(dir, "wait 100\n\nexpect-scene no-such-scene\nshot late.png\n");
  EXPECT_EQ(other.code, zelvora::kScriptFailed);
  EXPECT_NE(other.err.find("script.txt:3: "), std::string::npos) << other.err;
  EXPECT_NE(other.err.find("'no-such-scene'"), std::string::npos) << other.err;
  EXPECT_NE(other.err.find("'" + name + "'"), std::string::npos) << other.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "late.png")) << "the script stops at the failure";
}

}  // namespace
