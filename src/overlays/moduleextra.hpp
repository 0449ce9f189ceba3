// The extra-words box over the board: the rule of the extra-word reward and how many extra words count toward it.
#pragma once

#include <memory>

#include "overlays/box.hpp"

namespace zelvora::overlays {

// Loading the module is making one; it keeps nothing from one opening to the next but its click.
class ModuleExtra : BoxModule {
 public:
  explicit ModuleExtra(App& app) : BoxModule(app) {}
  void extrabox();

 private:
  void removesetbox(const plat::TouchEvent& e);

  std::shared_ptr<plat::Rect> backPlate_;
};

}  // namespace zelvora::overlays
