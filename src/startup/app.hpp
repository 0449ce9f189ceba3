// The game on a platform: owns the values that every scene shares and starts the first scene.
#pragma once

#include "platform/platform.hpp"

namespace zelvora {

class App {
 public:
  explicit App(plat::Platform& platform) : platform_(platform) {}
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // What the entry module does once per process, ending in the first scene.
  void start();

  plat::Platform& platform() { return platform_; }

 private:
  plat::Platform& platform_;
};

}  // namespace zelvora
