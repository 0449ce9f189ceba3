// Start-up through the harness: first start and its files, the consent question and its answers, the route
// of later starts, a damaged save file, the back key's alert and the system-UI rule.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "harness/harness.hpp"
#include "harness/process.hpp"
#include "harness/temp_folder.hpp"
#include "platform/prefs.hpp"
#include "platform/store.hpp"
#include "state/progress.hpp"

namespace {

using zelvora::Harness;
using zelvora::TempFolder;

// One constant feeds both the settings and the expected address of the policy link, so the two
// cannot drift apart.
const char* const kPrivacyHost = "privacy.zelvora.test";

// A harness built on these settings reads and writes the test's own folder. Building a second one
// on the same folder therefore plays a later start of the same installation.
plat::Settings settingsFor(const TempFolder& docs) {
  plat::Settings s;
  s.documents = docs.path();
  s.privacyHost = kPrivacyHost;
  return s;
}

// Screenshots of the screens, as test output beside the build.
std::filesystem::path shot(const std::string& name) {
  auto dir = std::filesystem::path(ZELVORA_BINARY_DIR) / "screenshots";
  // Creating a folder that already exists is no error, so each screenshot may ask for it again.
  std::filesystem::create_directories(dir);
  return dir / (name + ".png");
}

// The centre of a button found by its label (its label sits at the centre).
std::pair<double, double> at(const Harness& h, const std::string& label) {
  // A missing label is reported with EXPECT, because the ASSERT macros need a function that
  // returns void. The point (-100, -100) then stands in, with both coordinates negative, so a tap
  // that follows goes outside the content area and the test runs on to its later checks.
  auto t = h.text(label);
  EXPECT_TRUE(t) << label;
  if (!t) return {-100, -100};
  double x = 0, y = 0;
  // The label's own origin, carried through its parents' transforms, gives the point in the
  // coordinates that taps use.
  t->worldTransform().apply(0, 0, x, y);
  return {x, y};
}

void tapLabel(Harness& h, const std::string& label) {
  auto [x, y] = at(h, label);
  h.tap(x, y);
}

// Gives one string for each matching call, in the order of the calls, with its arguments joined by
// single spaces. A call without arguments still adds an empty string, so the size of the result is
// the number of calls.
std::vector<std::string> callsOf(const Harness& h, const std::string& service, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& c : h.sdkCalls()) {
    if (c.service != service || c.name != name) continue;
    std::string args;
    for (const auto& a : c.args) args += (args.empty() ? "" : " ") + a;
    out.push_back(args);
  }
  return out;
}

// Needs a harness started on an empty folder with the question still unanswered: answering changes
// gdprcheckz2.txt, and any play would change the counters.
void expectFirstStartFiles(const Harness& h) {
  const char* suffixes[] = {"l", "ns", "nh", "np", "nf", "g"};
  for (const char* s : suffixes) {
    // Six suffixes by two names make twelve files, for example currentlvlns.txt with 1 and
    // completedlvlns.txt with 0.
    EXPECT_EQ(h.file(std::string("currentlvl") + s + ".txt"), "1") << s;
    EXPECT_EQ(h.file(std::string("completedlvl") + s + ".txt"), "0") << s;
  }
  EXPECT_EQ(h.file("allcoins.txt"), "16");
  for (const char* zero : {"chozencategory.txt", "extrawords.txt", "musicontxt.txt", "soundontxt.txt",
                           "answerscounter.txt", "adzcounter.txt"})
    EXPECT_EQ(h.file(zero), "0") << zero;
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(h.file("savecheckanswer" + std::to_string(k) + ".txt"), "0") << k;
  EXPECT_EQ(h.file("gdprcheckz2.txt"), "1");

  plat::JsonStore& json = h.platform().json;
  // The whole object is compared, so a missing key, an extra key or a changed value fails alike.
  EXPECT_EQ(json.load("gameConfig.json"), (nlohmann::json{{"musiconoff", 1}, {"soundsonoff", 1}, {"extragame", 1}}));
  auto categories = json.load("categoriesData.json");
  ASSERT_TRUE(categories);
  // 31 is 15 currentLevel keys, 15 unlockedLevels keys and currentcategory. With the size fixed,
  // the checks by name below leave no room for an unexpected key.
  EXPECT_EQ(categories->size(), 31u);
  for (int i = 1; i <= 15; ++i) {
    EXPECT_EQ((*categories)["currentLevel" + std::to_string(i)], 1) << i;
    // Unlike currentLevel, which starts at 1 throughout, this value equals its own number:
    // unlockedLevels7 holds 7.
    EXPECT_EQ((*categories)["unlockedLevels" + std::to_string(i)], i) << i;
  }
  EXPECT_EQ((*categories)["currentcategory"], 1);
  EXPECT_EQ(json.load("categoryStars1.json"), nlohmann::json::array({3}));
  auto maxLevels = json.load("maxLevelsCats.json");
  ASSERT_TRUE(maxLevels);
  // Categories 1 and 2 have limits of their own and the thirteen from 3 to 15 share 30, which
  // together account for the 15 entries.
  EXPECT_EQ(maxLevels->size(), 15u);
  EXPECT_EQ((*maxLevels)["category1"], 10);
  EXPECT_EQ((*maxLevels)["category2"], 20);
  for (int i = 3; i <= 15; ++i) EXPECT_EQ((*maxLevels)["category" + std::to_string(i)], 30) << i;
}

// The question as the player sees it: each text where it stands, from the top down.
void expectQuestion(const Harness& h) {
  // Heights are written as a fraction of the screen measured up from the bottom and turned into a
  // y that grows downwards. For the "learn more" line, 960 / 3 is 320 from the bottom, so y is 960
  // - 320 = 640; the last line has 960 - 48 = 912.
  const double H = 960;
  struct Line {
    std::string text;  // the start of it
    double y;
  };
  const Line lines[] = {
      {"Zelvora", H - H / 1.04},
      {"Εξατομικεύστε Την Διαφημιστική Σας Εμπειρία", H - H / 1.15},
      {"Το Zelvora (Zelvora) εξατομικεύει την διαφημιστική εμπειρία σας με την Tervanix.", H - H / 1.6},
      {"Συμφωνώντας, επιβεβαιώνετε ότι είστε άνω των 16 ετών", H - H / 2.5},
      {"Μάθετε περισσότερα", H - H / 3},
      {"ΝΑΙ, ΣΥΜΦΩΝΩ", H - H / 4.1},
      {"ΟΧΙ, ΕΥΧΑΡΙΣΤΩ", H - H / 7},
      {"Καταλαβαίνω ότι θα βλέπω ακόμα διαφημίσεις", H - H / 20},
  };
  for (const Line& l : lines) {
    auto found = h.findTextContaining(l.text);
    // A failed ASSERT leaves this helper but not the test that called it. It is needed here
    // because front() on an empty result is undefined.
    ASSERT_FALSE(found.empty()) << l.text;
    auto t = found.front();
    EXPECT_TRUE(t->effectivelyShown()) << l.text;
    double x = 0, y = 0;
    t->worldTransform().apply(0, 0, x, y);
    EXPECT_NEAR(x, 320, 1e-9) << l.text;
    EXPECT_NEAR(y, l.y, 1e-9) << l.text;
  }
  auto name = h.named("appname");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->fill, (plat::Color{1, 0, 0, 1}));
}

// One row ties a button to everything its answer must change: the scene shown next, the text in
// gdprcheckz2.txt, the stored preference and the arguments with which the advertising service
// starts.
struct Answer {
  const char* button;
  const char* screen;
  const char* fileValue;
  bool preference;
  const char* consent;
};

// Each answer is played twice on one folder: first from the question to the menu, then as a new
// start that must remember it. The steps inside the first run depend on each other, since the
// checks that nothing has changed must come before the tap that answers.
TEST(Startup, FirstStartWritesEveryDefaultAndTheAnswerLeadsThroughTheServicesToTheMenu) {
  const Answer answers[] = {
      {"ΝΑΙ, ΣΥΜΦΩΝΩ", "gdpryes", "1", true, "key set consent=true"},
      {"ΟΧΙ, ΕΥΧΑΡΙΣΤΩ", "gdprno", "2", false, "key set consent=false"},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.button);
    // A fresh folder for each answer, or the second answer would find the first one stored and the
    // question would not be asked.
    TempFolder docs("zelvora-docs");
    {
      // The enclosing braces destroy this harness before the next one opens the folder, so the
      // second start knows the answer from the files and not from memory.
      Harness h({.settings = settingsFor(docs)});
      expectFirstStartFiles(h);
      EXPECT_EQ(h.scenes(), std::vector<std::string>{"gdprcheck"});
      expectQuestion(h);
      EXPECT_TRUE(h.screenshot(shot("gdprcheck")));

      plat::Platform& p = h.platform();
      EXPECT_TRUE(p.system.statusBarHidden());
      EXPECT_EQ(p.system.systemUi(), "immersiveSticky");  // a desktop reports no API level
      EXPECT_TRUE(p.system.idleTimerEnabled());
      EXPECT_EQ(p.audio.reservedChannels(), 1);
      EXPECT_DOUBLE_EQ(p.audio.volume(1), 0.5);

      // The survey service starts before the question is answered; the advertising service waits for it.
      h.advance(500);
      EXPECT_EQ(callsOf(h, "survey", "init"), std::vector<std::string>{"key set developerMode=false"});
      EXPECT_EQ(callsOf(h, "survey", "load"), std::vector<std::string>{"customMode=true"});
      EXPECT_EQ(callsOf(h, "survey", "hide").size(), 1u);  // once loaded, kept until the hint box shows it
      EXPECT_TRUE(callsOf(h, "ads", "init").empty());

      // Learning more opens the policy and changes nothing.
      tapLabel(h, "Μάθετε περισσότερα");
      EXPECT_EQ(h.urls(), std::vector<std::string>{std::string("https://") + kPrivacyHost + "/privacy.html"});
      EXPECT_EQ(h.currentScene(), "gdprcheck");
      EXPECT_FALSE(p.prefs.getBool("app", "gdpr_result"));

      // A touch that begins on the button but ends off it does not answer.
      auto [bx, by] = at(h, a.button);
      h.touch(plat::Phase::Began, bx, by);
      h.touch(plat::Phase::Ended, bx, by + 200);
      EXPECT_EQ(h.currentScene(), "gdprcheck");

      tapLabel(h, a.button);
      EXPECT_EQ(p.prefs.getBool("app", "gdpr_result"), a.preference);
      EXPECT_EQ(h.currentScene(), a.screen);
      EXPECT_EQ(h.file("gdprcheckz2.txt"), a.fileValue);
      EXPECT_FALSE(p.scenes.find("gdprcheck"));  // removed: the next visit builds it anew
      auto message = h.named("message");
      ASSERT_TRUE(message);
      // The lookup by name gives a general display object. The cast relies on "message" being a
      // text object.
      const std::string& text = static_cast<const plat::Text&>(*message).text;
      EXPECT_NE(text.find("συνεχίσετε στο Zelvora."), std::string::npos);
      EXPECT_EQ(text.find("Pelmora"), std::string::npos);
      // The two screens place their message differently: about 340.6 after agreeing (960 - 619.4)
      // and about 395.3 after refusing (960 - 564.7).
      EXPECT_NEAR(message->y, 960 - 960 / (a.preference ? 1.55 : 1.7), 1e-9);
      ASSERT_TRUE(h.text("ΚΛΕΙΣΙΜΟ"));
      EXPECT_TRUE(h.screenshot(shot(a.screen)));

      tapLabel(h, "ΚΛΕΙΣΙΜΟ");
      h.advance(100);
      // The list keeps the scenes already left, in order, so it proves the route through
      // mainOriginal although the menu is on show by now.
      EXPECT_EQ(h.scenes(), (std::vector<std::string>{"gdprcheck", a.screen, "mainOriginal", "menu"}));
      EXPECT_EQ(callsOf(h, "ads", "init"), std::vector<std::string>{a.consent});
      EXPECT_FALSE(p.scenes.find("mainOriginal"));
      EXPECT_FALSE(p.scenes.find(a.screen));
    }
    // The next start skips the question and starts the advertising service with the same answer; the
    // JSON tables are written anew over whatever the last run left.
    plat::JsonStore(docs.path()).save("gameConfig.json", {{"musiconoff", 0}, {"soundsonoff", 1}, {"extragame", 1}});
    Harness again({.settings = settingsFor(docs)});
    EXPECT_EQ(again.platform().json.load("gameConfig.json"),
              (nlohmann::json{{"musiconoff", 1}, {"soundsonoff", 1}, {"extragame", 1}}));
    ASSERT_FALSE(again.scenes().empty());
    // The first scene is checked rather than the current one, because mainOriginal leads on to the
    // menu by itself.
    EXPECT_EQ(again.scenes().front(), "mainOriginal");
    EXPECT_EQ(callsOf(again, "ads", "init"), std::vector<std::string>{a.consent});
    EXPECT_EQ(again.file("gdprcheckz2.txt"), a.fileValue);
  }
}

// The rows spell out one rule: the question is skipped when the preference is true or the file
// holds 2. Consent is then true exactly when the preference is true, so a true preference
// outweighs a 2 in the file, while a false one with a file of 1 asks again.
TEST(Startup, RoutesByTheStoredAnswers) {
  struct Case {
    std::optional<bool> preference;
    std::optional<int> file;
    const char* first;
    const char* consent;  // of the advertising service's start, when it starts at once
  };
  const Case cases[] = {
      {std::nullopt, 1, "gdprcheck", nullptr},
      {false, 1, "gdprcheck", nullptr},
      {true, 1, "mainOriginal", "key set consent=true"},
      {true, 2, "mainOriginal", "key set consent=true"},
      {false, 2, "mainOriginal", "key set consent=false"},
      {std::nullopt, 2, "mainOriginal", "key set consent=false"},
      {true, std::nullopt, "mainOriginal", "key set consent=true"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " from " + (c.preference ? (*c.preference ? "true" : "false") : "absent") +
                 " / " + (c.file ? std::to_string(*c.file) : "no file"));
    TempFolder docs("zelvora-docs");
    // An absent preference is left unwritten rather than saved as false, so the two states are
    // tried separately.
    if (c.preference) plat::Prefs(docs.path()).setBool("app", "gdpr_result", *c.preference);
    if (c.file) plat::Store(docs.path()).save("gdprcheckz2.txt", static_cast<long long>(*c.file));
    Harness h({.settings = settingsFor(docs)});
    ASSERT_FALSE(h.scenes().empty());
    EXPECT_EQ(h.scenes().front(), c.first);
    // A null consent expects an empty list: while the question stands, the advertising service
    // must not have started.
    EXPECT_EQ(callsOf(h, "ads", "init"), c.consent ? std::vector<std::string>{c.consent} : std::vector<std::string>{});
    // Without a file the start writes the default 1, even in the row where the preference already
    // answers the question.
    EXPECT_EQ(h.file("gdprcheckz2.txt"), std::to_string(c.file.value_or(1)));  // an existing one stays
  }
}

TEST(Startup, DamagedSaveFilesAreRewrittenWithTheirDefaultsAndNumbersStay) {
  TempFolder docs("zelvora-docs");
  plat::Store store(docs.path());
  store.save("allcoins.txt", "abc");
  store.save("currentlvlnf.txt", "");
  store.save("gdprcheckz2.txt", "2x");
  store.save("completedlvll.txt", 3LL);
  store.save("extrawords.txt", 42LL);  // out of range, but a number: it stays, and readers take 9
  // Too many digits for a number are still one, at the top of its range: progress is not reset to level 1.
  store.save("currentlvlg.txt", "1000000000000000000000000000000");
  testing::internal::CaptureStderr();
  Harness h({.settings = settingsFor(docs)});
  const std::string messages = testing::internal::GetCapturedStderr();
  // Each damaged file is named as it is rewritten, the consent answer's too.
  for (const char* damaged : {"allcoins.txt", "currentlvlnf.txt", "gdprcheckz2.txt"})
    EXPECT_NE(messages.find(std::string(damaged) + " held no number"), std::string::npos) << damaged;
  EXPECT_EQ(h.file("allcoins.txt"), "16");
  EXPECT_EQ(h.file("currentlvlnf.txt"), "1");
  EXPECT_EQ(h.file("gdprcheckz2.txt"), "1");
  EXPECT_EQ(h.file("completedlvll.txt"), "3");
  EXPECT_EQ(h.file("extrawords.txt"), "42");
  EXPECT_EQ(h.file("currentlvlg.txt"), "1000000000000000000000000000000");
  EXPECT_EQ(zelvora::progress::read(h.platform().store, "currentlvlg.txt"), zelvora::progress::category(6).count + 1);
  EXPECT_EQ(h.currentScene(), "gdprcheck");
}

// A save stopped between its two steps leaves its hidden temporary file; the next start removes it and
// nothing else.
TEST(Startup, RemovesTheTemporaryFilesOfInterruptedSaves) {
  TempFolder docs("zelvora-docs");
  plat::Store store(docs.path());
  store.save("allcoins.txt", 30LL);
  const auto coinsTemp = plat::atomicfile::writeTemp(docs / "allcoins.txt", "31");
  const auto settingsTemp = plat::atomicfile::writeTemp(docs / "settings.json", "{}");
  ASSERT_TRUE(coinsTemp && settingsTemp);
  const std::vector<std::string> kept = {"notes.tmp", ".hidden", ".tmp"};
  for (const auto& name : kept) std::ofstream(docs / name) << "x";
  std::filesystem::create_directory(docs / ".folder.tmp");
  Harness h({.settings = settingsFor(docs)});
  EXPECT_FALSE(std::filesystem::exists(*coinsTemp));
  EXPECT_FALSE(std::filesystem::exists(*settingsTemp));
  for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(docs / name)) << name;
  EXPECT_TRUE(std::filesystem::is_directory(docs / ".folder.tmp"));
  EXPECT_EQ(h.file("allcoins.txt"), "30");
}

// Every file of a folder with its bytes, and when it was last changed.
std::map<std::string, std::pair<std::string, long long>> contentsOf(const std::filesystem::path& folder) {
  std::map<std::string, std::pair<std::string, long long>> out;
  for (const auto& e : std::filesystem::directory_iterator(folder))
    out[e.path().filename().string()] = {zelvora::process::readFile(e.path()),
                                         e.last_write_time().time_since_epoch().count()};
  return out;
}

// Two runs on one folder would overwrite each other's saves: the second says so and leaves the folder alone.
TEST(Startup, ASecondCopyOnTheSameFolderSaysSoAndTouchesNothing) {
  TempFolder docs("zelvora-docs"), work("zelvora-second");
  const std::string zelvora = std::string(ZELVORA_BINARY_DIR) + "/zelvora";
  std::ofstream(work / "script.txt") << "wait 2000\ntap 360 640\nwait 2000\n";
  const std::vector<std::string> argv = {zelvora, "--headless", "--docs", docs.path().string(), "--script",
                                         (work / "script.txt").string()};
  {
    auto first = std::make_unique<Harness>(zelvora::HarnessOptions{.settings = settingsFor(docs)});
    first->advance(3000);
    const auto before = contentsOf(docs.path());
    auto r = zelvora::process::run(argv, {.env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}});
    EXPECT_EQ(r.code, 1) << r.out << r.err;
    EXPECT_NE(r.err.find("the game is already running on the folder"), std::string::npos) << r.err;
    EXPECT_EQ(contentsOf(docs.path()), before);
    // In one process too: the lock is the folder's, not the program's.
    EXPECT_THROW(Harness({.settings = settingsFor(docs)}), plat::FolderInUse);
    EXPECT_EQ(contentsOf(docs.path()), before);
  }
  // Once the first has ended, however it ended, the folder is free again.
  auto r = zelvora::process::run(argv, {.env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}}});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
}

TEST(Startup, BackKeyAsksBeforeLeavingAndOnlyYesLeaves) {
  TempFolder docs("zelvora-docs");
  Harness h({.settings = settingsFor(docs)});
  plat::Platform& p = h.platform();
  // Taken before the alert opens, so that comparing it after "Όχι" shows that the alert left
  // nothing behind on the stage.
  const auto before = h.tree();

  h.key(plat::KeyEvent::Back);
  ASSERT_TRUE(p.system.alertShown());
  EXPECT_TRUE(h.text("Έξοδος"));
  EXPECT_TRUE(h.text("Σίγουρα;"));
  auto yes = p.system.alertButton("Ναι"), no = p.system.alertButton("Όχι");
  ASSERT_TRUE(yes && no);
  EXPECT_LT(yes->first, no->first);  // "Ναι" first

  h.tap(no->first, no->second);
  EXPECT_FALSE(p.system.alertShown());
  EXPECT_FALSE(h.exitRequested());
  EXPECT_EQ(h.tree(), before);
  EXPECT_EQ(h.currentScene(), "gdprcheck");

  // A second back key dismisses the alert: as "Όχι".
  h.key(plat::KeyEvent::Back);
  ASSERT_TRUE(p.system.alertShown());
  h.key(plat::KeyEvent::Back);
  EXPECT_FALSE(p.system.alertShown());
  EXPECT_FALSE(h.exitRequested());

  // The menu key does nothing; the volume keys go on to the system.
  h.key(plat::KeyEvent::Menu);
  EXPECT_FALSE(p.system.alertShown());
  EXPECT_TRUE(p.system.dispatchKey({plat::KeyEvent::VolumeUp, true}));
  EXPECT_TRUE(p.system.dispatchKey({plat::KeyEvent::VolumeDown, true}));
  EXPECT_FALSE(p.system.dispatchKey({plat::KeyEvent::VolumeUp, false}));
  // This event must not open the alert either. If it did, the back key below would dismiss that
  // alert and the check after it would fail.
  EXPECT_FALSE(p.system.dispatchKey({plat::KeyEvent::Back, true}));

  h.key(plat::KeyEvent::Back);
  ASSERT_TRUE(p.system.alertShown());
  // The button is looked up again because the earlier position belongs to an alert that has since
  // been closed.
  yes = p.system.alertButton("Ναι");
  ASSERT_TRUE(yes);
  h.tap(yes->first, yes->second);
  EXPECT_TRUE(h.exitRequested());
  EXPECT_EQ(h.file("gdprcheckz2.txt"), "1");
  EXPECT_FALSE(p.prefs.getBool("app", "gdpr_result"));  // the question stays open for the next start
}

// Three folders are offered in order. The fixtures come second and are expected to win, so the
// search must pass over the first folder and stop before the project's own resources.
TEST(Startup, LevelsComeFromTheFirstResourceFolderThatHoldsThem) {
  TempFolder docs("zelvora-docs");
  const std::filesystem::path fixtures = std::filesystem::path(ZELVORA_SOURCE_DIR) / "tests/fixtures";
  Harness h({.settings = settingsFor(docs),
             .resourceRoots = {std::filesystem::path(ZELVORA_BUILT_RESOURCES_DIR), fixtures,
                               std::filesystem::path(ZELVORA_SOURCE_DIR) / "resources"}});
  EXPECT_EQ(h.app().levels().root(), fixtures / "levels");
  auto table = h.app().levels().load("levelsl.levell2");
  ASSERT_TRUE(table);
  // A level that cannot be had is reported by an exception, so callers must not wait for an empty
  // table.
  EXPECT_THROW(h.app().levels().load("levelsl.levell434"), zelvora::levels::LevelError);
}

// The rows 18 and 19 hold the boundary between the two modes; having no level counts with the
// newer ones.
TEST(Startup, SystemUiRuleAtStartAndOnReturnToTheForeground) {
  struct Case {
    std::optional<int> apiLevel;
    const char* mode;
  };
  const Case cases[] = {{std::nullopt, "immersiveSticky"}, {18, "lowProfile"}, {19, "immersiveSticky"},
                        {30, "immersiveSticky"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apiLevel ? std::to_string(*c.apiLevel) : "no level");
    TempFolder docs("zelvora-docs");
    plat::Settings s = settingsFor(docs);
    s.apiLevel = c.apiLevel;
    Harness h({.settings = s});
    plat::System& system = h.platform().system;
    EXPECT_EQ(system.systemUiRequests(), std::vector<std::string>{c.mode});
    system.dispatchSystemEvent(plat::SystemEvent::Suspend);
    system.dispatchSystemEvent(plat::SystemEvent::Start);
    // Still one request, the one made at the start: neither Suspend nor Start repeats it. Resume
    // alone adds the second, with the same mode.
    EXPECT_EQ(system.systemUiRequests().size(), 1u);
    system.dispatchSystemEvent(plat::SystemEvent::Resume);
    EXPECT_EQ(system.systemUiRequests(), (std::vector<std::string>{c.mode, c.mode}));
  }
}

}  // namespace
