// The advertising stand-in on a virtual clock: reports from timers, the card, availability, the call record.
#include <gtest/gtest.h>

#include "platform/ads.hpp"
#include "platform_test_support.hpp"

namespace {

using plat::AdsEvent;
using testing_support::ServiceRig;

// Drives the local advertising service through a rig whose clock moves only when a test advances
// it. A test calls init or show, moves the time on, and reads the reports its listener collected
// as well as the texts on the display. Because reports come from timers, each test has to advance
// the clock before it expects one. Taps go through the rig's touch dispatch, so the card competes
// with other objects for them.
const std::string kKey(48, 'c');

struct AdsRig : ServiceRig {
  plat::Settings settings;
  std::unique_ptr<plat::LocalAds> ads;
  std::vector<std::string> events;  // "phase kind" at the virtual time they came
  // The service is built in the body, after the base rig and settings exist, and is held by
  // pointer so that a test can destroy it while its timers are still pending.
  explicit AdsRig(plat::Settings s = {}) : settings(std::move(s)) {
    ads = std::make_unique<plat::LocalAds>(settings, display, timers, touch);
  }
  // The listener keeps a pointer to this rig, so the rig must outlive the service's reports. Phase
  // and kind are joined by a space, so a report without a kind ends in one, as in "init ".
  void init(const std::string& key = kKey) {
    ads->init([this](const AdsEvent& e) { events.push_back(e.phase + " " + e.kind); }, key, true);
  }
};

TEST(LocalAds, ReportsComeLaterFromATimerInOrder) {
  AdsRig rig;
  rig.init();
  EXPECT_TRUE(rig.events.empty());  // never inside the call
  EXPECT_FALSE(rig.ads->isLoaded(plat::kRewardedVideo));
  rig.advance(plat::StandIn::kReportMs);
  EXPECT_EQ(rig.events, std::vector<std::string>{"init "});
  EXPECT_TRUE(rig.ads->isLoaded(plat::kRewardedVideo));
  EXPECT_TRUE(rig.ads->isLoaded(plat::kInterstitial));

  rig.ads->show(plat::kRewardedVideo);
  EXPECT_TRUE(rig.ads->showing());
  EXPECT_FALSE(rig.ads->isLoaded(plat::kRewardedVideo));  // one at a time
  EXPECT_TRUE(rig.findText("Διαφήμιση"));
  EXPECT_TRUE(rig.findText("Τέλος σε 3"));
  rig.advance(1000);
  EXPECT_TRUE(rig.findText("Τέλος σε 2"));
  // Brings the time since show to 2999 ms, where no report may have come; the 1 ms after it
  // completes 3000.
  rig.advance(1999);
  EXPECT_EQ(rig.events.size(), 1u);
  rig.advance(1);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"init ", "playbackEnded rewardedVideo"}));
  EXPECT_FALSE(rig.ads->showing());
  EXPECT_FALSE(rig.findText("Διαφήμιση"));
  EXPECT_TRUE(rig.ads->isLoaded(plat::kRewardedVideo));  // the next one is ready
}

TEST(LocalAds, TheCardCoversTheScreenWhileItPlays) {
  AdsRig rig;
  int underneath = 0;
  // Centred at (320, 480) and 640 by 960 in size, it lies under the tapped point and would take
  // the tap if the card let it through.
  auto below = rig.display.newRect(nullptr, 320, 480, 640, 960);
  below->setTouchListener([&](const plat::TouchEvent&) {
    ++underneath;
    return true;
  });
  rig.init();
  rig.advance(plat::StandIn::kReportMs);
  rig.ads->show(plat::kInterstitial);
  rig.tap(320, 480);
  EXPECT_EQ(underneath, 0);
  rig.advance(rig.settings.advertMs);
  rig.tap(320, 480);
  // A single tap reaches the listener as two touch events, so 2 stands for one tap, the one made
  // after the card has gone.
  EXPECT_EQ(underneath, 2);
  EXPECT_EQ(rig.events.back(), "playbackEnded interstitial");
}

TEST(LocalAds, UnavailableKindsAndMissingKeysFail) {
  plat::Settings s;
  s.interstitialAvailable = false;
  s.advertMs = 500;
  AdsRig rig(s);
  rig.init();
  rig.advance(plat::StandIn::kReportMs);
  EXPECT_FALSE(rig.ads->isLoaded(plat::kInterstitial));
  EXPECT_FALSE(rig.ads->isLoaded("banner"));
  rig.ads->show(plat::kInterstitial);
  // A refused show opens no card, and its failure is reported from a timer like any other event.
  EXPECT_FALSE(rig.ads->showing());
  rig.advance(plat::StandIn::kReportMs);
  EXPECT_EQ(rig.events.back(), "failed interstitial");
  rig.ads->setAvailable(plat::kInterstitial, true);
  EXPECT_TRUE(rig.ads->isLoaded(plat::kInterstitial));

  AdsRig keyless;
  keyless.init("");
  keyless.advance(plat::StandIn::kReportMs);
  EXPECT_EQ(keyless.events, std::vector<std::string>{"failed "});
  EXPECT_FALSE(keyless.ads->isLoaded(plat::kRewardedVideo));
}

TEST(LocalAds, CallsAreRecordedWithoutTheKey) {
  auto log = std::make_shared<plat::SdkLog>();
  // A plain rig is used here because the log has to be passed to the constructor. The test then
  // expects the service's own record and the shared log to be equal.
  ServiceRig base;
  plat::LocalAds ads(plat::Settings{}, base.display, base.timers, base.touch, log);
  // No listener is given, and the clock is never advanced, so only the calls themselves are
  // recorded. The key appears as "key set".
  ads.init(nullptr, kKey, false);
  ads.isLoaded(plat::kRewardedVideo);
  ads.show(plat::kRewardedVideo);
  const plat::SdkLog expected = {
      {"ads", "init", {"key set", "consent=false"}},
      {"ads", "isLoaded", {"rewardedVideo"}},
      {"ads", "show", {"rewardedVideo"}},
  };
  EXPECT_EQ(ads.calls(), expected);
  EXPECT_EQ(*log, expected);
  for (const auto& c : ads.calls())
    for (const auto& a : c.args) EXPECT_EQ(a.find(kKey), std::string::npos);
}

TEST(LocalAds, DestroyedBeforeItsReportsNothingFires) {
  AdsRig rig;
  rig.init();
  // Destroys the service while its init report is still pending; the clock then runs on, and the
  // timer must not call into the dead object.
  rig.ads.reset();
  rig.advance(1000);
  EXPECT_TRUE(rig.events.empty());
}

}  // namespace
