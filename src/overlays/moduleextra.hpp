// The extra-words box over the board: how many extra words count toward the next reward.
#pragma once

#include "overlays/box.hpp"

namespace zelvora::overlays {

class ModuleExtra : BoxModule {
 public:
  ModuleExtra(plat::Platform& p, Shared& shared) : BoxModule(p, shared) {}
  void extrabox();
};

}  // namespace zelvora::overlays
