// The survey stand-in on a virtual clock: the load chain, the card and each configured outcome.
#include <gtest/gtest.h>

#include "platform/survey.hpp"
#include "platform_test_support.hpp"

namespace {

using plat::SurveyEvent;
using testing_support::ServiceRig;

// Drives the local survey service through its callback and checks the order of its reports, with
// no real waiting. The rig's callback answers each event by calling load or hide again, so one
// init grows into a chain that moves on only when advance() runs the timers. The tests then show
// the card, step past its display time and compare the collected event strings.
const std::string kApiKey = "0123abcd-0000-4000-8000-00000000abcd";

// Acts as the app does: loads on init, hides when loaded or closed, loads again after a reward.
struct SurveyRig : ServiceRig {
  plat::Settings settings;
  std::unique_ptr<plat::LocalSurvey> survey;
  std::vector<std::string> events;
  explicit SurveyRig(plat::Settings s = {}) : settings(std::move(s)) {
    // Built in the body, after the base has made display, timers and touch. The pointer must be
    // set before init, because the callback calls back through it.
    survey = std::make_unique<plat::LocalSurvey>(settings, display, timers, touch);
    survey->init(
        [this](const SurveyEvent& e) {
          events.push_back(e.response.empty() ? e.phase : e.phase + " " + e.response);
          if (e.phase == "init") survey->load(true);
          if (e.phase == "loaded" || e.phase == "closed") survey->hide();
          if (e.phase == "completed" || e.response == "notEligible") survey->load(true);
        },
        kApiKey, false);
  }
};

// Two report delays are needed because the callback issues the load only once init has been
// reported. The card's end is pinned to the millisecond: no report at advertMs - 1, card gone at
// advertMs.
TEST(LocalSurvey, InitLoadsShowAndReportsTheOutcome) {
  SurveyRig rig;
  EXPECT_FALSE(rig.survey->isLoaded());
  rig.advance(2 * plat::StandIn::kReportMs);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"init", "loaded"}));
  EXPECT_TRUE(rig.survey->isLoaded());
  rig.survey->show();
  EXPECT_FALSE(rig.survey->isLoaded());
  EXPECT_TRUE(rig.findText("Έρευνα"));
  EXPECT_TRUE(rig.findText("Τέλος σε 3"));
  rig.advance(rig.settings.advertMs - 1);
  EXPECT_EQ(rig.events.size(), 2u);
  rig.advance(1);
  EXPECT_FALSE(rig.findText("Έρευνα"));
  rig.advance(plat::StandIn::kReportMs);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"init", "loaded", "completed", "loaded"}));
  EXPECT_TRUE(rig.survey->isLoaded());

  const plat::SdkLog expected = {
      {"survey", "init", {"key set", "developerMode=false"}},
      {"survey", "isLoaded", {}},
      {"survey", "load", {"customMode=true"}},
      {"survey", "hide", {}},
      {"survey", "isLoaded", {}},
      {"survey", "show", {}},
      {"survey", "isLoaded", {}},
      {"survey", "load", {"customMode=true"}},
      {"survey", "hide", {}},
      {"survey", "isLoaded", {}},
  };
  // isLoaded is logged too, so each extra query in this test needs its own entry here.
  EXPECT_EQ(rig.survey->calls(), expected);
}

TEST(LocalSurvey, EachOutcomeIsReportedAsTheServiceWould) {
  const std::pair<std::string, std::string> cases[] = {
      {"completed", "completed"},
      {"not-eligible", "failed notEligible"},
      {"failed", "failed error"},
      {"closed", "closed"},
  };
  for (const auto& [outcome, report] : cases) {
    plat::Settings s;
    s.surveyOutcome = outcome;
    s.advertMs = 1200;
    SurveyRig rig(s);
    rig.advance(2 * plat::StandIn::kReportMs);
    rig.survey->show();
    rig.advance(1200);
    // Guards the index below: init and loaded take places 0 and 1, so the outcome is event 2.
    ASSERT_GE(rig.events.size(), 3u) << outcome;
    EXPECT_EQ(rig.events[2], report) << outcome;
  }
}

TEST(LocalSurvey, NothingToShowWhenNoneIsAvailable) {
  plat::Settings s;
  s.surveyAvailable = false;
  SurveyRig rig(s);
  rig.advance(2 * plat::StandIn::kReportMs);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"init", "failed noSurvey"}));
  EXPECT_FALSE(rig.survey->isLoaded());
  rig.survey->show();
  EXPECT_FALSE(rig.survey->showing());
  // Available again: the next load brings one.
  rig.survey->setAvailable(true);
  // The callback does not reload after noSurvey, so the test must ask itself.
  rig.survey->load(true);
  rig.advance(plat::StandIn::kReportMs);
  EXPECT_TRUE(rig.survey->isLoaded());
}

TEST(LocalSurvey, HideTakesTheCardAwayWithoutAReport) {
  SurveyRig rig;
  rig.advance(2 * plat::StandIn::kReportMs);
  rig.survey->show();
  rig.survey->hide();
  EXPECT_FALSE(rig.survey->showing());
  EXPECT_FALSE(rig.findText("Έρευνα"));
  // Runs past the moment the card would have ended, so a timer left behind by hide would add a
  // third event.
  rig.advance(rig.settings.advertMs + plat::StandIn::kReportMs);
  EXPECT_EQ(rig.events, (std::vector<std::string>{"init", "loaded"}));
}

}  // namespace
