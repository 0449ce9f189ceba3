// The display tree, touch dispatch, timers, transitions and scenes on a virtual clock, without a back end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/scene.hpp"
#include "platform/timer.hpp"
#include "platform/touch.hpp"
#include "platform/transition.hpp"
#include "fixed_metrics.hpp"

namespace {

using namespace plat;

using test::FixedMetrics;

// Joins display, touch, timers, transitions and scenes to one clock that moves only through
// advance(), so every test is repeatable. The members are built in order, each from those above
// it, and destroyed in reverse, which is why the call log comes first. advance() moves in steps of
// a sixtieth of a second and shortens the last one to end on the exact time; in each step timers
// run before transitions and transitions before scenes. Listeners and scenes append to the shared
// call log, and the tests compare it with the order they expect.
struct Rig {
  std::vector<std::string> calls;  // first: scenes log into it as they are destroyed
  FixedMetrics metrics;
  Display display{metrics};
  Touch touch{display};
  Clock clock;
  Timers timers{clock};
  Transitions transitions{clock};
  Scenes scenes{display, clock, transitions};

  // A 100 x 100 square centred at (50, 50) whose listener records its name and answers `consume`.
  std::shared_ptr<Rect> square(const std::string& name, bool consume, Group* parent = nullptr) {
    auto r = display.newRect(parent, 50, 50, 100, 100);
    r->name = name;
    r->setTouchListener([this, name, consume](const TouchEvent& e) {
      calls.push_back(name + ":" + phaseName(e.phase));
      return consume;
    });
    return r;
  }
  void globals() {
    // Answers true although the second listener is still expected to run: a global listener's
    // answer does not stop the others.
    touch.addGlobalListener([this](const TouchEvent&) { calls.push_back("g1"); return true; });
    touch.addGlobalListener([this](const TouchEvent&) { calls.push_back("g2"); return false; });
  }
  void advance(double ms) {
    // The end is fixed once, so a callback cannot stretch the run. Timers are looked at only once
    // per step, so one may fire a little after its due time, though never before it.
    double end = clock.now() + ms;
    while (clock.now() < end) {
      clock.set(std::min(end, clock.now() + 1000.0 / 60));
      timers.run();
      transitions.run();
      scenes.run();
    }
  }
};

// The rig is a base class, so each test uses its members directly and starts with a fresh set.
struct Core : Rig, ::testing::Test {};

TEST_F(Core, TouchDispatchRules) {
  struct Case {
    const char* what;
    std::function<void(Rig&)> build;
    std::vector<std::string> expected;
  };
  std::vector<Case> cases = {
      {"topmost first, consumed stops",
       [](Rig& c) { c.square("low", true); c.square("high", true); c.globals(); },
       {"high:began"}},
      {"unconsumed goes down, then to every global in order",
       [](Rig& c) { c.square("low", false); c.square("high", false); c.globals(); },
       {"high:began", "low:began", "g1", "g2"}},
      {"alpha 0 and hidden get nothing, alpha 0.01 does",
       [](Rig& c) {
         c.square("faint", false)->alpha = 0.01;
         c.square("hidden", true)->isVisible = false;
         c.square("clear", true)->alpha = 0;
       },
       {"faint:began"}},
      {"an object without a listener never blocks",
       [](Rig& c) { c.square("under", true); c.display.newRect(nullptr, 50, 50, 200, 200); },
       {"under:began"}},
      {"a hidden group hides its children",
       [](Rig& c) {
         auto g = c.display.newGroup();
         c.square("child", true, g.get());
         g->isVisible = false;
         c.globals();
       },
       {"g1", "g2"}},
      {"a point outside touches only globals",
       [](Rig& c) { c.square("far", true)->x = 500; c.globals(); },
       {"g1", "g2"}},
  };
  for (auto& k : cases) {
    // Each case gets a rig of its own instead of the fixture's, so objects and log entries of one
    // case cannot reach the next.
    Rig c;
    k.build(c);
    c.touch.dispatch(Phase::Began, 50, 50);
    EXPECT_EQ(c.calls, k.expected) << k.what;
  }
}

TEST_F(Core, ListenerMayRemoveObjectsAndListenersDuringDispatch) {
  auto low = square("low", false);
  auto high = display.newRect(nullptr, 50, 50, 100, 100);
  // The listener captures this by reference and reads it only during dispatch, by when the line
  // that adds the second global listener has filled it in.
  Touch::ListenerId g2 = 0;
  // A plain pointer, because a shared one held by the object's own listener would keep the object
  // alive for good.
  DisplayObject* self = high.get();
  high->setTouchListener([&, self](const TouchEvent&) {
    calls.push_back("high");
    low->removeSelf();
    self->removeSelf();  // itself, mid-dispatch
    touch.removeGlobalListener(g2);
    return false;
  });
  touch.addGlobalListener([&](const TouchEvent&) { calls.push_back("g1"); return false; });
  g2 = touch.addGlobalListener([&](const TouchEvent&) { calls.push_back("g2"); return false; });
  // Gives up the test's own reference, so when the listener removes its object, nothing in the
  // test keeps that object alive for the rest of the dispatch.
  high.reset();
  touch.dispatch(Phase::Began, 50, 50);
  // The low square was due next and g2 was still registered when the touch began, yet neither is
  // called: removals take effect within the running dispatch.
  EXPECT_EQ(calls, (std::vector<std::string>{"high", "g1"}));
  touch.dispatch(Phase::Ended, 50, 50);
  // The second dispatch adds only g1; both squares and g2 are gone.
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(display.stage().numChildren(), 0u);
}

TEST_F(Core, FocusTakesTheRestOfATouch) {
  auto a = square("a", true);
  auto b = square("b", true);
  // Moves b to cover x from 350 to 450, clear of a, which covers 0 to 100.
  b->x = 400;
  touch.dispatch(Phase::Began, 50, 50);
  // Without focus the move to x = 400 would go to b. The end of the touch releases the focus by
  // itself, so the next touch there reaches b.
  touch.setFocus(a.get());
  touch.dispatch(Phase::Moved, 400, 50);
  touch.dispatch(Phase::Ended, 400, 50);
  touch.dispatch(Phase::Began, 400, 50);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:began", "a:moved", "a:ended", "b:began"}));
}

TEST_F(Core, ScaledAndRotatedGroupsMoveHitBounds) {
  auto g = display.newGroup();
  g->x = 300;
  g->y = 300;
  g->xScale = g->yScale = 2;
  // The rect's own x range is 0 to 20, as its position is its centre; scaled by 2 and moved by 300
  // it becomes 300 to 340.
  auto r = display.newRect(g.get(), 10, 0, 20, 10);  // world: x 300..340, y 290..310
  auto b = r->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 300);
  EXPECT_DOUBLE_EQ(b.xMax, 340);
  EXPECT_DOUBLE_EQ(b.yMin, 290);
  g->rotation = 90;  // clockwise: the rect now lies below the group's centre
  b = r->contentBounds();
  // Compared with a tolerance because the sine and cosine of a right angle are not exact in
  // floating point.
  EXPECT_NEAR(b.yMin, 300, 1e-9);
  EXPECT_NEAR(b.yMax, 340, 1e-9);
  EXPECT_NEAR(b.xMin, 290, 1e-9);
}

TEST_F(Core, TimersOnTheVirtualClock) {
  std::vector<double> fired;
  auto once = timers.performWithDelay(3000, [&](int) { fired.push_back(clock.now()); });
  int repeats = 0;
  // A count of 0 repeats until the timer is cancelled.
  auto rep = timers.performWithDelay(1000, [&](int) { ++repeats; }, 0);
  advance(2999);
  EXPECT_TRUE(fired.empty());
  advance(2);
  ASSERT_EQ(fired.size(), 1u);
  // Not an equality, since the timer runs on the first step at or after 3000 ms.
  EXPECT_GE(fired[0], 3000);
  timers.cancel(once);  // after firing: nothing happens
  EXPECT_EQ(repeats, 3);
  // The clock goes from 3001 to 5001 ms, past the firings at 4000 and 5000, which makes five.
  advance(2000);
  EXPECT_EQ(repeats, 5);
  timers.cancel(rep);
  advance(5000);
  EXPECT_EQ(repeats, 5);
  EXPECT_EQ(fired.size(), 1u);

  int guarded = 0;
  auto guard = makeGuard();
  timers.performWithDelay(100, [&](int) { ++guarded; }, 1, guard);
  // Dropping the guard before the timer is due silences it without a cancel, so a callback cannot
  // outlive what it captured.
  guard.reset();
  advance(200);
  EXPECT_EQ(guarded, 0);
}

TEST_F(Core, TransitionsEaseAndStop) {
  auto r = display.newRect(nullptr, 0, -300, 10, 10);
  bool done = false;
  transitions.to(r, {.y = -200}, {.time = 700, .tag = "transTag", .onComplete = [&] { done = true; }});
  advance(350);
  // Half of 700 ms, so y is halfway from -300 to -200.
  EXPECT_NEAR(r->y, -250, 2);
  advance(400);
  // Exact equality: the last step must set the target itself, not a value computed near it. The
  // clock is at 750 ms here, past the end.
  EXPECT_EQ(r->y, -200);
  EXPECT_TRUE(done);

  transitions.to(r, {.y = 0}, {.time = 700, .tag = "transTag"});
  advance(100);
  transitions.cancelTag("transTag");
  // Cancelling leaves the object where it was; it neither jumps to the target nor goes back.
  double stopped = r->y;
  advance(1000);
  EXPECT_EQ(r->y, stopped);

  auto gone = display.newRect(nullptr, 0, 0, 10, 10);
  transitions.to(gone, {.x = 100}, {.time = 100});
  gone->removeSelf();
  advance(200);
  // The test still holds the object, so x can be read after the removal.
  EXPECT_EQ(gone->x, 0);

  auto pop = display.newRect(nullptr, 0, 0, 10, 10);
  pop->xScale = 0.1;
  transitions.to(pop, {.xScale = 1}, {.time = 1000, .easing = easing::outElastic});
  advance(1100);
  EXPECT_EQ(pop->xScale, 1);
}

// What a still window waits for: the next timer that runs, a transition's next step, or nothing at all.
TEST_F(Core, TheNextWakeIsTheNextDueTimerOrTransitionStep) {
  EXPECT_FALSE(timers.nextDue());
  EXPECT_FALSE(transitions.nextStep());
  auto once = timers.performWithDelay(3000, [](int) {});
  auto rep = timers.performWithDelay(500, [](int) {}, 0);
  // The due time is a point on the clock, not a wait; the two agree here only because the clock is
  // still at 0.
  EXPECT_EQ(timers.nextDue(), 500);
  timers.pause(rep);
  // A paused timer does not count, so the later one decides the next wake.
  EXPECT_EQ(timers.nextDue(), 3000);
  timers.resume(rep);
  advance(600);  // the repeating one fired once
  // The next due time follows from the last due time, 500 + 500, and not from the clock at 600, so
  // late steps add no drift.
  EXPECT_EQ(timers.nextDue(), 1000);
  timers.cancel(rep);
  EXPECT_EQ(timers.nextDue(), 3000);
  timers.cancel(once);
  EXPECT_FALSE(timers.nextDue());

  auto r = display.newRect(nullptr, 0, 0, 10, 10);
  const double start = clock.now();
  transitions.to(r, {.x = 100}, {.time = 200, .delay = 1000});
  EXPECT_EQ(transitions.nextStep(), start + 1000);  // nothing moves during the delay
  advance(1100);
  EXPECT_EQ(transitions.nextStep(), clock.now());  // moving: every frame
  advance(200);
  EXPECT_EQ(r->x, 100);
  EXPECT_FALSE(transitions.nextStep());
  transitions.to(r, {.x = 0}, {.time = 200});
  r->removeSelf();
  advance(20);
  EXPECT_FALSE(transitions.nextStep()) << "a transition of a removed object wakes nothing";
}

TEST(Easing, CurvesStartAndEndExactly) {
  for (auto f : {easing::linear, easing::outQuad, easing::inOutQuad, easing::outElastic}) {
    EXPECT_EQ(f(0), 0);
    // Exact values matter because transitions that use these curves must end on their target.
    EXPECT_EQ(f(1), 1);
  }
  double peak = 0;
  for (int i = 1; i < 100; ++i) peak = std::max(peak, easing::outElastic(i / 100.0));
  EXPECT_GT(peak, 1.0);  // it overshoots on the way
}

struct Recorder : Scene {
  // The parameter hides the member of the same name and has been moved from, so the log line has
  // to read this->n.
  Recorder(std::string n, std::vector<std::string>& log) : n(std::move(n)), log(log) { log.push_back(this->n + ":load"); }
  void create(Group&) override { log.push_back(n + ":create"); }
  void show(ScenePhase p) override { log.push_back(n + (p == ScenePhase::Will ? ":show-will" : ":show-did")); }
  void hide(ScenePhase p) override { log.push_back(n + (p == ScenePhase::Will ? ":hide-will" : ":hide-did")); }
  void destroy() override { log.push_back(n + ":destroy"); }
  std::string n;
  // Refers to the rig's call log, which must outlive the scene because destroy() writes to it.
  std::vector<std::string>& log;
};

TEST_F(Core, SceneOrderCrossFadeAndRemoval) {
  for (std::string n : {"a", "b"})
    scenes.define(n, [this, n] { return std::make_unique<Recorder>(n, calls); });
  scenes.gotoScene("a", Effect::None);
  scenes.run();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:load", "a:create", "a:show-will", "a:show-did"}));
  calls.clear();
  scenes.gotoScene("b", Effect::CrossFade);
  scenes.run();
  advance(200);
  EXPECT_EQ(scenes.current(), "b");
  // 200 ms into the fade both scenes have had only their first phase. The second phases come once
  // it is over, the outgoing scene's before the incoming one's.
  EXPECT_EQ(calls, (std::vector<std::string>{"b:load", "b:create", "b:show-will", "a:hide-will"}));
  advance(250);
  EXPECT_EQ(calls, (std::vector<std::string>{"b:load", "b:create", "b:show-will", "a:hide-will", "a:hide-did",
                                             "b:show-did"}));
  calls.clear();
  scenes.removeScene("a");
  // The repeated removal must do nothing: the log shows a single destroy.
  scenes.removeScene("a");
  scenes.run();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:destroy"}));
  calls.clear();
  scenes.gotoScene("a");
  scenes.run();
  EXPECT_EQ(calls.front(), "a:load");  // a revisit loads a new instance
  // The scenes keep their own list of visits, which clearing the rig's call log does not touch.
  EXPECT_EQ(scenes.log(), (std::vector<std::string>{"a", "b", "a"}));
}

// The one question a window asks: the earliest frame anything on the clock needs, a cross-fade included.
TEST_F(Core, TheClockAsksEverythingThatMovesForTheNextFrame) {
  for (std::string n : {"a", "b"})
    scenes.define(n, [this, n] { return std::make_unique<Recorder>(n, calls); });
  scenes.gotoScene("a", Effect::None);
  scenes.run();
  EXPECT_FALSE(clock.nextFrame()) << "a still screen waits for an event";
  scenes.gotoScene("b", Effect::CrossFade);
  EXPECT_EQ(clock.nextFrame(), clock.now()) << "a queued change is applied at the next frame";
  scenes.run();
  timers.performWithDelay(5000, [](int) {});
  for (int frame = 0; frame < 20; ++frame) {
    advance(1000.0 / 60);
    if (!scenes.changing()) break;
    EXPECT_EQ(clock.nextFrame(), clock.now()) << "a cross-fade steps every frame";
  }
  advance(Scenes::kCrossFadeMs);
  EXPECT_FALSE(scenes.changing());
  EXPECT_EQ(clock.nextFrame(), 5000) << "then only the timer";
  {
    struct Spinner : Moving {
      using Moving::Moving;
      std::optional<double> nextFrame() const override { return 42; }
    } spinner(clock);
    EXPECT_EQ(clock.nextFrame(), 42) << "a new kind of motion is asked by being made on the clock";
  }
  EXPECT_EQ(clock.nextFrame(), 5000);
}

}  // namespace
