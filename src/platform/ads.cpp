// The local advertising stand-in.
#include "platform/ads.hpp"

namespace plat {

// Answers the game's advert calls locally: init, isLoaded and show are logged, and outcomes reach
// the one listener as events sent through the base object. No kind is ready until an init with a
// key has been reported.
LocalAds::LocalAds(const Settings& settings, Display& display, Timers& timers, Touch& touch,
                   std::shared_ptr<SdkLog> log)
    : base_("ads", display, timers, touch, std::move(log)),
      rewarded_(settings.rewardedAvailable),
      interstitial_(settings.interstitialAvailable),
      advertMs_(settings.advertMs) {}

void LocalAds::init(AdsListener listener, const std::string& appKey, bool consent) {
  base_.record("init", {appKey.empty() ? "no key" : "key set", consent ? "consent=true" : "consent=false"});
  listener_ = std::move(listener);
  const bool ok = !appKey.empty();
  base_.report([this, ok] {
    // A later init without a key reports failure but leaves an earlier success standing.
    initialised_ = initialised_ || ok;
    deliver({ok ? "init" : "failed", ""});
  });
}

bool LocalAds::ready(const std::string& kind) const {
  const bool available = (kind == kRewardedVideo && rewarded_) || (kind == kInterstitial && interstitial_);
  return initialised_ && available && !showing();
}

bool LocalAds::isLoaded(const std::string& kind) {
  base_.record("isLoaded", {kind});
  return ready(kind);
}

void LocalAds::show(const std::string& kind) {
  base_.record("show", {kind});
  // Asks ready rather than isLoaded, so this check adds no second entry to the log.
  if (!ready(kind)) {
    base_.report([this, kind] { deliver({"failed", kind}); });
    return;
  }
  base_.play("Διαφήμιση", advertMs_, [this, kind] { deliver({"playbackEnded", kind}); });
}

// Other kinds are ignored, and a card already showing is not stopped.
void LocalAds::setAvailable(const std::string& kind, bool available) {
  if (kind == kRewardedVideo) rewarded_ = available;
  if (kind == kInterstitial) interstitial_ = available;
}

void LocalAds::deliver(const AdsEvent& e) {
  if (listener_) listener_(e);
}

}  // namespace plat
