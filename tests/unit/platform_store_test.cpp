// The text-value store: round trips, "empty" for a missing file, atomic replacement, refused names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>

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
  // The next run's save is not hindered by what the crash left.
  store.save("allcoins.txt", 18LL);
  EXPECT_EQ(store.load("allcoins.txt"), "18");
  EXPECT_FALSE(std::filesystem::exists(*temp));
}

TEST(Store, FailedWriteIsReportedAndKeepsTheOldFile) {
  TempDir dir;
  Store store(dir.path());
  store.save("allcoins.txt", 16LL);
  // Something in the way of the temporary file makes the write fail.
  std::filesystem::create_directory(dir.path() / ".allcoins.txt.tmp");
  testing::internal::CaptureStderr();
  store.save("allcoins.txt", 99LL);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("allcoins.txt"), std::string::npos) << err;
  EXPECT_EQ(store.load("allcoins.txt"), "16");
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
