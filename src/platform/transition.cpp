// Transitions and easing curves; one place turns elapsed time into 0..1.
#include "platform/transition.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace plat {

namespace easing {
// Moves numeric fields of display objects towards target values as the clock advances, with curves
// that turn the share of time into progress. Both to and from queue an entry, and from also puts
// the object at its start values at once; run does the stepping. Cancelling only marks an entry,
// and run erases the marked ones before it calls the completion callbacks, so these may add or
// cancel transitions.
double linear(double t) { return t; }
double outQuad(double t) { return t * (2 - t); }
// The halves meet at t = 0.5, where both give 0.5.
double inOutQuad(double t) { return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t; }
double outElastic(double t) {
  if (t <= 0) return 0;
  // The formula alone would give about 1.0005 here, so the end value is returned outright.
  if (t >= 1) return 1;
  const double period = 0.3, shift = period / 4;
  return std::pow(2, -10 * t) * std::sin((t - shift) * (2 * std::numbers::pi) / period) + 1;
}
}  // namespace easing

namespace {
using Field = double DisplayObject::*;
const std::pair<std::optional<double> Tween::*, Field> kFields[] = {
    {&Tween::x, &DisplayObject::x},           {&Tween::y, &DisplayObject::y},
    {&Tween::alpha, &DisplayObject::alpha},   {&Tween::xScale, &DisplayObject::xScale},
    {&Tween::yScale, &DisplayObject::yScale}, {&Tween::rotation, &DisplayObject::rotation},
};
}  // namespace

Transitions::Id Transitions::to(const ObjectPtr& obj, const Tween& target, TweenOptions opts) {
  Id id = nextId_++;
  entries_.push_back({id, obj, target, std::move(opts), clock_.now()});
  return id;
}

Transitions::Id Transitions::from(const ObjectPtr& obj, const Tween& start, TweenOptions opts) {
  Tween target;
  for (auto [tf, of] : kFields) {
    // Only fields set in start are swapped: an object at alpha 1 with a start of 0 drops to 0 now
    // and gets 1 as its target.
    if (start.*tf) {
      target.*tf = (*obj).*of;
      (*obj).*of = *(start.*tf);
    }
  }
  return to(obj, target, std::move(opts));
}

void Transitions::cancel(Id id) {
  for (auto& e : entries_)
    if (e.id == id) e.cancelled = true;
}

void Transitions::cancelTag(const std::string& tag) {
  for (auto& e : entries_)
    if (e.opts.tag == tag) e.cancelled = true;
}

void Transitions::cancelObject(const DisplayObject* obj) {
  for (auto& e : entries_)
    if (e.obj.lock().get() == obj) e.cancelled = true;
}

size_t Transitions::active() const {
  return std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; });
}

std::optional<double> Transitions::nextStep() const {
  std::optional<double> next;
  for (const auto& e : entries_) {
    if (e.cancelled) continue;
    // An entry queued at 1000 with a delay of 200 reports 1200 until then, and the current time
    // afterwards.
    const double at = std::max(e.start + e.opts.delay, clock_.now());
    if (!next || at < *next) next = at;
  }
  return next;
}

void Transitions::run() {
  const double now = clock_.now();
  std::vector<std::function<void()>> done;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = entries_[i];
    if (e.cancelled) continue;
    auto obj = e.obj.lock();
    if (!obj || obj->removed()) {
      e.cancelled = true;
      continue;
    }
    double elapsed = now - e.start - e.opts.delay;
    if (elapsed < 0) continue;
    // Start values are read at the first step after the delay, so changes made to the object while
    // it waited count.
    if (!e.begun) {
      e.begun = true;
      for (auto [tf, of] : kFields)
        if (e.target.*tf) e.props.push_back({of, (*obj).*of, *(e.target.*tf)});
    }
    // A time of zero or less jumps to the end and avoids the division.
    double t = e.opts.time <= 0 ? 1 : std::min(1.0, elapsed / e.opts.time);
    double k = t >= 1 ? 1 : e.opts.easing(t);
    // Going from 100 to 300 with outQuad, half the time gives k = 0.75 and so 250. The last step
    // assigns the target itself, free of rounding.
    for (auto& p : e.props) (*obj).*(p.field) = t >= 1 ? p.to : p.from + (p.to - p.from) * k;
    if (t >= 1) {
      e.cancelled = true;
      // Copied, because the entry is erased before the call. Cancelled transitions and those whose
      // object is gone never get here.
      if (e.opts.onComplete) done.push_back(e.opts.onComplete);
    }
  }
  std::erase_if(entries_, [](const Entry& e) { return e.cancelled; });
  for (auto& f : done) f();
}

}  // namespace plat
