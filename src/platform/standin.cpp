// The stand-ins' shared parts: the call record, timed reports and the full-screen card.
#include "platform/standin.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
// A card lives between play() and stop(): play() opens it and starts two timers, one that lowers
// leftMs_ and redraws the countdown, one that ends the card and runs the callback. Both end paths
// go through stop(), so the timer ids, the text pointer and the card are reset together.
constexpr double kTickMs = 1000;
const Color kCardBackdrop{0.08, 0.08, 0.12, 1};
}  // namespace

void StandIn::record(std::string name, std::vector<std::string> args) {
  calls_.push_back({service_, std::move(name), std::move(args)});
  if (shared_) shared_->push_back(calls_.back());
}

void StandIn::report(std::function<void()> fn) {
  timers_.performWithDelay(
      kReportMs, [fn = std::move(fn)](int) { fn(); }, 1, guard_);
}

void StandIn::play(const std::string& caption, double ms, std::function<void()> done) {
  // Ends a card still showing, whose done then never runs.
  stop();
  caption_ = caption;
  leftMs_ = ms;
  card_.open("serviceCard", kCardBackdrop, [this](Display& d, Group& layer) { build(d, layer); });
  tickTimer_ = timers_.performWithDelay(
      kTickMs,
      [this](int) {
        leftMs_ -= kTickMs;
        showCountdown();
      },
      0, guard_);
  endTimer_ = timers_.performWithDelay(
      ms,
      [this, done = std::move(done)](int) {
        // Taken before stop() cancels the timer this runs from; done may itself call play(), and
        // stopping afterwards would close that new card.
        auto finish = done;  // the card's state goes before the report
        stop();
        if (finish) finish();
      },
      1, guard_);
}

void StandIn::stop() {
  if (endTimer_) timers_.cancel(endTimer_);
  if (tickTimer_) timers_.cancel(tickTimer_);
  endTimer_ = tickTimer_ = 0;
  // The text belongs to the card's layer, so the pointer is dropped before the card closes.
  countdown_ = nullptr;
  card_.close();
}

void StandIn::build(Display& d, Group& layer) {
  const double cx = Display::kContentWidth / 2, cy = Display::kContentHeight / 2;
  auto title = d.newText(&layer, {caption_, cx, cy - 40, kSystemFontBold, 48, 0, Align::Center});
  title->fill = {1, 1, 1, 1};
  title->name = "serviceCard.caption";
  auto count = d.newText(&layer, {"", cx, cy + 40, kSystemFont, 30, 0, Align::Center});
  count->fill = {0.8, 0.8, 0.85, 1};
  count->name = "serviceCard.countdown";
  countdown_ = count.get();
  display_ = &d;
  showCountdown();
}

void StandIn::showCountdown() {
  if (!countdown_ || !display_) return;
  // Rounds up and never goes below zero: 2500 ms shows 3, then 2 after one tick.
  int seconds = static_cast<int>(std::ceil(std::max(0.0, leftMs_) / 1000));
  display_->setText(*countdown_, "Τέλος σε " + std::to_string(seconds));
}

}  // namespace plat
