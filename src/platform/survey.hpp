// The survey-offer service as the game uses it, and the local stand-in that shows a card for each survey.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/resources.hpp"
#include "platform/standin.hpp"
#include "platform/timer.hpp"
#include "platform/touch.hpp"

namespace plat {

struct SurveyEvent {
  std::string phase;     // "init", "loaded", "closed", "completed" or "failed"
  std::string response;  // of a failure: "notEligible" when the player may not take the survey
};
using SurveyListener = std::function<void(const SurveyEvent&)>;

class Survey {
 public:
  virtual ~Survey() = default;
  virtual void init(SurveyListener listener, const std::string& apiKey, bool developerMode) = 0;
  virtual void load(bool customMode) = 0;
  virtual bool isLoaded() = 0;
  // Shows the loaded survey over the app and returns at once; its end is reported to the listener.
  virtual void show() = 0;
  virtual void hide() = 0;
  // Keeps what the service draws above a scene entered meanwhile (a real service draws outside the app).
  virtual void raise() {}
};

// Deterministic: a load reports "loaded" while surveys are available ("failed" otherwise); showing one
// puts a card over everything for the advert time, then reports the configured outcome.
class LocalSurvey : public Survey {
 public:
  // Every call is recorded in calls(), and in `log` too when one is given (shared by both stand-ins).
  LocalSurvey(const Settings& settings, Display& display, Timers& timers, Touch& touch,
              std::shared_ptr<SdkLog> log = nullptr);

  void init(SurveyListener listener, const std::string& apiKey, bool developerMode) override;
  void load(bool customMode) override;
  bool isLoaded() override;
  void show() override;
  void hide() override;
  void raise() override { base_.raise(); }

  void setAvailable(bool available) { available_ = available; }
  // "completed", "not-eligible", "failed" or "closed".
  void setOutcome(const std::string& outcome) { outcome_ = outcome; }
  bool showing() const { return base_.playing(); }
  const SdkLog& calls() const { return base_.calls(); }

 private:
  void deliver(const SurveyEvent& e);
  SurveyEvent outcomeEvent() const;

  StandIn base_;
  SurveyListener listener_;
  bool initialised_ = false, loaded_ = false;
  bool available_;
  std::string outcome_;
  double surveyMs_;
};

}  // namespace plat
