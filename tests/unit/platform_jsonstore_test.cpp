// JSON files of the documents folder: round trip, missing, damaged, refused names.
#include <gtest/gtest.h>

#include "platform/jsonstore.hpp"
#include "platform_test_support.hpp"

namespace {

using nlohmann::json;
using plat::JsonStore;
using testing_support::TempDir;
using testing_support::writeFile;

// Each test makes a fresh temporary folder and puts a JsonStore over it or over a folder inside
// it. save answers whether it wrote, and load answers the parsed value or nothing. Where a message
// is expected, stderr is captured around the calls.
TEST(JsonStore, SavedTablesLoadBack) {
  TempDir dir;
  JsonStore store(dir.path());
  const json config = {{"musiconoff", 1}, {"soundsonoff", 1}, {"extragame", 1}};
  const json stars = json::array({3});
  ASSERT_TRUE(store.save("gameConfig.json", config));
  ASSERT_TRUE(store.save("categoryStars1.json", stars));
  EXPECT_EQ(store.load("gameConfig.json"), config);
  EXPECT_EQ(store.load("categoryStars1.json"), stars);
  ASSERT_TRUE(store.save("gameConfig.json", json{{"musiconoff", 0}}));  // written whole, replacing
  EXPECT_EQ(store.load("gameConfig.json"), (json{{"musiconoff", 0}}));
}

TEST(JsonStore, MissingOrDamagedFilesLoadNothing) {
  TempDir dir;
  JsonStore store(dir.path());
  EXPECT_FALSE(store.load("maxLevelsCats.json"));
  // The object is never closed, so the file exists but does not parse: another way to nothing than
  // the missing file above.
  writeFile(dir.path() / "maxLevelsCats.json", "{\"category1\": 1");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.load("maxLevelsCats.json"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
}

TEST(JsonStore, RefusesNamesOutsideTheFolder) {
  TempDir dir;
  // The store sits one level down, so ../gameConfig.json would land in the temporary folder
  // itself, where the last check looks.
  JsonStore store(dir.path() / "docs");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(store.save("../gameConfig.json", json::object()));
  EXPECT_FALSE(store.load("../gameConfig.json"));
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "gameConfig.json"));
}

}  // namespace
