// The one clock that timers, transitions and frames read, and one-shot and repeating timers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {

class Moving;

// Milliseconds since the app started. The real app ticks it from SDL; the harness advances it by hand.
// Everything that moves reads it, so it is also where a window asks whether anything moves.
class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  double now() const { return now_; }
  void set(double ms) { if (ms > now_) now_ = ms; }
  // The earliest frame that anything on this clock needs, or nothing while all is still.
  std::optional<double> nextFrame() const;

 private:
  friend class Moving;
  double now_ = 0;
  std::vector<const Moving*> moving_;
};

// Anything that changes the screen as time passes. Being made on a clock enrols it, so that no kind of
// motion can be left out of the window's question.
class Moving {
 public:
  explicit Moving(Clock& clock);
  virtual ~Moving();
  Moving(const Moving&) = delete;
  Moving& operator=(const Moving&) = delete;

  // The clock time of the next frame this needs (now while it moves), or nothing while only an event can
  // change it.
  virtual std::optional<double> nextFrame() const = 0;

 private:
  Clock& enrolledOn_;
};

// A scene or module hands out a guard; whatever it started with the guard does nothing once the guard is gone.
using Guard = std::shared_ptr<int>;
inline Guard makeGuard() { return std::make_shared<int>(0); }

class Timers : public Moving {
 public:
  using Id = std::uint64_t;
  explicit Timers(Clock& clock) : Moving(clock), clock_(clock) {}

  // Calls fn after ms, `iterations` times (0 = until cancelled), every ms. The callback gets the count so far.
  Id performWithDelay(double ms, std::function<void(int count)> fn, int iterations = 1,
                      std::weak_ptr<int> guard = {});
  // Cancelling a timer that fired or was cancelled is a no-op.
  void cancel(Id id);
  void pause(Id id);
  void resume(Id id);
  bool active(Id id) const;

  // Fires every timer due by the clock's time, in due order.
  void run();
  size_t pending() const;
  // When the next timer that runs is due, or nothing when none is waiting.
  std::optional<double> nextDue() const;
  std::optional<double> nextFrame() const override { return nextDue(); }

 private:
  struct Entry {
    Id id;
    double period, due;
    int iterations, count = 0;
    std::function<void(int)> fn;
    std::weak_ptr<int> guard;
    bool guarded;
    bool cancelled = false, paused = false;
    double remaining = 0;
  };
  Clock& clock_;
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace plat
