// Touch dispatch: one finger; objects under the point topmost first, then every global listener.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/display.hpp"

namespace plat {

class Touch {
 public:
  using ListenerId = std::uint64_t;

  explicit Touch(Display& display) : display_(display) {}

  // A listener for every touch that no object consumed, called in the order added.
  ListenerId addGlobalListener(TouchListener l);
  void removeGlobalListener(ListenerId id);

  // A widget may take the rest of a touch: later phases go to it alone until the touch ends.
  void setFocus(DisplayObject* obj);
  DisplayObject* focus() const { return focus_.lock().get(); }

  // Delivers one touch event (content coordinates) by the rules above.
  void dispatch(Phase phase, double x, double y);

  // Topmost first: every shown object with a listener whose bounds hold the point, outside no clip.
  std::vector<ObjectPtr> hitTest(double x, double y) const;

 private:
  struct Global { ListenerId id; TouchListener fn; bool live = true; };
  Display& display_;
  std::vector<Global> globals_;
  ListenerId nextId_ = 1;
  std::weak_ptr<DisplayObject> focus_;
  double xStart_ = 0, yStart_ = 0;
};

}  // namespace plat
