// The settings box over the board: back to the level, or leave it for the category chooser.
#pragma once

#include "overlays/box.hpp"

namespace zelvora::overlays {

// Loading the module is making one; unloading it drops it with whatever box it has open.
class ModuleSettings : BoxModule {
 public:
  ModuleSettings(plat::Platform& p, Shared& shared) : BoxModule(p, shared) {}
  void setbox();
};

}  // namespace zelvora::overlays
