// The text-value store: round trips, "empty" for a missing file, atomic replacement, refused names.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <future>

#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "platform/store.hpp"
#include "platform_test_support.hpp"

namespace {

using plat::Store;
using testing_support::readFile;
using testing_support::TempDir;

TEST(Store, SavedValuesLoadBackExactly) {
  TempDir dir;
  Store store(dir.path() / "docs");  // made on the first save
  struct Case {
    std::string name;
    std::string text;
    long long number;
    bool isNumber;
    std::string expected;
  };
  const Case cases[] = {
      {"allcoins.txt", "", 16, true, "16"},
      {"adzcounter.txt", "", -3, true, "-3"},
      {"currentlvll.txt", "434", 0, false, "434"},
      {"greek.txt", "Λέξεις\r\nΓνώσεις", 0, false, "Λέξεις\r\nΓνώσεις"},
      {"blank.txt", "", 0, false, ""},
  };
  for (const auto& c : cases) {
    if (c.isNumber)
      store.save(c.name, c.number);
    else
      store.save(c.name, c.text);
    EXPECT_EQ(store.load(c.name), c.expected) << c.name;
    EXPECT_EQ(readFile(dir.path() / "docs" / c.name), c.expected) << c.name;
  }
  store.save("allcoins.txt", 3LL);
  EXPECT_EQ(store.load("allcoins.txt"), "3");                       // replaced, not appended
  EXPECT_EQ(Store(dir.path() / "docs").load("allcoins.txt"), "3");  // and there for the next run
}

TEST(Store, MissingFileLoadsEmpty) {
  TempDir dir;
  EXPECT_EQ(Store(dir.path()).load("chozencategory.txt"), "empty");
  EXPECT_EQ(Store(dir.path() / "not-made-yet").load("chozencategory.txt"), "empty");
}

TEST(Store, SaveStoppedBeforeItsRenameLeavesTheOldFileWhole) {
  TempDir dir;
  Store store(dir.path());
  store.save("allcoins.txt", 16LL);
  // A crash between the two steps: the new bytes reached only the temporary file.
  auto temp = plat::atomicfile::writeTemp(dir.path() / "allcoins.txt", "2");
  ASSERT_TRUE(temp);
  EXPECT_EQ(store.load("allcoins.txt"), "16");
  EXPECT_EQ(readFile(dir.path() / "allcoins.txt"), "16");
  // The next run's save is not hindered by what the crash left, and its start-up sweeps it away.
  store.save("allcoins.txt", 18LL);
  EXPECT_EQ(store.load("allcoins.txt"), "18");
  store.removeLeftovers();
  EXPECT_FALSE(std::filesystem::exists(*temp));
}

// Files may grow to `bytes` at the most while it lives: a write past that fails as on a full disk.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

TEST(Store, FailedWriteIsReportedAndKeepsTheOldFile) {
  TempDir dir;
  Store store(dir.path());
  store.save("allcoins.txt", 16LL);
  testing::internal::CaptureStderr();  // into a file too, which must keep room for the message
  {
    FileSizeLimit full(4096);
    store.save("allcoins.txt", std::string(8192, '9'));
  }
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("allcoins.txt"), std::string::npos) << err;
  EXPECT_EQ(store.load("allcoins.txt"), "16");
  // Nothing is left behind at a temporary name either.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename(), "allcoins.txt");
}

// Whatever a hostile folder holds at a save's name or at a temporary name, the store neither hangs, nor
// writes through a link, nor replaces what it could not read.
TEST(Store, AFifoAtASaveNameIsMissingAndLeftAlone) {
  TempDir dir;
  const auto fifo = dir.path() / "allcoins.txt";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  testing::internal::CaptureStderr();
  auto work = std::async(std::launch::async, [&] {
    Store store(dir.path());
    std::string loaded = store.load("allcoins.txt");
    store.save("allcoins.txt", 16LL);
    return loaded + "|" + store.load("allcoins.txt");
  });
  const bool finished = work.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  if (!finished) {
    // Let a store that blocked on the FIFO go: a writer that comes and goes gives its reader an end of file.
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    while (work.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
      if (fd >= 0) ::close(fd);
      fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    }
    if (fd >= 0) ::close(fd);
  }
  const std::string got = work.get();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(finished) << "the store blocked on a FIFO";
  EXPECT_EQ(got, "empty|empty");
  struct stat st {};
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO was replaced";
  EXPECT_NE(err.find("is not a regular file"), std::string::npos) << err;
}

TEST(Store, LinksPlantedAtTemporaryNamesAreNeverFollowedAndGoAtStartUp) {
  TempDir dir;
  const auto docs = dir.path() / "docs", elsewhere = dir.path() / "elsewhere";
  std::filesystem::create_directories(docs);
  std::filesystem::create_directories(elsewhere);
  testing_support::writeFile(elsewhere / "passwd", "root:x:0:0\n");
  // At the names the temporary files had: one to a file that does not exist yet, one to a file that does.
  std::filesystem::create_symlink(elsewhere / "new", docs / ".currentlvll.txt.tmp");
  std::filesystem::create_symlink(elsewhere / "passwd", docs / ".allcoins.txt.tmp");
  Store store(docs);
  store.save("currentlvll.txt", 6LL);
  store.save("allcoins.txt", 6LL);
  EXPECT_FALSE(std::filesystem::exists(elsewhere / "new"));
  EXPECT_EQ(readFile(elsewhere / "passwd"), "root:x:0:0\n");
  for (const char* name : {"currentlvll.txt", "allcoins.txt"}) {
    EXPECT_FALSE(std::filesystem::is_symlink(docs / name)) << name;
    EXPECT_EQ(readFile(docs / name), "6") << name;
  }
  // Start-up's sweep takes anything at a temporary name, links and FIFOs too, and nothing else.
  ASSERT_EQ(::mkfifo((docs / ".extrawords.txt.tmp").c_str(), 0644), 0);
  std::filesystem::create_symlink(elsewhere / "passwd", docs / ".gameConfig.json.Ab3xY9.tmp");
  store.removeLeftovers();
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(docs)) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"allcoins.txt", "currentlvll.txt"}));
  EXPECT_EQ(readFile(elsewhere / "passwd"), "root:x:0:0\n");
}

// A file the game cannot read is not replaced by a default. Root reads any mode, so a root run tries it as
// nobody, in a child.
TEST(Store, AnUnreadableFileIsNeverOverwritten) {
  TempDir dir;
  const auto file = dir.path() / "allcoins.txt";
  testing_support::writeFile(file, "40");
  ASSERT_EQ(::chmod(file.c_str(), 0), 0);
  fflush(nullptr);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::geteuid() == 0 && (::chown(dir.path().c_str(), 65534, 65534) != 0 || ::setgid(65534) != 0 ||
                             ::setuid(65534) != 0))
      ::_exit(90);
    int fd = ::open(file.c_str(), O_RDONLY);
    if (fd >= 0) ::_exit(91);  // still readable: nothing to try here
    Store store(dir.path());
    const bool missing = store.load("allcoins.txt") == "empty";
    store.save("allcoins.txt", 16LL);
    ::_exit(missing ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 90 || WEXITSTATUS(status) == 91) GTEST_SKIP() << "no way to make a file unreadable here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unreadable file did not read as missing";
  EXPECT_EQ(readFile(file), "40");
}

// A replaced file is a new file; one left alone keeps its inode.
ino_t inodeOf(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(Store, AFileThatAlreadyHoldsTheValueIsNotRewritten) {
  TempDir dir;
  Store store(dir.path());
  store.save("savecheckanswer1.txt", 0LL);
  const ino_t first = inodeOf(dir.path() / "savecheckanswer1.txt");
  ASSERT_NE(first, 0u);
  store.save("savecheckanswer1.txt", 0LL);
  EXPECT_EQ(inodeOf(dir.path() / "savecheckanswer1.txt"), first);
  // A value that only starts like the held one, or that the held one only starts like, is written.
  for (const char* value : {"01", "", "1"}) {
    const ino_t before = inodeOf(dir.path() / "savecheckanswer1.txt");
    store.save("savecheckanswer1.txt", value);
    EXPECT_NE(inodeOf(dir.path() / "savecheckanswer1.txt"), before) << value;
    EXPECT_EQ(readFile(dir.path() / "savecheckanswer1.txt"), value);
  }
}

TEST(Store, QueuedSavesLoadAtOnceAndAreAllOnDiskAfterTheWriter) {
  TempDir dir;
  std::map<std::string, std::string> last;
  {
    plat::FileWriter writer;
    Store store(dir.path(), &writer);
    for (int i = 0; i < 40; ++i) {
      const std::string name = "file" + std::to_string(i % 7) + ".txt", value = std::to_string(i);
      store.save(name, value);
      last[name] = value;
      // What the game reads back is what it saved, whether or not the disk has it yet.
      ASSERT_EQ(store.load(name), value);
    }
    writer.flush();
    for (const auto& [name, value] : last) EXPECT_EQ(readFile(dir.path() / name), value) << name;
    store.save("allcoins.txt", 20LL);
  }
  // The writer's end waits for what was still queued: nothing is lost at exit.
  EXPECT_EQ(readFile(dir.path() / "allcoins.txt"), "20");
  EXPECT_EQ(Store(dir.path()).load("file3.txt"), last["file3.txt"]);
}

// Waits until the writer has written everything queued (it may be retrying a failed save meanwhile).
bool drained(plat::FileWriter& writer, const std::vector<std::filesystem::path>& files) {
  for (int i = 0; i < 400; ++i) {
    writer.flush();
    bool any = false;
    for (const auto& f : files) any = any || writer.pending(f).has_value();
    if (!any) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// A failed save keeps its place in the queue: nothing later reaches the disk before it, loads see the
// queued values, the failure is said once, and once the way is clear every save lands in its order.
TEST(Store, AFailedQueuedSaveKeepsItsPlaceAndIsTriedAgain) {
  TempDir dir;
  const auto docs = dir.path();
  const auto completed = docs / "completedlvll.txt", current = docs / "currentlvll.txt", coins = docs / "allcoins.txt";
  // A folder where completedlvll.txt should be, or a disk with no room: each is cleared after a while.
  for (const bool full : {false, true}) {
    std::filesystem::remove_all(completed);
    std::filesystem::remove_all(current);
    std::filesystem::remove_all(coins);
    if (!full) {
      std::filesystem::create_directories(completed / "in-the-way");
    }
    // On a full disk the values are too large for the room left; stderr's capture file keeps room.
    auto value = [full](const char* v) { return full ? std::string(8192, v[0]) : std::string(v); };
    testing::internal::CaptureStderr();
    {
      plat::FileWriter writer;
      Store store(docs, &writer);
      std::optional<FileSizeLimit> limit;
      if (full) limit.emplace(4096);
      store.save("completedlvll.txt", value("5"));
      store.save("currentlvll.txt", value("6"));
      store.save("allcoins.txt", value("3"));
      writer.flush();
      std::this_thread::sleep_for(std::chrono::milliseconds(400));  // a few tries
      EXPECT_TRUE(writer.failing()) << full;
      EXPECT_FALSE(std::filesystem::exists(current)) << "a later save went before the failed one; full " << full;
      EXPECT_FALSE(std::filesystem::exists(coins)) << full;
      EXPECT_EQ(store.load("completedlvll.txt"), value("5")) << full;
      EXPECT_EQ(store.load("currentlvll.txt"), value("6")) << full;
      if (!full) std::filesystem::remove_all(completed);
      else limit.reset();
      ASSERT_TRUE(drained(writer, {completed, current, coins})) << full;
      EXPECT_FALSE(writer.failing());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(readFile(completed), value("5")) << full;
    EXPECT_EQ(readFile(current), value("6")) << full;
    EXPECT_EQ(readFile(coins), value("3")) << full;
    EXPECT_EQ(count(err, "completedlvll.txt"), 1u) << "said once, full " << full << ":\n" << err;
    EXPECT_NE(err.find("saves reach the disk again"), std::string::npos) << err;
  }
}

TEST(Store, SavesThatStillFailAtExitAreNamed) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "completedlvll.txt" / "in-the-way");
  testing::internal::CaptureStderr();
  {
    plat::FileWriter writer;
    Store store(dir.path(), &writer);
    store.save("completedlvll.txt", 5LL);
    store.save("currentlvll.txt", 6LL);
    writer.flush();
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("could not be saved and keep their older values: completedlvll.txt, currentlvll.txt"),
            std::string::npos)
      << err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "currentlvll.txt"));
}

// A group's saves reach the disk together once it ends: all its temporary files first, so that one that
// cannot be written leaves every file of the group as it was.
TEST(Store, AGroupOfSavesReachesTheDiskTogether) {
  TempDir dir;
  const auto completed = dir.path() / "completedlvll.txt", current = dir.path() / "currentlvll.txt";
  plat::FileWriter writer;
  Store store(dir.path(), &writer);
  store.save("completedlvll.txt", 4LL);
  store.save("currentlvll.txt", 5LL);
  writer.flush();
  {
    plat::FileWriter::Group group(&writer);
    store.save("completedlvll.txt", 5LL);
    store.save("adzcounter.txt", 1LL);
    store.save("adzcounter.txt", 2LL);  // saved twice: written once, with the later value
    {
      plat::FileWriter::Group inner(&writer);
      store.save("currentlvll.txt", 6LL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(readFile(completed), "4") << "a save of an open group reached the disk";
    EXPECT_EQ(readFile(current), "5");
    EXPECT_EQ(store.load("completedlvll.txt"), "5");  // but loads see it
    EXPECT_EQ(store.load("adzcounter.txt"), "2");
  }
  writer.flush();
  EXPECT_EQ(readFile(completed), "5");
  EXPECT_EQ(readFile(current), "6");
  EXPECT_EQ(readFile(dir.path() / "adzcounter.txt"), "2");

  // The second file's temporary file finds no room: the first file is not replaced either, until there is.
  testing::internal::CaptureStderr();
  {
    FileSizeLimit full(4096);
    {
      plat::FileWriter::Group group(&writer);
      store.save("completedlvll.txt", 6LL);
      store.save("currentlvll.txt", std::string(8192, '7'));
    }
    writer.flush();
    EXPECT_TRUE(writer.failing());
    EXPECT_EQ(readFile(completed), "5") << "half of a group reached the disk";
  }
  EXPECT_TRUE(drained(writer, {completed, current}));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(readFile(completed), "6");
  EXPECT_EQ(readFile(current), std::string(8192, '7'));
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();
}

TEST(Store, NamesThatCouldLeaveTheFolderAreRefused) {
  TempDir dir;
  const auto docs = dir.path() / "docs";
  std::filesystem::create_directory(docs);
  Store store(docs);
  for (std::string name : {"../escape.txt", "a/b.txt", "..", ".", "", "a\\b.txt", "x..txt", "/tmp/abs.txt"}) {
    EXPECT_FALSE(Store::validName(name)) << name;
    testing::internal::CaptureStderr();
    store.save(name, "1");
    EXPECT_EQ(store.load(name), "empty") << name;
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << name;
  }
  EXPECT_TRUE(std::filesystem::is_empty(docs));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escape.txt"));
  for (std::string name : {"allcoins.txt", "savecheckanswer14.txt", ".prefs.json"})
    EXPECT_TRUE(Store::validName(name)) << name;
}

}  // namespace
