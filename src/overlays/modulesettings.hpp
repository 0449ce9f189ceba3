// The settings box over the board: back to the level, or leave it for the category chooser.
#pragma once

#include "overlays/box.hpp"
#include "platform/platform.hpp"
#include "startup/shared.hpp"

namespace zelvora::overlays {

// Loading the module is making one; unloading it drops it with whatever box it has open.
class ModuleSettings {
 public:
  ModuleSettings(plat::Platform& p, Shared& shared) : p_(p), shared_(shared), box_(p) {}

  void setbox();

 private:
  void click();

  plat::Platform& p_;
  Shared& shared_;
  Box box_;
  plat::SoundPtr click_;
};

}  // namespace zelvora::overlays
