// The reliability suite's own test: the checks name a damaged folder, and planted faults are caught.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include <fstream>
#include <functional>
#include <optional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "harness/invariants.hpp"
#include "harness/monkey.hpp"
#include "harness/process.hpp"
#include "harness/temp_folder.hpp"
#include "overlays/modulehelp.hpp"
#include "state/progress.hpp"
#include "state/shared.hpp"

namespace {

namespace fs = std::filesystem;
namespace progress = zelvora::progress;

// The levels folder of the source tree, handed to each check so that a found-word flag can be
// compared with the words its level really has.
const fs::path kLevels = fs::path(ZELVORA_SOURCE_DIR) / "resources/levels";

// An empty list gives an empty string, which is how the tests below recognise a sound folder.
std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (auto& l : lines) out += l + "\n";
  return out;
}

TEST(Invariants, NameEachDamagedFileAndHoldForASoundOne) {
  struct Case {
    std::map<std::string, std::string> files;
    // Whether the check is told the board is up; the last two cases hold the same files and differ
    // only here.
    bool board;
    std::string named;  // empty: nothing is broken
  };
  // The expected texts are searched for as parts of a message, so they stop before figures such as
  // the upper bound or the level's word count.
  const std::vector<Case> cases = {
      {{{"allcoins.txt", "40"}, {"currentlvll.txt", "3"}, {"completedlvll.txt", "2"}, {"gameConfig.json", "{}"}},
       false, ""},
      {{{"allcoins.txt", "-2"}}, false, "allcoins.txt holds -2, outside 0"},
      {{{"allcoins.txt", ""}}, false, "allcoins.txt holds no whole number"},
      {{{"allcoins.txt", "1"}, {"currentlvll.txt", "1x"}}, false, "currentlvll.txt holds no whole number"},
      {{{"savecheckanswer3.txt", "2"}}, false, "savecheckanswer3.txt holds 2, outside 0 to 1"},
      {{{"currentlvll.txt", "9"}, {"completedlvll.txt", "3"}}, false, "currentlvll.txt holds 9, past"},
      {{{"categoriesData.json", "{\"currentLevel1\": "}}, false, "categoriesData.json is not whole JSON"},
      // Level 1 has fewer than 14 words: a flag past them is named while its board is up, not on other screens.
      {{{"chozencategory.txt", "1"}, {"currentlvll.txt", "1"}, {"savecheckanswer14.txt", "1"}}, true,
       "savecheckanswer14.txt is set, but levelsl.levell1 has"},
      {{{"chozencategory.txt", "1"}, {"currentlvll.txt", "1"}, {"savecheckanswer14.txt", "1"}}, false, ""},
  };
  // Once start-up has run on a folder, a missing save file is named too.
  {
    // The fourth field asks for missing files to be named. The table's cases leave it out, since
    // they write only a few files each.
    zelvora::TempFolder docs("zelvora-invariants");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // check reads it.
    std::ofstream(docs / "allcoins.txt") << "5";
    const std::string found = joined(zelvora::invariants::check({docs.path(), kLevels, false, true}));
    EXPECT_NE(found.find("currentlvll.txt is missing"), std::string::npos) << found;
    EXPECT_EQ(found.find("allcoins.txt"), std::string::npos) << found;
  }
  for (const Case& c : cases) {
    zelvora::TempFolder docs("zelvora-invariants");
    // An empty text still creates the file, so that case tests an empty file rather than a missing
    // one.
    for (auto& [name, text] : c.files) std::ofstream(docs / name, std::ios::binary) << text;
    const std::string found = joined(zelvora::invariants::check({docs.path(), kLevels, c.board}));
    // Taking the first file's name for the message needs every sound case to list at least one
    // file.
    if (c.named.empty()) EXPECT_EQ(found, "") << "a sound folder: " << c.files.begin()->first;
    else EXPECT_NE(found.find(c.named), std::string::npos) << "expected \"" << c.named << "\" in:\n" << found;
  }
}

// The run without the plant is the control: with the same seed and options, a break in the second
// run comes from the planted purchase.
TEST(Monkey, CatchesACoinChangeThatCanGoNegative) {
  zelvora::MonkeyOptions o{.seed = 11, .events = 300, .from = "few-coins", .batch = 50};
  const zelvora::MonkeyReport clean = zelvora::runMonkey(o);
  EXPECT_TRUE(clean.broken.empty()) << joined(clean.broken);
  EXPECT_EQ(clean.events, 300);

  // A purchase that takes a coin whether or not the balance holds it, saved past the balance's own bounds,
  // planted every 25 events.
  o.afterEvent = [events = 0L](zelvora::Harness& h) mutable {
    // Events 25, 50, 75 and so on pass, at most 12 purchases in 300 events.
    if (++events % 25) return;
    auto& p = h.platform();
    // Nothing stops the subtraction at zero: a balance read as 0 is saved as -1.
    p.store.save(progress::kCoinsFile, progress::read(p.store, progress::kCoinsFile) - 1);
  };
  const zelvora::MonkeyReport planted = zelvora::runMonkey(o);
  // Must stop the test here, as front() on an empty list is undefined.
  ASSERT_FALSE(planted.broken.empty());
  EXPECT_NE(planted.broken.front().find("allcoins.txt holds -1, outside 0"), std::string::npos) << planted.broken.front();
  EXPECT_LT(planted.events, 300) << "the run stops at the batch that broke";
  std::ostringstream out;
  EXPECT_EQ(zelvora::printMonkeyReport(planted, out), 1);
  // The printed command carries the count at which the run stopped, not the 300 asked for.
  EXPECT_NE(out.str().find("reproduce with: zelvora --headless --monkey 11 --events " + std::to_string(planted.events) +
                           " --from few-coins"),
            std::string::npos)
      << out.str();
}

// The monkey's ledger of the balance: each planted fault is a change of the balance that no payout or price
// of the game names.
TEST(Monkey, ItsLedgerCatchesARewardPaidTwiceAndAPriceTheBalanceLacks) {
  using Hook = std::function<void(zelvora::Harness&)>;
  auto coins = [](zelvora::Harness& h) { return progress::read(h.platform().store, progress::kCoinsFile); };
  auto setCoins = [](zelvora::Harness& h, long long to) {
    progress::setCoins(h.platform().store, h.app().shared(), to);
  };
  struct Plant {
    const char* name;
    std::string from;
    std::function<Hook()> hook;
    std::string caught;
  };
  const std::vector<Plant> plants = {
      // Whatever raised the balance pays once more.
      {"a reward paid twice", "empty",
       [&] {
         return [&, last = std::optional<long long>()](zelvora::Harness& h) mutable {
           const long long now = coins(h);
           if (last && now > *last) setCoins(h, now + (now - *last));
           last = coins(h);
         };
       },
       ", a change that no payout earned"},
      // A letter bought from a balance of 1: the setter's clamp at 0 hides it from the invariants.
      {"a price clamped instead of refused", "few-coins",
       [&] {
         return [&, events = 0](zelvora::Harness& h) mutable {
           if (++events % 25 == 0 && coins(h) < zelvora::overlays::kLetterPrice)
             setCoins(h, coins(h) - zelvora::overlays::kLetterPrice);
         };
       },
       "the balance went from 1 to 0, a price taken from a balance that lacks it"},
      // And again at 0: the balance does not even move.
      {"a purchase without the coins", "few-coins",
       [&] {
         return [&, events = 0](zelvora::Harness& h) mutable {
           if (++events % 25 == 0 && coins(h) == 1) setCoins(h, 0);
           if (events % 25 == 5 && coins(h) == 0) setCoins(h, 0);
         };
       },
       "the balance went from 0 to 0, a price taken from a balance that lacks it"},
  };
  for (const Plant& p : plants) {
    zelvora::MonkeyOptions o{.seed = 11, .events = 1500, .from = p.from, .batch = 50};
    const zelvora::MonkeyReport clean = zelvora::runMonkey(o);
    EXPECT_TRUE(clean.broken.empty()) << p.name << ": " << joined(clean.broken);
    o.afterEvent = p.hook();
    const zelvora::MonkeyReport planted = zelvora::runMonkey(o);
    EXPECT_NE(joined(planted.broken).find(p.caught), std::string::npos) << p.name << ":\n" << joined(planted.broken)
        << "changes of the balance: " << planted.coinChanges;
  }
}

// The kill test's driver run with these arguments, for at most five minutes.
zelvora::process::Result killtest(std::vector<std::string> args, const zelvora::process::Options& options = {}) {
  args.insert(args.begin(), (fs::path(ZELVORA_BINARY_DIR) / "zelvora-killtest").string());
  return zelvora::process::run(args, options, 300000);
}

TEST(KillTest, CatchesASaveWrittenWithoutItsTemporaryFile) {
  auto r = killtest({"--kills", "40", "--seed", "3", "--plant", "torn-save"});
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("allcoins.txt holds no whole number"), std::string::npos) << r.out << r.err;
}

TEST(KillTest, CatchesAFileAheadOfTheSavesBeforeIt) {
  auto r = killtest({"--kills", "20", "--seed", "3", "--plant", "ahead"});
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("the folder is no state that the player's saves pass through: musicontxt.txt holds \"1\", not \"0\""),
            std::string::npos)
      << r.out << r.err;
}

TEST(KillTest, CatchesASolvedLevelLost) {
  auto r = killtest({"--kills", "5", "--seed", "3", "--plant", "lose-solve"});
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.out.find("a solved level was lost: the player saw "), std::string::npos) << r.out << r.err;
}

TEST(KillTest, LeavesNothingInTheTemporaryFolder) {
  // Its own temporary folder: the players it kills cannot remove theirs, so the driver must.
  zelvora::TempFolder tmp("zelvora-killtest-tmp");
  auto r = killtest({"--kills", "4", "--seed", "2", "--max-delay", "300"}, {.env = {{"TMPDIR", tmp.path().string()}}});
  EXPECT_EQ(r.code, 0) << r.out << r.err;
  std::string left;
  for (const auto& entry : fs::directory_iterator(tmp.path())) left += entry.path().filename().string() + "\n";
  EXPECT_EQ(left, "") << "left behind in the temporary folder\n" << r.out << r.err;
}

// The game on a hostile documents folder, as CI runs it: the built program on a script, each run bounded
// in time, so that a hang fails the test instead of stopping it.
const std::string kZelvora = (fs::path(ZELVORA_BINARY_DIR) / "zelvora").string();
const std::string kStartScript = "wait 3000\nexpect-scene gdprcheck\ntap 320 480\nwait 500\n";
const std::map<std::string, std::optional<std::string>> kHeadless = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};

zelvora::process::Result runGame(const fs::path& docs, const fs::path& work, std::vector<std::string> prefix = {}) {
  std::ofstream(work / "start.txt") << kStartScript;
  prefix.insert(prefix.end(), {kZelvora, "--headless", "--docs", docs.string(), "--script", (work / "start.txt").string()});
  return zelvora::process::run(prefix, {.env = kHeadless}, 60000);
}

bool isFifo(const fs::path& p) {
  std::error_code ec;
  return fs::symlink_status(p, ec).type() == fs::file_type::fifo;
}

TEST(HostileFolder, TheGameNeitherHangsOnNorWritesThroughWhatTheFolderHolds) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& docs, const fs::path& outside)> plant;
    std::function<void(const fs::path& docs, const fs::path& outside, const zelvora::process::Result&)> check;
  };
  const std::vector<Case> cases = {
      {"FIFOs at save names",
       [](const fs::path& docs, const fs::path&) {
         for (const char* name : {"allcoins.txt", "gameConfig.json", ".prefs.json"})
           ASSERT_EQ(::mkfifo((docs / name).c_str(), 0644), 0);
       },
       [](const fs::path& docs, const fs::path&, const zelvora::process::Result& r) {
         EXPECT_EQ(r.code, 0) << r.err;
         for (const char* name : {"allcoins.txt", "gameConfig.json", ".prefs.json"})
           EXPECT_TRUE(isFifo(docs / name)) << name;
         EXPECT_NE(r.err.find("is not a regular file"), std::string::npos) << r.err;
       }},
      {"links at temporary names",
       [](const fs::path& docs, const fs::path& outside) {
         std::ofstream(outside / "passwd") << "root:x:0:0\n";
         fs::create_symlink(outside / "new", docs / ".currentlvll.txt.tmp");
         fs::create_symlink(outside / "passwd", docs / ".allcoins.txt.tmp");
       },
       [](const fs::path& docs, const fs::path& outside, const zelvora::process::Result& r) {
         EXPECT_EQ(r.code, 0) << r.err;
         EXPECT_FALSE(fs::exists(outside / "new"));
         EXPECT_EQ(zelvora::process::readFile(outside / "passwd"), "root:x:0:0\n");
         EXPECT_FALSE(fs::exists(fs::symlink_status(docs / ".allcoins.txt.tmp")));
         EXPECT_FALSE(fs::is_symlink(docs / "allcoins.txt"));
         EXPECT_EQ(zelvora::process::readFile(docs / "allcoins.txt"), "16");
       }},
      {"a folder where a save should be",
       [](const fs::path& docs, const fs::path&) { fs::create_directories(docs / "completedlvll.txt" / "x"); },
       [](const fs::path& docs, const fs::path&, const zelvora::process::Result& r) {
         EXPECT_EQ(r.code, 0) << r.err;
         EXPECT_NE(r.err.find("could not be saved and keep their older values: "), std::string::npos) << r.err;
         // The saves after it waited for it: none of them is on disk.
         EXPECT_FALSE(fs::exists(docs / "currentlvlns.txt"));
       }},
  };
  for (const Case& c : cases) {
    zelvora::TempFolder docs("zelvora-hostile"), outside("zelvora-outside");
    c.plant(docs.path(), outside.path());
    const auto r = runGame(docs.path(), outside.path());
    SCOPED_TRACE(c.name);
    c.check(docs.path(), outside.path(), r);
  }
}

// An unreadable balance keeps what it holds. Root reads any mode, so a root run plays as nobody.
TEST(HostileFolder, AnUnreadableFileKeepsItsValue) {
  zelvora::TempFolder docs("zelvora-hostile"), work("zelvora-work");
  std::ofstream(docs / "allcoins.txt") << "40";
  ASSERT_EQ(::chmod((docs / "allcoins.txt").c_str(), 0), 0);
  std::vector<std::string> asNobody;
  if (::geteuid() == 0) {
    if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "running as root without setpriv: no way to lose read access";
    for (const auto& p : {docs.path(), work.path()}) ASSERT_EQ(::chown(p.c_str(), 65534, 65534), 0);
    asNobody = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
  }
  fs::permissions(work.path(), fs::perms::all, fs::perm_options::add);
  const auto r = runGame(docs.path(), work.path(), asNobody);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("allcoins.txt\" could not be read"), std::string::npos) << r.err;
  EXPECT_EQ(zelvora::process::readFile(docs / "allcoins.txt"), "40");
}

// A second copy on the folder of a running one says so and leaves it to the first, which runs on unharmed.
TEST(HostileFolder, ASecondCopyLeavesTheFolderToTheFirst) {
  zelvora::TempFolder docs("zelvora-hostile");
  auto first = zelvora::process::Child::start(
      {kZelvora, "--headless", "--monkey", "5", "--events", "200000", "--docs", docs.path().string()}, {.env = kHeadless});
  ASSERT_TRUE(first);
  // Until the first holds the folder's lock, however long a busy machine takes to start it: the kernel's
  // list of locks names its process and the lock file's inode (looked at, never taken, so as not to race it).
  auto held = [&] {
    struct stat st {};
    if (::stat((docs / ".zelvora.lock").c_str(), &st) != 0) return false;
    std::ifstream locks("/proc/locks");
    // Appended rather than joined with +, which GCC 12 at -O3 warns on falsely (-Wrestrict).
    std::string pid = " ", inode = ":";
    pid += std::to_string(first->pid());
    pid += ' ';
    inode += std::to_string(st.st_ino);
    inode += ' ';
    for (std::string line; std::getline(locks, line);)
      if (line.find("FLOCK") != std::string::npos && line.find(pid) != std::string::npos &&
          line.find(inode) != std::string::npos)
        return true;
    return false;
  };
  for (int i = 0; i < 2400 && !held() && first->running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  ASSERT_TRUE(held()) << "the first copy never took the folder";
  const auto r = zelvora::process::run({kZelvora, "--headless", "--monkey", "6", "--events", "300", "--docs",
                                        docs.path().string()},
                                       {.env = kHeadless}, 60000);
  EXPECT_TRUE(first->running()) << "the first copy stopped";
  EXPECT_EQ(r.code, 1) << r.out << r.err;
  EXPECT_NE(r.err.find("the game is already running on the folder"), std::string::npos) << r.err;
}

// A full file system: the game plays on, says what it could not save, and saves it all once there is room.
// It needs a small tmpfs of its own, which only a run that may mount one gets.
TEST(HostileFolder, AFullFileSystemLosesNothingOnceThereIsRoom) {
  zelvora::TempFolder mountPoint("zelvora-full"), work("zelvora-work");
  if (::mount("zelvora-full", mountPoint.path().c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here (" << std::strerror(errno) << "): the full file system is not tried";
  struct Unmount {
    const fs::path& at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{mountPoint.path()};
  const fs::path docs = mountPoint / "documents";
  fs::create_directories(docs);
  // The lock file first, then nothing left.
  std::ofstream(docs / ".zelvora.lock");
  {
    std::ofstream filler(mountPoint / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), block.size())) {}
  }
  auto r = runGame(docs, work.path());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("could not be saved and keep their older values: "), std::string::npos) << r.err;
  fs::remove(mountPoint / "filler");
  r = runGame(docs, work.path());
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(zelvora::process::readFile(docs / "allcoins.txt"), "16");
  EXPECT_EQ(zelvora::process::readFile(docs / "currentlvll.txt"), "1");
}

}  // namespace
