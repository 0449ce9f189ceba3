// The game on a platform: owns the values every scene shares and the level loader.
#pragma once

#include "levels/level_loader.hpp"
#include "platform/platform.hpp"
#include "state/shared.hpp"

namespace zelvora {

class App {
 public:
  explicit App(plat::Platform& platform);
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Defines every scene, then runs the entry module once, ending in the first scene.

  plat::Platform& platform() { return platform_; }
  Shared& shared() { return shared_; }
  // Level tables by module name ("levelsl.levell104"), from the resource folder "levels".
  levels::LevelLoader& levels() { return levels_; }

 private:
  plat::Platform& platform_;
  Shared shared_;
  levels::LevelLoader levels_;
};

}  // namespace zelvora
