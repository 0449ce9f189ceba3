// The hint box over the board, and the hint letters it leaves on the screen.
#pragma once

#include "overlays/box.hpp"

namespace zelvora::overlays {

// Loading the module starts with empty hint-letter lists.
class ModuleHelp : BoxModule {
 public:
  ModuleHelp(plat::Platform& p, Shared& shared);
  void helpbox();
  // Takes every hint letter off the screen and empties its slot.
  void removehleft();
};

}  // namespace zelvora::overlays
