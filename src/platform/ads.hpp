// The advertising service as the game uses it, and the local stand-in that shows a card for each advert.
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

inline constexpr const char* kRewardedVideo = "rewardedVideo";
inline constexpr const char* kInterstitial = "interstitial";

struct AdsEvent {
  std::string phase;  // "init", "failed" or "playbackEnded"
  std::string kind;   // the advert's kind, where the report concerns one
};
using AdsListener = std::function<void(const AdsEvent&)>;

class Ads {
 public:
  virtual ~Ads() = default;
  virtual void init(AdsListener listener, const std::string& appKey, bool consent) = 0;
  // Whether an advert of this kind can be shown now.
  virtual bool isLoaded(const std::string& kind) = 0;
  // Shows it over the app and returns at once; its end is reported to the listener.
  virtual void show(const std::string& kind) = 0;
  // Keeps what the service draws above a scene entered meanwhile (a real service draws outside the app).
  virtual void raise() {}
};

// Deterministic: after its init report, an advert of a kind is loaded while that kind is available and
// none is showing; showing one puts a card over everything for the advert time, then reports its end.
class LocalAds : public Ads {
 public:
  // Every call is recorded in calls(), and in `log` too when one is given (shared by both stand-ins).
  LocalAds(const Settings& settings, Display& display, Timers& timers, Touch& touch,
           std::shared_ptr<SdkLog> log = nullptr);

  void init(AdsListener listener, const std::string& appKey, bool consent) override;
  bool isLoaded(const std::string& kind) override;
  void show(const std::string& kind) override;
  void raise() override { base_.raise(); }

  void setAvailable(const std::string& kind, bool available);
  bool showing() const { return base_.playing(); }
  const SdkLog& calls() const { return base_.calls(); }

 private:
  bool ready(const std::string& kind) const;
  void deliver(const AdsEvent& e);

  StandIn base_;
  AdsListener listener_;
  bool initialised_ = false;
  bool rewarded_, interstitial_;
  double advertMs_;
};

}  // namespace plat
