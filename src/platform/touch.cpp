// Touch dispatch: objects under the finger topmost first until one consumes, then the global listeners.
#include "platform/touch.hpp"

#include <functional>

namespace plat {

Touch::ListenerId Touch::addGlobalListener(TouchListener l) {
  ListenerId id = nextId_++;
  globals_.push_back({id, std::move(l)});
  return id;
}

void Touch::removeGlobalListener(ListenerId id) {
  // Marked, not erased: a listener may remove itself or another while the list is being walked.
  for (auto& g : globals_)
    if (g.id == id) g.live = false;
}

void Touch::setFocus(DisplayObject* obj) {
  focus_ = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>{};
}

std::vector<ObjectPtr> Touch::hitTest(double x, double y) const {
  std::vector<ObjectPtr> hits;
  std::function<bool(const ObjectPtr&)> visit = [&](const ObjectPtr& o) -> bool {
    if (o->removed() || !o->isVisible || o->alpha <= 0) return false;
    bool inside = false;
    if (o->kind == Kind::Group) {
      auto& g = static_cast<const Group&>(*o);
      if (g.clip && !g.clipBounds().contains(x, y)) return false;  // what is clipped away takes no touch
      auto& kids = g.children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) inside = visit(*it) || inside;
    } else {
      inside = o->contentBounds().contains(x, y);
    }
    if (inside && o->hasTouchListener()) hits.push_back(o);
    return inside;
  };
  auto& kids = display_.stage().children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) visit(*it);
  return hits;
}

void Touch::dispatch(Phase phase, double x, double y) {
  if (phase == Phase::Began) {
    xStart_ = x;
    yStart_ = y;
  }
  TouchEvent ev{phase, x, y, xStart_, yStart_, nullptr};
  bool consumed = false;

  if (auto f = focus_.lock(); f && !f->removed() && f->hasTouchListener()) {
    ev.target = f.get();
    TouchListener l = f->touchListener();  // a copy: the handler may replace or drop it
    consumed = l(ev);
  } else {
    for (auto& o : hitTest(x, y)) {
      // An earlier listener may have removed or hidden this one.
      if (o->removed() || !o->hasTouchListener() || !o->effectivelyShown()) continue;
      ev.target = o.get();
      TouchListener l = o->touchListener();
      if (l(ev)) {
        consumed = true;
        break;
      }
    }
  }
  if (phase == Phase::Ended || phase == Phase::Cancelled) focus_.reset();
  if (consumed) return;

  ev.target = nullptr;
  size_t n = globals_.size();  // listeners added during dispatch wait for the next event
  for (size_t i = 0; i < n; ++i) {
    if (!globals_[i].live) continue;
    TouchListener l = globals_[i].fn;
    l(ev);
  }
  std::erase_if(globals_, [](const Global& g) { return !g.live; });
}

}  // namespace plat
