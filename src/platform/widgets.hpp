// Widgets of our 2D layer: push buttons and a vertical scroll view that a button can hand its touch to.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.hpp"
#include "platform/timer.hpp"
#include "platform/touch.hpp"

namespace plat {

class Button;
class ScrollView;

// Returns true when the event is consumed.
using ButtonHandler = std::function<bool(const TouchEvent&, Button&)>;

enum class ButtonShape { Rect, RoundedRect };

// The look of a button whose options name no colour.
inline constexpr Color kButtonFill{0.85, 0.85, 0.85, 1}, kButtonFillOver{0.65, 0.65, 0.65, 1};
inline constexpr Color kButtonLabel{0, 0, 0, 1}, kButtonLabelOver{0.3, 0.3, 0.3, 1};

struct ButtonOptions {
  std::string label;
  std::string id;
  ButtonShape shape = ButtonShape::Rect;
  double cornerRadius = 0;  // RoundedRect only
  double width = 160, height = 50;
  double x = 0, y = 0;  // centre, in the parent's units
  // "Default" is the look at rest, "over" the look while pressed. Buttons are drawn flat.
  Color fillDefault = kButtonFill, fillOver = kButtonFillOver;
  Color strokeDefault{0, 0, 0, 1}, strokeOver{0, 0, 0, 1};
  double strokeWidth = 0;
  std::string font = kSystemFont;
  double fontSize = 20;
  Color labelDefault = kButtonLabel, labelOver = kButtonLabelOver;
  Align labelAlign = Align::Center;  // of the lines of a label with several ("\n")
  double labelYOffset = 0;           // from the centre; negative is up
  std::map<std::string, std::string> fields;  // the screen's own values, read back with field()
  ButtonHandler onPress;    // the touch began on the button
  ButtonHandler onRelease;  // the touch ended on the button
  ButtonHandler onEvent;    // every phase of the button's own touch, after onPress / onRelease
  // When set, a finger that strays more than handOverDistance vertically from where the touch
  // began hands the touch to this view: the press ends without a release and the view scrolls.
  std::weak_ptr<ScrollView> handOverTo;
  double handOverDistance = 10;
};

// A group of its shape and its label, so that it stacks, hides and moves as one. The shape takes
// the touches; the label lies over it and takes none.
class Button : public Group {
 public:
  const std::string& id() const { return opts_.id; }
  const std::string& label() const { return label_->text; }
  // A custom field, or "" when the button has none of that name.
  std::string field(const std::string& key) const;
  bool pressed() const { return pressed_; }
  Rect& shape() { return *shape_; }
  Text& labelText() { return *label_; }

 private:
  friend std::shared_ptr<Button> newButton(Display&, Touch&, Group*, ButtonOptions);
  Button(Touch& touch, ButtonOptions options) : touch_(touch), opts_(std::move(options)) {}
  bool handle(const TouchEvent& e);
  bool inside(double x, double y) const;
  void showLook(bool over);
  void endPress();

  Touch& touch_;
  ButtonOptions opts_;
  std::shared_ptr<Rect> shape_;
  std::shared_ptr<Text> label_;
  bool pressed_ = false;
};

std::shared_ptr<Button> newButton(Display& display, Touch& touch, Group* parent, ButtonOptions options);

struct ScrollViewOptions {
  double x = 0, y = 0;  // centre
  double width = 0, height = 0;
  Color background{0, 0, 0, 0};  // transparent: it still takes the touches that begin on empty space
};

// A window of width x height onto a content group that scrolls vertically only. Positions in the
// content are measured from its top left corner; what lies outside the window is neither drawn
// nor touched. The content stops at its top and bottom and coasts a little after a flick.
class ScrollView : public Group {
 public:
  Group& content() { return *content_; }
  // 0 with the content's top at the window's top; negative as the content moves up.
  double contentOffsetY() const { return offset_; }
  // Moves the content to an offset (kept between the ends) and stops any coasting.
  void scrollToY(double offset);
  // The content's extent below its top edge.
  double contentHeight() const;
  // Takes the rest of the touch from whoever has it (a button in the content): the view follows
  // the finger from where the touch began.
  void takeFocus(const TouchEvent& e);
  bool dragging() const { return dragging_; }
  // The window, not the content, is the view's extent.
  Bounds localBox() const override;

 private:
  friend std::shared_ptr<ScrollView> newScrollView(Display&, Touch&, Clock&, Timers&, Group*,
                                                   ScrollViewOptions);
  ScrollView(Touch& touch, Clock& clock, Timers& timers, ScrollViewOptions options)
      : touch_(touch), clock_(clock), timers_(timers), opts_(options) {}
  bool handle(const TouchEvent& e);
  void setOffset(double offset);  // kept between the ends
  double lowestOffset() const;
  void follow(double y);
  double releaseSpeed() const;
  void coast(double speed);
  void coastStep();
  void stopCoasting();

  Touch& touch_;
  Clock& clock_;
  Timers& timers_;
  ScrollViewOptions opts_;
  std::shared_ptr<Group> content_;
  double offset_ = 0;
  bool dragging_ = false;
  double lastY_ = 0;
  std::vector<std::pair<double, double>> samples_;  // (ms, y) of the finger's recent positions
  Timers::Id coastTimer_ = 0;
  double speed_ = 0;  // content units per ms while coasting
  double lastStep_ = 0;
  Guard guard_ = makeGuard();
};

std::shared_ptr<ScrollView> newScrollView(Display& display, Touch& touch, Clock& clock, Timers& timers,
                                          Group* parent, ScrollViewOptions options);

}  // namespace plat
