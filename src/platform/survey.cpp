// The local survey stand-in.
#include "platform/survey.hpp"

#include <iostream>

namespace plat {

// Each request is recorded at once, while its outcome reaches the listener later from a StandIn
// timer, never from inside the call. The expected order is init, load, show: init with a key sets
// initialised_, a load then sets loaded_, and show spends it on one card.
LocalSurvey::LocalSurvey(const Settings& settings, Display& display, Timers& timers, Touch& touch,
                         std::shared_ptr<SdkLog> log)
    : base_("survey", display, timers, touch, std::move(log)),
      available_(settings.surveyAvailable),
      outcome_(settings.surveyOutcome),
      surveyMs_(settings.advertMs) {}

void LocalSurvey::init(SurveyListener listener, const std::string& apiKey, bool developerMode) {
  base_.record("init", {apiKey.empty() ? "no key" : "key set",
                        developerMode ? "developerMode=true" : "developerMode=false"});
  listener_ = std::move(listener);
  const bool ok = !apiKey.empty();
  base_.report([this, ok] {
    // A later init without a key reports failure but does not undo an earlier success.
    initialised_ = initialised_ || ok;
    deliver(ok ? SurveyEvent{"init", ""} : SurveyEvent{"failed", "noApiKey"});
  });
}

void LocalSurvey::load(bool customMode) {
  base_.record("load", {customMode ? "customMode=true" : "customMode=false"});
  base_.report([this] {
    // Tested when the timer fires, not when load was called, so an init still on its way can
    // count.
    if (!initialised_) return deliver({"failed", "notInitialised"});
    if (!available_) return deliver({"failed", "noSurvey"});
    // Set before the event, so that the listener may call show() from within it.
    loaded_ = true;
    deliver({"loaded", ""});
  });
}

bool LocalSurvey::isLoaded() {
  base_.record("isLoaded");
  // A survey loaded while another is on screen counts only once that card is gone.
  return loaded_ && !showing();
}

void LocalSurvey::show() {
  base_.record("show");
  if (!loaded_ || showing()) {
    base_.report([this] { deliver({"failed", "notLoaded"}); });
    return;
  }
  loaded_ = false;
  base_.play("Έρευνα", surveyMs_, [this] { deliver(outcomeEvent()); });
}

void LocalSurvey::hide() {
  base_.record("hide");
  // Ends the card without an outcome event; the spent survey must be loaded again.
  base_.stop();
}

SurveyEvent LocalSurvey::outcomeEvent() const {
  if (outcome_ == "completed") return {"completed", ""};
  if (outcome_ == "not-eligible") return {"failed", "notEligible"};
  if (outcome_ == "closed") return {"closed", ""};
  if (outcome_ != "failed")
    std::cerr << "zelvora: unknown survey outcome \"" << outcome_ << "\"; reported as failed\n";
  return {"failed", "error"};
}

void LocalSurvey::deliver(const SurveyEvent& e) {
  if (listener_) listener_(e);
}

}  // namespace plat
