// App preferences: a boolean under a group and a key, where absent differs from false.
#include <gtest/gtest.h>

#include "platform/prefs.hpp"
#include "platform_test_support.hpp"

namespace {

using plat::Prefs;
using testing_support::TempDir;
using testing_support::writeFile;

TEST(Prefs, AbsentFalseAndTrueAreThreeAnswers) {
  TempDir dir;
  Prefs prefs(dir.path());
  EXPECT_EQ(prefs.getBool("app", "gdpr_result"), std::nullopt);
  prefs.setBool("app", "gdpr_result", false);
  EXPECT_EQ(prefs.getBool("app", "gdpr_result"), std::optional<bool>(false));
  EXPECT_EQ(prefs.getBool("app", "other"), std::nullopt);
  EXPECT_EQ(prefs.getBool("other", "gdpr_result"), std::nullopt);
  prefs.setBool("app", "gdpr_result", true);
  prefs.setBool("app", "other", false);
  // Kept for the next run, each key apart.
  Prefs later(dir.path());
  EXPECT_EQ(later.getBool("app", "gdpr_result"), std::optional<bool>(true));
  EXPECT_EQ(later.getBool("app", "other"), std::optional<bool>(false));
}

TEST(Prefs, DamagedFileReadsAsAbsentAndIsReplacedOnTheNextSet) {
  TempDir dir;
  writeFile(dir.path() / Prefs::kFileName, "{\"app\": {\"gdpr_result\": tru");
  Prefs prefs(dir.path());
  testing::internal::CaptureStderr();
  EXPECT_EQ(prefs.getBool("app", "gdpr_result"), std::nullopt);
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
  testing::internal::CaptureStderr();
  prefs.setBool("app", "gdpr_result", true);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(prefs.getBool("app", "gdpr_result"), std::optional<bool>(true));
  // A value of another type is no answer either.
  writeFile(dir.path() / Prefs::kFileName, "{\"app\": {\"gdpr_result\": 1}}");
  testing::internal::CaptureStderr();
  EXPECT_EQ(prefs.getBool("app", "gdpr_result"), std::nullopt);
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

}  // namespace
