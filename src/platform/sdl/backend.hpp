// The SDL back end: window or headless, drawing, text and picture metrics, audio; owns the Platform.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.hpp"
#include "platform/sdl/audio_event.hpp"

namespace plat::sdl {

struct BackendOptions {
  bool headless = false;  // dummy video driver, no window, virtual audio
  int windowWidth = 480, windowHeight = 720;
  std::vector<std::filesystem::path> resourceRoots;  // empty = the built and source resource folders
  // false: every frame and screenshot drawn from nothing, keeping no composed layer (to compare against).
  bool keepLayers = true;
  // Sees every touch the window takes, in content coordinates, with the clock's time, as it is dispatched,
  // and every frame the window presents (for tests from outside).
  std::function<void(Phase, double x, double y, double ms)> onTouch;
  std::function<void(KeyEvent, double ms)> onKey;
  std::function<void(const Platform&)> onPresent;
};

class Backend {
 public:
  // Starts SDL (video: the dummy driver when headless), fonts, pictures and the mixer
  // (audio: virtual when headless).
  Backend(BackendOptions options, Settings settings);
  ~Backend();
  Backend(const Backend&) = delete;
  Backend& operator=(const Backend&) = delete;

  Platform& platform();
  // The documents folder when no setting names one: SDL's folder for the app's own data.
  static std::filesystem::path defaultDocuments();

  // One frame at the given virtual time: platform.step(ms) and, with a window, draw and present what changed.
  void frame(double ms);
  // Draws the current tree through the software renderer and writes a PNG (pixel-identical between runs).
  bool screenshot(const std::filesystem::path& png, int width = 640, int height = 960);
  // With a window: runs the loop until the app asks to exit, at 60 frames a second while anything moves and
  // presenting nothing while the screen is still; returns the exit code.
  int runWindow();
  // Maps a window pixel to content coordinates by the letterbox, for mouse events.
  std::pair<double, double> toContent(double px, double py) const;
  const std::vector<AudioEvent>& audioLog() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat::sdl
