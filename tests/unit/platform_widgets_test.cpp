// Buttons and the scroll view through real touch dispatch: taps, press looks, hand-over, ends, clipping.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/display.hpp"
#include "platform/timer.hpp"
#include "platform/touch.hpp"
#include "platform/widgets.hpp"
#include "fixed_metrics.hpp"

namespace {

using namespace plat;

using test::FixedMetrics;

// Plays finger paths against a scrolling list of buttons and checks who got the touch, how the
// button looked and how far the content moved. Buttons and a global listener write to one log, so
// its order shows which handler consumed a phase: a "global:" entry means nobody before it did. A
// touch starts on a button or the view, may pass from button to view when it turns into a drag,
// and may leave the view coasting on timers. The colours here are the ones the look checks compare
// with.
constexpr Color kGrey{0.5, 0.5, 0.5, 0.85}, kGreyPressed{0.5, 0.5, 0.5, 0.5};
constexpr Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1};

// A list like the category chooser's: a 640 x 700 view centred at (320, 580), so its window spans
// y 230 to 930; six 533 x 140 buttons at content y 180, 380, ... (screen y 410, 610, ... at rest).
// The content is 1250 high, so it can move up by 550 at most.
struct Rig {
  FixedMetrics metrics;
  Display display{metrics};
  Touch touch{display};
  Clock clock;
  Timers timers{clock};
  std::vector<std::string> log;
  std::shared_ptr<ScrollView> view;
  std::vector<std::shared_ptr<Button>> buttons;

  Rig() {
    // Must come before the buttons: chooser() copies this pointer into handOverTo, which would
    // otherwise be null and leave the buttons with no view to hand a drag to.
    view = newScrollView(display, touch, clock, timers, nullptr, {.x = 320, .y = 580, .width = 640, .height = 700});
    for (int n = 1; n <= 6; ++n) buttons.push_back(newButton(display, touch, &view->content(), chooser(n)));
    touch.addGlobalListener([this](const TouchEvent& e) {
      // Moves are left out to keep the expected logs short. Returning false makes this a pure
      // observer.
      if (e.phase != Phase::Moved) log.push_back(std::string("global:") + phaseName(e.phase));
      return false;
    });
  }
  ButtonOptions chooser(int n) {
    // Button n is centred at content y 180 + 200 * (n - 1). The sixth sits at 1180 and ends at
    // 1250, which gives the content its height.
    return {.label = std::to_string(n), .id = std::to_string(n), .shape = ButtonShape::RoundedRect,
            .cornerRadius = 8, .width = 640 / 1.2, .height = 140, .x = 320, .y = 180 + 200.0 * (n - 1),
            .fillDefault = kGrey, .fillOver = kGreyPressed, .strokeDefault = kBlack, .strokeOver = kBlack,
            .strokeWidth = 2, .font = kSystemFontBold, .fontSize = 37, .labelDefault = kWhite,
            .labelOver = kWhite, .labelYOffset = -3, .fields = {{"cango", "goyes"}},
            .onPress = [this](const TouchEvent&, Button& b) { log.push_back("press:" + b.id()); return true; },
            .onRelease = [this](const TouchEvent&, Button& b) { log.push_back("release:" + b.id()); return true; },
            .handOverTo = view};
  }
  // Began at the first point, moved through the others, ended at the last unless the finger stays
  // down; `frameMs` apart.
  void path(const std::vector<std::pair<double, double>>& pts, double frameMs = 0, bool lift = true) {
    for (size_t i = 0; i < pts.size(); ++i) {
      // With frameMs 0 neither the clock nor the timers move, so the whole path happens at one
      // instant.
      if (i > 0) advance(frameMs);
      // The first point is Began even when it is also the last, so a path needs two points to
      // lift. That is why tap() passes the same point twice.
      Phase p = i == 0 ? Phase::Began : lift && i + 1 == pts.size() ? Phase::Ended : Phase::Moved;
      touch.dispatch(p, pts[i].first, pts[i].second);
    }
  }
  void tap(double x, double y) { path({{x, y}, {x, y}}); }
  void advance(double ms) {
    double end = clock.now() + ms;
    while (clock.now() < end) {
      // The last step is cut short to land exactly on the end: 20 ms runs as 16.67 and then 3.33.
      clock.set(std::min(end, clock.now() + 1000.0 / 60));
      timers.run();
    }
  }
};

// Without an onPress handler the press is not consumed and reaches the global listener, while the
// lift is consumed by onRelease. The onEvent observer sees both phases and, by returning false,
// does not stop the release.
TEST(Button, TapReleasesOnceWithItsIdAndConsumes) {
  Rig r;
  std::vector<std::string> phases;
  auto b = newButton(r.display, r.touch, nullptr,
                     {.label = "ΚΛΕΙΣΙΜΟ", .id = "close", .width = 620, .height = 60, .x = 320, .y = 864,
                      .onRelease = [&](const TouchEvent&, Button& btn) { r.log.push_back("release:" + btn.id()); return true; },
                      .onEvent = [&](const TouchEvent& e, Button&) { phases.push_back(phaseName(e.phase)); return false; }});
  r.tap(320, 864);
  EXPECT_EQ(r.log, (std::vector<std::string>{"global:began", "release:close"}));  // began was not consumed
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "ended"}));
  EXPECT_EQ(b->label(), "ΚΛΕΙΣΙΜΟ");
}

TEST(Button, WhatATouchDoesInTheList) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> path;
    std::vector<std::string> log;
    double offset;
  };
  // Button 2 spans screen x 53 to 587 and y 540 to 680. Only vertical travel hands the touch over:
  // moving 280 sideways keeps it with the button, 10 down is still a tap, 11 up starts a drag. The
  // offset counts from where the finger went down, so 610 to 510 gives -100, not -89. Going from
  // 870 to 240 would give -630 and is held at -550.
  const std::vector<Case> cases = {
      {"a tap on button 2 chooses it", {{320, 610}, {320, 610}}, {"press:2", "release:2"}, 0},
      {"ending beside the button chooses nothing", {{320, 610}, {600, 612}, {620, 612}}, {"press:2", "global:ended"}, 0},
      {"straying exactly 10 is still a tap", {{320, 610}, {330, 620}, {325, 620}}, {"press:2", "release:2"}, 0},
      {"a drag of more than 10 scrolls and chooses nothing", {{320, 610}, {320, 599}, {320, 510}}, {"press:2"}, -100},
      {"the content stops at its top", {{320, 610}, {320, 700}, {320, 900}}, {"press:2"}, 0},
      {"the content stops at its bottom", {{320, 870}, {320, 600}, {320, 240}}, {"press:3"}, -550},
      {"empty space of the view scrolls too", {{620, 800}, {620, 780}, {620, 750}}, {}, -50},
      {"outside the view the list is not touched", {{320, 200}, {320, 100}, {320, 50}},
       {"global:began", "global:ended"}, 0},
  };
  for (const auto& c : cases) {
    Rig r;
    r.path(c.path);
    EXPECT_EQ(r.log, c.log) << c.what;
    EXPECT_EQ(r.view->contentOffsetY(), c.offset) << c.what;
  }
}

TEST(Button, ShowsThePressedLookOnlyWhileHeldOnIt) {
  Rig r;
  auto& b = *r.buttons[1];
  auto looks = [&](const Color& fill, const Color& label) {
    EXPECT_EQ(b.shape().fill, fill);
    EXPECT_EQ(b.shape().stroke, kBlack);
    EXPECT_EQ(b.labelText().fill, label);
  };
  looks(kGrey, kWhite);
  r.touch.dispatch(Phase::Began, 320, 610);
  EXPECT_TRUE(b.pressed());
  looks(kGreyPressed, kWhite);
  r.touch.dispatch(Phase::Moved, 620, 612);  // off the button, sideways
  looks(kGrey, kWhite);
  // Back on the button, the same touch restores the pressed look, because the button kept the
  // touch while the finger was away.
  r.touch.dispatch(Phase::Moved, 330, 612);
  looks(kGreyPressed, kWhite);
  // The finger is now 30 above its start at 610, more than the 10 allowed for a tap.
  r.touch.dispatch(Phase::Moved, 330, 580);  // handed over to the view
  EXPECT_FALSE(b.pressed());
  looks(kGrey, kWhite);
  EXPECT_EQ(r.touch.focus(), r.view.get());
  r.touch.dispatch(Phase::Moved, 330, 560);
  EXPECT_EQ(r.view->contentOffsetY(), -50);
  EXPECT_TRUE(r.view->dragging());
  r.touch.dispatch(Phase::Ended, 330, 560);
  EXPECT_FALSE(r.view->dragging());
  // No release, since the press ended at the hand-over, and no global entry, since the view
  // consumed the lift.
  EXPECT_EQ(r.log, (std::vector<std::string>{"press:2"}));
}

TEST(Button, AHandlerThatGivesTheTouchAwayEndsThePress) {
  Rig r;
  ButtonOptions o = r.chooser(7);
  // Turns off the button's own hand-over, so the view can get the touch only through the handler
  // below.
  o.handOverTo.reset();
  o.y = 100;  // below the six, at screen y 330 in the window
  o.x = 600;
  o.width = 60;
  o.onEvent = [&r](const TouchEvent& e, Button&) {
    // The view takes the touch in the middle of the button's own event, and the button must notice
    // this and drop its pressed look.
    if (e.phase == Phase::Moved) r.view->takeFocus(e);
    return true;
  };
  auto b = newButton(r.display, r.touch, &r.view->content(), o);
  r.path({{600, 330}, {600, 320}, {600, 300}});
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(b->shape().fill, kGrey);
  EXPECT_EQ(r.log, (std::vector<std::string>{"press:7"}));
  // Measured from the press at 330, not from 320 where the view took over.
  EXPECT_EQ(r.view->contentOffsetY(), -30);
}

TEST(Button, DefaultAndCustomLook) {
  Rig r;
  auto plain = newButton(r.display, r.touch, nullptr,
                         {.label = "Μάθετε περισσότερα", .width = 240, .height = 40, .x = 320, .y = 640,
                          .fontSize = 22, .labelDefault = kRed, .labelOver = kRed});
  EXPECT_EQ(plain->shape().kind, Kind::Rect);
  EXPECT_EQ(plain->shape().fill, kButtonFill);
  EXPECT_EQ(plain->labelText().fill, kRed);
  auto& chooser = *r.buttons[0];
  EXPECT_EQ(chooser.shape().kind, Kind::RoundedRect);
  EXPECT_EQ(chooser.shape().cornerRadius, 8);
  // The label's position is relative to the button's group, so it holds the bare offset and not a
  // screen coordinate.
  EXPECT_EQ(chooser.labelText().y, -3);
  EXPECT_EQ(chooser.field("cango"), "goyes");
  EXPECT_EQ(chooser.field("missing"), "");
}

TEST(Button, HiddenTakesNoTouchAndMovesAsOne) {
  Rig r;
  auto& b = *r.buttons[0];
  b.isVisible = false;
  r.tap(320, 410);
  EXPECT_EQ(r.log, (std::vector<std::string>{}));  // the view under it took the tap instead
  b.isVisible = true;
  b.x = -200;  // shape and label go with the group: it now spans x -466 to 66
  r.tap(320, 410);
  EXPECT_EQ(r.log, (std::vector<std::string>{}));
  r.tap(30, 410);
  EXPECT_EQ(r.log, (std::vector<std::string>{"press:1", "release:1"}));
}

TEST(Button, AReleaseMayRemoveItsScreen) {
  Rig r;
  auto screen = r.display.newGroup();
  newButton(r.display, r.touch, screen.get(),
            {.id = "go", .x = 320, .y = 500, .onRelease = [&](const TouchEvent&, Button&) {
               r.log.push_back("released");
               // Removes the button while its own handler is running, and the next line drops the
               // test's last handle to the group. Dispatch must therefore keep the button alive
               // until the handler returns.
               screen->removeSelf();
               screen.reset();
               return true;
             }});
  r.tap(320, 500);
  EXPECT_EQ(r.display.stage().numChildren(), 1u);  // only the list is left
  EXPECT_EQ(r.log, (std::vector<std::string>{"global:began", "released"}));
  // Screen y 500 is content y 270, in the gap between button 1, which ends at 250, and button 2,
  // which starts at 310. The view consumes the tap, so the log does not grow.
  r.tap(320, 500);  // empty space of the list now
  EXPECT_EQ(r.log, (std::vector<std::string>{"global:began", "released"}));
}

TEST(ScrollView, ContentScrolledOutOfTheWindowTakesNoTouch) {
  Rig r;
  r.view->scrollToY(-200);  // button 1 now spans screen y 140 to 280, the window begins at 230
  // Lies on button 1 but above the window, so neither the button nor the view may take it.
  r.tap(320, 200);
  EXPECT_EQ(r.log, (std::vector<std::string>{"global:began", "global:ended"}));
  r.log.clear();
  r.tap(320, 260);
  EXPECT_EQ(r.log, (std::vector<std::string>{"press:1", "release:1"}));
  EXPECT_EQ(r.view->height(), 700);  // the window, not the content
  EXPECT_EQ(r.view->contentHeight(), 1250);
}

TEST(ScrollView, ScrollToKeepsBetweenTheEnds) {
  const std::vector<std::pair<double, double>> cases = {{-100, -100}, {50, 0}, {-1000, -550}};
  for (auto [to, expected] : cases) {
    Rig r;
    r.view->scrollToY(to);
    EXPECT_EQ(r.view->contentOffsetY(), expected) << to;
    // The top edge of button 1 is at content y 180 - 70 = 110, and the window starts at 230. For
    // -1000 the offset stops at -550, which puts the edge at -210.
    EXPECT_EQ(r.buttons[0]->contentBounds().yMin, 230 + 110 + expected) << to;
  }
}

// The finger keeps to x 620, right of the buttons, so the view has the touch from the start. The
// drag alone moves the content by five steps, for example -50 at 10 a frame; whatever goes beyond
// that is coasting.
TEST(ScrollView, CoastsAfterAFlickAndStops) {
  struct Case {
    const char* what;
    double step;   // finger movement per frame
    double pause;  // ms the finger rests before lifting
    double min, max;
  };
  const std::vector<Case> cases = {
      {"a flick coasts on past the drag", -10, 0, -250, -150},
      {"a hard flick stops at the bottom", -100, 0, -550, -550},
      {"a finger that rests first does not coast", -10, 200, -50, -50},
  };
  for (const auto& c : cases) {
    Rig r;
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= 5; ++i) pts.emplace_back(620, 800 + c.step * i);
    // Leaves out the last point and does not lift, so the rest can be placed between the final
    // move and the lift.
    r.path({pts.begin(), pts.end() - 1}, 1000.0 / 60, false);
    r.advance(c.pause);
    r.touch.dispatch(Phase::Ended, pts.back().first, pts.back().second);
    r.advance(3000);
    double settled = r.view->contentOffsetY();
    EXPECT_GE(settled, c.min) << c.what;
    EXPECT_LE(settled, c.max) << c.what;
    r.advance(1000);
    EXPECT_EQ(r.view->contentOffsetY(), settled) << c.what;
    // The coasting timer must end with the motion and not keep firing on a still list.
    EXPECT_EQ(r.timers.pending(), 0u) << c.what;
  }
}

TEST(ScrollView, ATouchStopsTheCoasting) {
  Rig r;
  r.path({{620, 800}, {620, 780}, {620, 760}}, 1000.0 / 60);
  r.advance(50);
  double caught = r.view->contentOffsetY();
  EXPECT_LT(caught, -40);  // coasting on past the drag
  // The finger goes down and stays there without moving, so the press alone has to stop the
  // motion.
  r.touch.dispatch(Phase::Began, 620, 700);
  r.advance(500);
  EXPECT_EQ(r.view->contentOffsetY(), caught);
}

// The clip is in the group's own coordinates: at x 100 it covers screen x 50 to 150, while the
// rectangle reaches from -50 to 250. So 160 is on the rectangle but clipped away. At scale 2 the
// clip covers 0 to 200 and 190 hits. The points at y 100 lie above the list, which therefore adds
// nothing to the counts.
TEST(Touch, AClippedGroupHidesItsChildrenFromTouchOutsideTheClip) {
  Rig r;
  auto g = r.display.newGroup();
  g->x = 100;
  g->y = 100;
  g->clip = Bounds{-50, -50, 50, 50};
  auto wide = r.display.newRect(g.get(), 0, 0, 300, 20);
  wide->setTouchListener([](const TouchEvent&) { return true; });
  EXPECT_EQ(r.touch.hitTest(140, 100).size(), 1u);
  EXPECT_EQ(r.touch.hitTest(160, 100).size(), 0u);
  g->xScale = 2;  // the clip scales with its group
  EXPECT_EQ(r.touch.hitTest(190, 100).size(), 1u);
}

}  // namespace
