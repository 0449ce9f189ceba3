// The extra-words box over the board: how many extra words count toward the next reward.
#pragma once

#include "overlays/box.hpp"
#include "platform/platform.hpp"
#include "startup/shared.hpp"

namespace zelvora::overlays {

class ModuleExtra {
 public:
  ModuleExtra(plat::Platform& p, Shared& shared) : p_(p), shared_(shared), box_(p) {}

  void extrabox();

 private:
  plat::Platform& p_;
  Shared& shared_;
  Box box_;
  plat::SoundPtr click_;
};

}  // namespace zelvora::overlays
