// A layer over everything on the stage that swallows every touch: the alert and the stand-in services' cards.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display.hpp"
#include "platform/touch.hpp"

namespace plat {

class Overlay {
 public:
  // Fills the layer, above its full-screen backdrop.
  using Builder = std::function<void(Display&, Group& layer)>;

  Overlay(Display& display, Touch& touch) : display_(display), touch_(touch) {}
  ~Overlay() { close(); }
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // Shows the layer on top of the stage, replacing one that is open. `name` names the layer's group.
  void open(const std::string& name, Color backdrop, const Builder& build);
  void close();
  bool isOpen() const { return layer_ != nullptr; }
  // Puts the layer back on top when something was added to the stage above it (a scene entered meanwhile).
  void raise();
  Group* layer() const { return layer_.get(); }

 private:
  Display& display_;
  Touch& touch_;
  std::shared_ptr<Group> layer_;
};

}  // namespace plat
