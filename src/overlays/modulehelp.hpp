// The hint box over the board, and the hint letters it leaves on the screen.
#pragma once

#include "overlays/box.hpp"
#include "platform/platform.hpp"
#include "startup/shared.hpp"

namespace zelvora::overlays {

// Loading the module starts with empty hint-letter lists.
class ModuleHelp {
 public:
  ModuleHelp(plat::Platform& p, Shared& shared);

  void helpbox();
  // Takes every hint letter off the screen and empties its slot.
  void removehleft();

 private:
  plat::Platform& p_;
  Shared& shared_;
  Box box_;
  plat::SoundPtr click_;
};

}  // namespace zelvora::overlays
