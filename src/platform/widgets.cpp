// Push buttons and the vertical scroll view: press looks, touch focus, hand-over, scrolling and coasting.
#include "platform/widgets.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {
constexpr double kFrameMs = 1000.0 / 60;
constexpr double kSpeedWindowMs = 100;       // the finger's speed at release is taken over its last 100 ms
constexpr double kCoastDecayPerMs = 0.996;   // share of its speed the content keeps each ms while coasting
constexpr double kStopSpeed = 0.02;          // content units per ms: slower than this, the content stands

Group& parentOr(Display& display, Group* parent) { return parent ? *parent : display.stage(); }
}  // namespace

std::string Button::field(const std::string& key) const {
  auto it = opts_.fields.find(key);
  return it == opts_.fields.end() ? std::string{} : it->second;
}

bool Button::inside(double px, double py) const { return shape_->contentBounds().contains(px, py); }

void Button::showLook(bool over) {
  shape_->fill = over ? opts_.fillOver : opts_.fillDefault;
  shape_->stroke = over ? opts_.strokeOver : opts_.strokeDefault;
  label_->fill = over ? opts_.labelOver : opts_.labelDefault;
}

void Button::endPress() {
  pressed_ = false;
  showLook(false);
}

bool Button::handle(const TouchEvent& e) {
  if (e.phase != Phase::Began && !pressed_) return false;  // the rest of a touch that began elsewhere
  bool consumed = false;
  auto call = [&](const ButtonHandler& h) {
    if (h) consumed = h(e, *this) || consumed;
  };
  switch (e.phase) {
    case Phase::Began:
      if (touch_.focus() && touch_.focus() != shape_.get()) return false;  // a widget above took this touch
      pressed_ = true;
      showLook(true);
      touch_.setFocus(shape_.get());
      call(opts_.onPress);
      break;
    case Phase::Moved:
      if (auto view = opts_.handOverTo.lock(); view && std::abs(e.y - e.yStart) > opts_.handOverDistance) {
        view->takeFocus(e);
        endPress();
        return true;
      }
      showLook(inside(e.x, e.y));
      break;
    case Phase::Ended: {
      bool in = inside(e.x, e.y);
      endPress();
      if (in) call(opts_.onRelease);
      break;
    }
    case Phase::Cancelled:
      endPress();
      break;
  }
  call(opts_.onEvent);
  // A handler that gave the touch away ends the press without a choice.
  if (pressed_ && touch_.focus() != shape_.get()) endPress();
  return consumed;
}

std::shared_ptr<Button> newButton(Display& display, Touch& touch, Group* parent, ButtonOptions options) {
  std::shared_ptr<Button> b(new Button(touch, std::move(options)));
  const ButtonOptions& o = b->opts_;
  b->x = o.x;
  b->y = o.y;
  double radius = o.shape == ButtonShape::RoundedRect ? o.cornerRadius : 0;
  b->shape_ = display.newRoundedRect(b.get(), 0, 0, o.width, o.height, radius);
  b->shape_->strokeWidth = o.strokeWidth;
  b->label_ = display.newText(
      b.get(), {.text = o.label, .y = o.labelYOffset, .font = o.font, .fontSize = o.fontSize, .align = o.labelAlign});
  b->showLook(false);
  // Weak: the shape belongs to the button and must not keep it alive.
  std::weak_ptr<DisplayObject> weak = b;
  b->shape_->setTouchListener([weak](const TouchEvent& e) {
    auto self = std::static_pointer_cast<Button>(weak.lock());  // held through handlers that remove it
    return self && !self->removed() && self->handle(e);
  });
  parentOr(display, parent).insert(b);
  return b;
}

Bounds ScrollView::localBox() const { return {-opts_.width / 2, -opts_.height / 2, opts_.width / 2, opts_.height / 2}; }

double ScrollView::contentHeight() const { return std::max(0.0, content_->localBox().yMax); }

double ScrollView::lowestOffset() const { return std::min(0.0, opts_.height - contentHeight()); }

void ScrollView::setOffset(double offset) {
  offset_ = std::clamp(offset, lowestOffset(), 0.0);
  content_->y = -opts_.height / 2 + offset_;
}

void ScrollView::scrollToY(double offset) {
  stopCoasting();
  setOffset(offset);
}

void ScrollView::takeFocus(const TouchEvent& e) {
  stopCoasting();
  touch_.setFocus(this);
  dragging_ = true;
  samples_.clear();
  // From where the touch began, so that the content moves by the whole drag.
  lastY_ = e.yStart;
  follow(e.y);
}

void ScrollView::follow(double fingerY) {
  setOffset(offset_ + (fingerY - lastY_));
  lastY_ = fingerY;
  double now = clock_.now();
  samples_.emplace_back(now, fingerY);
  std::erase_if(samples_, [now](const auto& s) { return s.first < now - kSpeedWindowMs; });
}

double ScrollView::releaseSpeed() const {
  if (samples_.size() < 2) return 0;
  auto [t0, y0] = samples_.front();
  auto [t1, y1] = samples_.back();
  return t1 > t0 ? (y1 - y0) / (t1 - t0) : 0;
}

bool ScrollView::handle(const TouchEvent& e) {
  switch (e.phase) {
    case Phase::Began:
      if (touch_.focus() && touch_.focus() != this) return false;  // a button in the content has it
      takeFocus(e);
      return true;
    case Phase::Moved:
      if (!dragging_) return false;
      follow(e.y);
      return true;
    case Phase::Ended:
    case Phase::Cancelled:
      if (!dragging_) return false;
      follow(e.y);
      dragging_ = false;
      coast(e.phase == Phase::Ended ? releaseSpeed() : 0);
      return true;
  }
  return false;
}

void ScrollView::coast(double speed) {
  stopCoasting();
  if (std::abs(speed) < kStopSpeed) return;
  speed_ = speed;
  lastStep_ = clock_.now();
  // The guard dies with the view, and the timer with it.
  coastTimer_ = timers_.performWithDelay(kFrameMs, [this](int) { coastStep(); }, 0, guard_);
}

void ScrollView::coastStep() {
  double now = clock_.now();
  double decay = std::pow(kCoastDecayPerMs, now - lastStep_);
  lastStep_ = now;
  // The exact distance of an exponentially slowing motion, so that the path does not depend on frame times.
  double target = offset_ + speed_ * (1 - decay) / -std::log(kCoastDecayPerMs);
  speed_ *= decay;
  setOffset(target);
  if (removed() || offset_ != target || std::abs(speed_) < kStopSpeed) stopCoasting();
}

void ScrollView::stopCoasting() {
  if (coastTimer_) timers_.cancel(coastTimer_);
  coastTimer_ = 0;
  speed_ = 0;
}

std::shared_ptr<ScrollView> newScrollView(Display& display, Touch& touch, Clock& clock, Timers& timers,
                                          Group* parent, ScrollViewOptions options) {
  std::shared_ptr<ScrollView> v(new ScrollView(touch, clock, timers, options));
  const double w = options.width, h = options.height;
  v->x = options.x;
  v->y = options.y;
  v->clip = Bounds{-w / 2, -h / 2, w / 2, h / 2};
  auto background = display.newRect(v.get(), 0, 0, w, h);
  background->fill = options.background;
  v->content_ = display.newGroup(v.get());
  v->content_->x = -w / 2;
  v->setOffset(0);
  ScrollView* self = v.get();  // the listener lives and dies with the view
  v->setTouchListener([self](const TouchEvent& e) { return self->handle(e); });
  parentOr(display, parent).insert(v);
  return v;
}

}  // namespace plat
