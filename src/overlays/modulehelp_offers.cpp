// The hint box's two offers: lit once their service has something to show, started by a tap, and the probe
// that an advert needs first.
#include "overlays/modulehelp.hpp"

namespace zelvora::overlays {

namespace {
// Keeps the two offer plates of an open hint box in step with their services. Each offer has a
// repeating timer that asks its service whether it is loaded; the first yes cancels that timer and
// lights the plate. A finished tap shows the advert or survey and starts the timer again, so the
// plate can light for the next one.
constexpr double kAdvertPollMs = 1000, kSurveyPollMs = 1500;
constexpr int kUntilCancelled = 0;
}  // namespace

void ModuleHelp::startOffers(Opening& o) {
  auto& timers = p_.timers;
  o.checkavaadstimer = timers.performWithDelay(kAdvertPollMs, [this](int) { checkavaads(); }, kUntilCancelled, o.guard);
  o.checkavasurvtimer =
      timers.performWithDelay(kSurveyPollMs, [this](int) { checkavasurv(); }, kUntilCancelled, o.guard);
  o.adoffer.plate->setTouchListener([this](const plat::TouchEvent& e) { return showthead(e); });
  o.surveyoffer.plate->setTouchListener([this](const plat::TouchEvent& e) { return showthepoll(e); });
}

// Each handle is emptied after its cancel, so a second call finds nothing to do.
void ModuleHelp::stopOffers() {
  if (!open_) return;
  Opening& o = *open_;
  if (o.checkavasurvtimer) p_.timers.cancel(*o.checkavasurvtimer);
  if (o.checkavaadstimer) p_.timers.cancel(*o.checkavaadstimer);
  o.checkavasurvtimer.reset();
  o.checkavaadstimer.reset();
}

void ModuleHelp::checkavaads() {
  if (!open_) return;
  Opening& o = *open_;
  // A missing service counts as not loaded, and the timer goes on asking.
  if (!o.ads || !o.ads->isLoaded(plat::kRewardedVideo)) return;
  if (o.checkavaadstimer) p_.timers.cancel(*o.checkavaadstimer);
  o.checkavaadstimer.reset();
  o.adoffer.setAlpha(kOfferLit);
}

void ModuleHelp::checkavasurv() {
  if (!open_) return;
  Opening& o = *open_;
  if (!o.survey || !o.survey->isLoaded()) return;
  if (o.checkavasurvtimer) p_.timers.cancel(*o.checkavasurvtimer);
  o.checkavasurvtimer.reset();
  o.surveyoffer.setAlpha(kOfferLit);
}

bool ModuleHelp::showthead(const plat::TouchEvent& e) {
  if (!open_) return false;
  Opening& o = *open_;
  if (e.phase == plat::Phase::Began) {
    o.adoffer.setAlpha(kOfferDim);
  } else if (e.phase == plat::Phase::Ended) {
    // Must come before the test below, which reads the isconnected that it sets.
    checkconnection();
    // The service's answer now decides, not the offer's look.
    if (o.ads && o.ads->isLoaded(plat::kRewardedVideo) && o.isconnected) {
      o.ads->show(plat::kRewardedVideo);
      // The first poll comes after 1000 ms, so a tap at 400 ms can find an advert loaded with that
      // timer still running. Without this cancel its handle would be overwritten and two timers
      // would poll.
      if (o.checkavaadstimer) p_.timers.cancel(*o.checkavaadstimer);
      o.checkavaadstimer =
          p_.timers.performWithDelay(kAdvertPollMs, [this](int) { checkavaads(); }, kUntilCancelled, o.guard);
    }
  }
  return false;
}

bool ModuleHelp::showthepoll(const plat::TouchEvent& e) {
  if (!open_ || e.phase != plat::Phase::Ended) return false;
  Opening& o = *open_;
  // Tested before dimming, so a tap that comes too early leaves the plate as it was.
  if (!o.survey || !o.survey->isLoaded()) return false;
  o.surveyoffer.setAlpha(kOfferDim);
  o.survey->show();
  if (o.checkavasurvtimer) p_.timers.cancel(*o.checkavasurvtimer);
  o.checkavasurvtimer =
      p_.timers.performWithDelay(kSurveyPollMs, [this](int) { checkavasurv(); }, kUntilCancelled, o.guard);
  return false;
}

// Connects, closes at once and sends nothing; the platform gives up within the time-out of the settings.
bool ModuleHelp::checkconnection(const std::optional<std::string>& host) {
  // Needs an open box, which showthead checks before it calls.
  Opening& o = *open_;
  o.isconnected = true;
  const plat::Settings& s = p_.settings;
  if (!o.net || !(host ? o.net->probe(*host, s.probePort, s.probeTimeoutMs) : o.net->probe())) o.isconnected = false;
  return o.isconnected;
}

}  // namespace zelvora::overlays
