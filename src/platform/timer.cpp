// One-shot and repeating timers on the shared clock.
#include "platform/timer.hpp"

#include <algorithm>

namespace plat {

Moving::Moving(Clock& clock) : enrolledOn_(clock) { clock.moving_.push_back(this); }

Moving::~Moving() { std::erase(enrolledOn_.moving_, this); }

std::optional<double> Clock::nextFrame() const {
  std::optional<double> next;
  for (const Moving* m : moving_)
    if (auto at = m->nextFrame(); at && (!next || *at < *next)) next = at;
  return next;
}

Timers::Id Timers::performWithDelay(double ms, std::function<void(int)> fn, int iterations,
                                    std::weak_ptr<int> guard) {
  Id id = nextId_++;
  bool guarded = !guard.expired();
  entries_.push_back({id, std::max(ms, 0.0), clock_.now() + std::max(ms, 0.0), iterations, 0, std::move(fn),
                      std::move(guard), guarded});
  return id;
}

void Timers::cancel(Id id) {
  for (auto& e : entries_)
    if (e.id == id) e.cancelled = true;
}

void Timers::pause(Id id) {
  for (auto& e : entries_)
    if (e.id == id && !e.paused && !e.cancelled) {
      e.paused = true;
      e.remaining = e.due - clock_.now();
    }
}

void Timers::resume(Id id) {
  for (auto& e : entries_)
    if (e.id == id && e.paused) {
      e.paused = false;
      e.due = clock_.now() + e.remaining;
    }
}

bool Timers::active(Id id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.cancelled; });
}

size_t Timers::pending() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
}

std::optional<double> Timers::nextDue() const {
  std::optional<double> due;
  for (const auto& e : entries_)
    if (!e.cancelled && !e.paused && (!due || e.due < *due)) due = e.due;
  return due;
}

void Timers::run() {
  const double now = clock_.now();
  // Fire in due order; a callback may add or cancel timers, so look the next one up each time.
  for (;;) {
    Entry* next = nullptr;
    for (auto& e : entries_) {
      if (e.cancelled || e.paused || e.due > now) continue;
      if (e.guarded && e.guard.expired()) {
        e.cancelled = true;
        continue;
      }
      if (!next || e.due < next->due || (e.due == next->due && e.id < next->id)) next = &e;
    }
    if (!next) break;
    Entry& e = *next;
    e.count++;
    bool last = e.iterations > 0 && e.count >= e.iterations;
    if (last) e.cancelled = true;
    else e.due += std::max(e.period, 1.0);  // a zero period would spin forever
    auto fn = e.fn;  // the vector may grow inside the callback
    int count = e.count;
    fn(count);
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
}

}  // namespace plat
