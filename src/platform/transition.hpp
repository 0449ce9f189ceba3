// Transitions: properties of a display object moved over time by an easing curve.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/timer.hpp"

namespace plat {

// Easing curves map t in [0, 1] to progress; each is a plain function tested on its own.
namespace easing {
double linear(double t);
double outQuad(double t);
double inOutQuad(double t);
double outElastic(double t);  // overshoots, ends exactly at 1
}  // namespace easing

using EasingFn = double (*)(double);

struct Tween {
  std::optional<double> x, y, alpha, xScale, yScale, rotation;
};

struct TweenOptions {
  double time = 500;   // ms
  double delay = 0;    // ms
  EasingFn easing = easing::linear;
  std::string tag;
  std::function<void()> onComplete;
};

class Transitions : public Moving {
 public:
  using Id = std::uint64_t;
  explicit Transitions(Clock& clock) : Moving(clock), clock_(clock) {}

  Id to(const ObjectPtr& obj, const Tween& target, TweenOptions opts = {});
  Id from(const ObjectPtr& obj, const Tween& start, TweenOptions opts = {});
  void cancel(Id id);
  void cancelTag(const std::string& tag);
  void cancelObject(const DisplayObject* obj);

  // Steps every transition to the clock's time; a transition whose object was removed does nothing.
  void run();
  size_t active() const;
  // When the next step changes something: now while one runs, else when the first delayed one starts;
  // nothing when there are none.
  std::optional<double> nextStep() const;
  std::optional<double> nextFrame() const override { return nextStep(); }

 private:
  struct Prop { double DisplayObject::*field; double from, to; };
  struct Entry {
    Id id;
    std::weak_ptr<DisplayObject> obj;
    Tween target;
    TweenOptions opts;
    double start;
    bool begun = false, cancelled = false;
    std::vector<Prop> props;
  };
  Clock& clock_;
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace plat
