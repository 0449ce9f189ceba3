// The advertising and survey services' reports through the harness: which pay, how much, what is saved and
// when the hint box's coin text is drawn anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/harness.hpp"
#include "harness/temp_folder.hpp"
#include "platform/prefs.hpp"
#include "platform/store.hpp"
#include "state/progress.hpp"
#include "state/shared.hpp"

namespace {

using zelvora::Harness;
using zelvora::TempFolder;

constexpr double kAdvertMs = 1000;
constexpr double kAfterAdvert = kAdvertMs + 500;  // the card, and the report after it

// The player agreed earlier, so start-up goes straight to the services scene.
plat::Settings agreedBefore(const TempFolder& docs, long long coins) {
  plat::Prefs(docs.path()).setBool("app", "gdpr_result", true);
  plat::Store(docs.path()).save("allcoins.txt", coins);
  plat::Settings s;
  s.documents = docs.path();
  s.advertMs = kAdvertMs;
  return s;
}

size_t countCalls(const Harness& h, const std::string& service, const std::string& name) {
  size_t n = 0;
  for (const auto& c : h.sdkCalls()) n += c.service == service && c.name == name;
  return n;
}

// The hint box's label as the box makes it while it is open.
std::shared_ptr<plat::Text> openCoinLabel(Harness& h) {
  auto label = h.platform().display.newText(nullptr, {.text = "Νομίσματα:", .x = 250, .y = 300,
                                                      .font = "ubuntub.ttf", .fontSize = 25,
                                                      .align = plat::Align::Center});
  h.app().shared().coinspng = label;
  return label;
}

TEST(Services, EachReportPaysAsItsTableSays) {
  enum class Trigger { Rewarded, Interstitial, Survey };
  struct Case {
    const char* what;
    Trigger trigger;
    bool rewardedAvailable;
    const char* surveyOutcome;
    long long paid;
    bool loadsNextSurvey;
  };
  const Case cases[] = {
      {"rewarded video ended", Trigger::Rewarded, true, "completed", 4, false},
      {"interstitial ended: pays the same", Trigger::Interstitial, true, "completed", 4, false},
      {"advert failed", Trigger::Rewarded, false, "completed", 0, false},
      {"survey completed", Trigger::Survey, true, "completed", 8, true},
      {"player not eligible", Trigger::Survey, true, "not-eligible", 8, true},
      {"survey failed otherwise", Trigger::Survey, true, "failed", 0, false},
      {"survey closed", Trigger::Survey, true, "closed", 0, false},
  };
  // From an ordinary balance, and from one at the bound, where a reward keeps it at the bound.
  for (const long long start : {10LL, zelvora::progress::kStoredMax})
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " from " + std::to_string(start));
    TempFolder docs("zelvora-docs");
    plat::Settings s = agreedBefore(docs, start);
    s.rewardedAvailable = c.rewardedAvailable;
    s.surveyOutcome = c.surveyOutcome;
    Harness h({.settings = s});
    h.advance(500);  // both services report that they are ready; a survey is loaded and kept hidden
    plat::Platform& p = h.platform();
    ASSERT_EQ(countCalls(h, "ads", "init"), 1u);
    const size_t loadsBefore = countCalls(h, "survey", "load"), hidesBefore = countCalls(h, "survey", "hide");
    ASSERT_EQ(loadsBefore, 1u);

    switch (c.trigger) {
      case Trigger::Rewarded: p.ads->show(plat::kRewardedVideo); break;
      case Trigger::Interstitial: p.ads->show(plat::kInterstitial); break;
      case Trigger::Survey:
        ASSERT_TRUE(p.survey->isLoaded());
        p.survey->show();
        break;
    }
    h.advance(kAfterAdvert);

    const long long after = std::min(start + c.paid, zelvora::progress::kStoredMax);
    EXPECT_EQ(h.file("allcoins.txt"), std::to_string(after));
    const auto& balance = h.app().shared().coinsstackedG;
    if (c.paid) {
      EXPECT_EQ(balance, after);
    } else {
      EXPECT_FALSE(balance.has_value());
    }
    EXPECT_EQ(countCalls(h, "survey", "load"), loadsBefore + (c.loadsNextSurvey ? 1 : 0));
    if (std::string(c.surveyOutcome) == "closed") {
      EXPECT_GT(countCalls(h, "survey", "hide"), hidesBefore);
    }
    EXPECT_FALSE(h.app().shared().coinstxt);  // the hint box is closed: nothing is drawn
  }
}

TEST(Services, CoinTextIsRedrawnUnderTheLabelOnlyWhileTheHintBoxIsOpen) {
  TempFolder docs("zelvora-docs");
  plat::Settings s = agreedBefore(docs, 10);
  Harness h({.settings = s});
  h.advance(500);
  plat::Platform& p = h.platform();
  zelvora::Shared& shared = h.app().shared();

  // The box is open with a balance of 10, read from the file, and its own coin text.
  auto label = openCoinLabel(h);
  shared.coinsstackedG = 10;
  auto old = p.display.newText(nullptr, {.text = "10", .x = 250, .y = 330, .font = "ubuntub.ttf", .fontSize = 25});
  shared.coinstxt = old;

  p.survey->show();
  h.advance(kAfterAdvert);
  EXPECT_EQ(h.file("allcoins.txt"), "18");
  EXPECT_TRUE(old->removed());
  ASSERT_TRUE(shared.coinstxt);
  const plat::Text& t = *shared.coinstxt;
  EXPECT_EQ(t.text, "18");
  EXPECT_EQ(h.findText("18").size(), 1u);
  EXPECT_TRUE(t.effectivelyShown());
  EXPECT_EQ(t.font, "ubuntub.ttf");
  EXPECT_EQ(t.fontSize, 25);
  EXPECT_EQ(t.fill, (plat::Color{1, 1, 1, 1}));
  EXPECT_EQ(t.x, label->x);
  EXPECT_EQ(t.y, label->y + label->height() / 2 + t.height() / 2);  // right below the label

  // A video from the box: the file counts, not the balance in memory.
  p.store.save("allcoins.txt", 0LL);
  p.ads->show(plat::kRewardedVideo);
  h.advance(kAfterAdvert);
  EXPECT_EQ(h.file("allcoins.txt"), "4");
  ASSERT_TRUE(shared.coinstxt);
  EXPECT_EQ(shared.coinstxt->text, "4");
  EXPECT_TRUE(h.findText("18").empty());

  // The box closes: its texts go, and a later reward is saved without drawing.
  label->removeSelf();
  shared.coinstxt->removeSelf();
  shared.coinspng.reset();
  shared.coinstxt.reset();
  p.ads->show(plat::kRewardedVideo);
  h.advance(kAfterAdvert);
  EXPECT_EQ(h.file("allcoins.txt"), "8");
  EXPECT_EQ(shared.coinsstackedG, 8);
  EXPECT_FALSE(shared.coinstxt);
  EXPECT_TRUE(h.findText("8").empty());
}

}  // namespace
