// Resources by relative name, and the run's settings from JSON.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/resources.hpp"
#include "platform_test_support.hpp"

namespace {

using nlohmann::json;
using plat::Resources;
using testing_support::TempDir;
using testing_support::writeFile;

// Checks how Resources turns a relative name into a file by trying its root folders in order, and
// how settings are built from JSON on top of a base set of values. Refused names and bad keys must
// leave a message on stderr while the call still returns, so those tests capture stderr around it.
// Tests that read files first build them in a TempDir.
TEST(Resources, FirstRootThatHoldsTheNameWins) {
  TempDir dir;
  const auto built = dir.path() / "built", source = dir.path() / "source";
  std::filesystem::create_directories(built / "images");
  std::filesystem::create_directories(source / "images");
  writeFile(built / "wordlistl.txt", "ΛΕΞΗ\r\n");
  writeFile(source / "wordlistl.txt", "other");
  writeFile(source / "images" / "menubg.jpg", "jpg");
  // The order of this list is the order of search. wordlistl.txt is in both folders and must come
  // from built; menubg.jpg is only in source, so the search has to go on past the first root.
  Resources res({built, source});
  // The \r\n must come back as written: readText does not translate line ends.
  EXPECT_EQ(res.readText("wordlistl.txt"), std::optional<std::string>("ΛΕΞΗ\r\n"));
  EXPECT_EQ(res.find("images/menubg.jpg"), source / "images" / "menubg.jpg");
  EXPECT_EQ(res.find("images/missing.png"), std::nullopt);
  EXPECT_EQ(res.find("images"), std::nullopt);  // a folder is no resource
}

TEST(Resources, NamesThatLeaveTheFoldersAreRefused) {
  TempDir dir;
  std::filesystem::create_directories(dir.path() / "res" / "images");
  writeFile(dir.path() / "secret.txt", "no");
  writeFile(dir.path() / "res" / "images" / "a.png", "png");
  Resources res({dir.path() / "res"});
  // The first three names point at a file that exists, so an empty answer comes from the refusal
  // and not from a missing file. images/../../secret.txt starts in a real folder and still climbs
  // out: up from images to res, then above res.
  for (const std::string& name : std::vector<std::string>{"../secret.txt", "images/../../secret.txt",
                                                          (dir.path() / "secret.txt").string(), ""}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(res.readText(name), std::nullopt) << name;
    EXPECT_FALSE(testing::internal::GetCapturedStderr().empty()) << name;
  }
  EXPECT_TRUE(res.find("images/a.png"));
}

// Only the window build starts from the real hosts; everything else (the harness, headless runs, tests)
// probes nothing and links to loopback.
TEST(Settings, OnlyTheWindowDefaultsNameRealHosts) {
  const plat::Settings local, window = plat::windowSettings();
  EXPECT_EQ(local.probeHost, "");
  for (const std::string* host : {&local.storeHost, &local.privacyHost, &local.sponsorHost}) EXPECT_EQ(*host, "127.0.0.1");
  for (const std::string* host : {&window.probeHost, &window.storeHost, &window.privacyHost, &window.sponsorHost})
    EXPECT_NE(host->find('.'), std::string::npos) << *host;
  EXPECT_NE(window.probeHost, "127.0.0.1");
}

TEST(Settings, KeysSetTheirFieldsAndBadOnesAreSkippedWithAMessage) {
  const std::string appKey(48, 'a');
  const json j = {
      {"documents", "/tmp/docs"},
      {"urlLog", "/tmp/urls.txt"},
      {"apiLevel", 18},
      {"probeHost", "127.0.0.1"},
      {"probePort", 8080},
      {"probeTimeoutMs", 500},
      {"rewardedAvailable", false},
      {"interstitialAvailable", false},
      {"surveyAvailable", false},
      {"surveyOutcome", "not-eligible"},
      {"advertMs", 1500},
      {"adsAppKey", appKey},
      {"surveyApiKey", "0123abcd-0000-4000-8000-00000000abcd"},
      {"privacyHost", "www.example.org"},
  };
  testing::internal::CaptureStderr();
  plat::Settings s = plat::loadSettings(j);
  // An empty stderr shows that each key in j is known and its value accepted.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(s.documents, "/tmp/docs");
  EXPECT_EQ(s.urlLog, "/tmp/urls.txt");
  EXPECT_EQ(s.apiLevel, std::optional<int>(18));
  EXPECT_EQ(s.probeHost, "127.0.0.1");
  EXPECT_EQ(s.probePort, 8080);
  EXPECT_EQ(s.probeTimeoutMs, 500);
  EXPECT_FALSE(s.rewardedAvailable);
  EXPECT_FALSE(s.interstitialAvailable);
  EXPECT_FALSE(s.surveyAvailable);
  EXPECT_EQ(s.surveyOutcome, "not-eligible");
  EXPECT_EQ(s.advertMs, 1500);
  EXPECT_EQ(s.adsAppKey, appKey);
  EXPECT_EQ(s.surveyApiKey, "0123abcd-0000-4000-8000-00000000abcd");
  EXPECT_EQ(s.privacyHost, "www.example.org");

  // Unknown keys, wrong types and malformed keys: a message each, the rest still taken, no secret printed.
  const std::string badKey = "NOT-A-KEY-" + std::string(38, 'Z');
  testing::internal::CaptureStderr();
  // badKey has 10 + 38 = 48 characters, as many as the good key, so its characters and not its
  // length get it refused. The last argument, s, is the base: a skipped key keeps the value from
  // there, which is why the port is still 8080 after 70000, a number above the highest port,
  // 65535.
  plat::Settings t = plat::loadSettings({{"colour", "red"},
                                         {"probeTimeoutMs", "80"},
                                         {"probePort", 70000},
                                         {"adsAppKey", badKey},
                                         {"surveyOutcome", "maybe"},
                                         {"advertMs", 10},
                                         {"apiLevel", nullptr}},
                                        s);
  std::string err = testing::internal::GetCapturedStderr();
  for (const char* key : {"colour", "probeTimeoutMs", "probePort", "adsAppKey", "surveyOutcome"})
    EXPECT_NE(err.find(key), std::string::npos) << key << " in " << err;
  EXPECT_EQ(err.find(badKey), std::string::npos);
  EXPECT_EQ(t.probePort, 8080);
  EXPECT_EQ(t.adsAppKey, appKey);
  EXPECT_EQ(t.surveyOutcome, "not-eligible");
  EXPECT_EQ(t.advertMs, 10);
  // s held 18 here, so the empty field shows that null is taken as a value that clears it, not
  // skipped as a bad one.
  EXPECT_EQ(t.apiLevel, std::nullopt);
}

TEST(Settings, FromAFile) {
  TempDir dir;
  writeFile(dir.path() / "good.json", R"({"surveyOutcome": "failed"})");
  writeFile(dir.path() / "bad.json", "{surveyOutcome");
  auto good = plat::loadSettingsFile(dir.path() / "good.json");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->surveyOutcome, "failed");
  testing::internal::CaptureStderr();
  // One capture spans both calls, so the last check asks for a message from at least one of them.
  EXPECT_FALSE(plat::loadSettingsFile(dir.path() / "bad.json"));
  EXPECT_FALSE(plat::loadSettingsFile(dir.path() / "missing.json"));
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
