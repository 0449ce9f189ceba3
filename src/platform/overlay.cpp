// The full-screen layer over the stage.
#include "platform/overlay.hpp"

namespace plat {

void Overlay::open(const std::string& name, Color backdrop, const Builder& build) {
  close();
  // A widget that holds the touch in progress would otherwise go on getting it under the layer.
  touch_.setFocus(nullptr);
  layer_ = display_.newGroup();
  layer_->name = name;
  // The backdrop covers the whole screen, letterbox bars included, and takes every touch.
  const double w = display_.actualContentWidth, h = display_.actualContentHeight;
  auto back =
      display_.newRect(layer_.get(), display_.screenOriginX + w / 2, display_.screenOriginY + h / 2, w, h);
  back->fill = {backdrop.r, backdrop.g, backdrop.b, 1};
  back->alpha = backdrop.a;
  back->name = name + ".backdrop";
  back->setTouchListener([](const TouchEvent&) { return true; });
  if (build) build(display_, *layer_);
}

void Overlay::close() {
  if (layer_) layer_->removeSelf();
  layer_.reset();
}

void Overlay::raise() {
  if (!layer_) return;
  const auto& top = display_.stage().children();
  if (top.empty() || top.back() != layer_) display_.stage().insert(layer_);  // moves it to the top
}

}  // namespace plat
