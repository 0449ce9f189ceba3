// The settings box over the board: music and sound effects on or off, back to the level, or leave it.
#pragma once

#include <memory>

#include "overlays/box.hpp"

namespace zelvora::overlays {

// Loading the module is making one; it keeps nothing from one opening to the next but its click.
class ModuleSettings : BoxModule {
 public:
  explicit ModuleSettings(App& app) : BoxModule(app) {}
  void setbox();

 private:
  void stopMusic(const plat::TouchEvent& e);
  void stopSound(const plat::TouchEvent& e);
  void removesetbox(const plat::TouchEvent& e);
  void gotoMenu(const plat::TouchEvent& e);
  void removeBox();

  // The two settings as last read from their files, and the objects their handlers act on.
  long long music_ = 0, sounds_ = 0;
  std::shared_ptr<plat::Text> musicLabel_, soundLabel_;
  std::shared_ptr<plat::Rect> musicPlate_, soundPlate_, backPlate_, leavePlate_;
};

}  // namespace zelvora::overlays
