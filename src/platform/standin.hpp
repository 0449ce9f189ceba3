// What the local stand-ins of the two services share: their call record, reports from a timer, the card.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/overlay.hpp"
#include "platform/timer.hpp"
#include "platform/touch.hpp"

namespace plat {

// One call the app made of a service, with its arguments as text (a key is recorded only as "key set").
struct SdkCall {
  std::string service;  // "ads" or "survey"
  std::string name;
  std::vector<std::string> args;
  bool operator==(const SdkCall&) const = default;
};
// The calls of both services in the order made, when the two stand-ins are given one log.
using SdkLog = std::vector<SdkCall>;

class StandIn {
 public:
  static constexpr double kReportMs = 100;  // a report comes this long after the call that caused it

  StandIn(std::string service, Display& display, Timers& timers, Touch& touch, std::shared_ptr<SdkLog> shared)
      : service_(std::move(service)), timers_(timers), card_(display, touch), shared_(std::move(shared)) {}

  void record(std::string name, std::vector<std::string> args = {});
  const SdkLog& calls() const { return calls_; }  // this service's own

  // Runs fn from a timer, never inside the call that asked for it.
  void report(std::function<void()> fn);

  // A full-screen card with a caption and a countdown, over everything, for ms; then it is removed
  // and done runs (from the timer).
  void play(const std::string& caption, double ms, std::function<void()> done);
  // Removes the card without running done.
  void stop();
  bool playing() const { return card_.isOpen(); }
  void raise() { card_.raise(); }

 private:
  void build(Display& d, Group& layer);
  void showCountdown();

  std::string service_;
  Timers& timers_;
  Overlay card_;
  std::shared_ptr<SdkLog> shared_;
  Guard guard_ = makeGuard();
  SdkLog calls_;
  std::string caption_;
  double leftMs_ = 0;
  Text* countdown_ = nullptr;
  Display* display_ = nullptr;
  Timers::Id endTimer_ = 0, tickTimer_ = 0;
};

}  // namespace plat
