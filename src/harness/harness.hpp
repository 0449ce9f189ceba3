// The headless harness: the whole app on the dummy video driver, driven by touches and a virtual clock.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "harness/temp_folder.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/backend.hpp"
#include "state/app.hpp"

namespace zelvora {

struct HarnessOptions {
  // settings.documents empty: a fresh temporary folder, removed with the harness; a named one is kept.
  // settings.urlLog empty: a log in the harness's temporary folder, so that links are recorded, never opened.
  plat::Settings settings;
  std::vector<std::filesystem::path> resourceRoots;  // empty: the back end's own
  bool keepLayers = true;  // false: screenshots drawn from nothing every time
  // Sees every save of the text-value store from the app's start on (the kill test's log of saves).
  plat::Store::SaveObserver onSave;
};

// Every object on the stage in drawing order, hidden ones too.
void eachOnStage(const plat::Platform& p, const std::function<void(const plat::ObjectPtr&)>& fn);

class Harness {
 public:
  static constexpr double kFrameMs = 1000.0 / 60;
  using Point = std::pair<double, double>;
  static constexpr double kDragStep = 10;  // content units between two moves of a drag, at most

  explicit Harness(HarnessOptions options = {});
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // Moves the virtual clock on by ms, one frame every kFrameMs and a last, shorter one to land on the time.
  void advance(double ms);
  double now() const { return platform().clock.now(); }

  // One touch event through the platform's dispatch (content coordinates), then the safe point.
  void touch(plat::Phase phase, double x, double y);
  // Touch events dispatched so far.
  long touches() const { return touches_; }
  // Began and ended at one point.
  void tap(double x, double y);
  // Began at the first point, moves through the others at most kDragStep apart, ended at the last.
  void drag(const std::vector<Point>& points);
  // The key pressed and released.
  void key(plat::KeyEvent::Key k);

  // Live objects on the stage (hidden ones too), in drawing order.
  std::vector<std::shared_ptr<plat::Text>> findText(const std::string& text) const;
  std::vector<std::shared_ptr<plat::Text>> findTextContaining(const std::string& part) const;
  std::vector<plat::ObjectPtr> findName(const std::string& name) const;
  // The first of each, or null.
  std::shared_ptr<plat::Text> text(const std::string& text) const;
  plat::ObjectPtr named(const std::string& name) const;

  // Every visible object in drawing order: type, text, x, y (content coordinates), width, height, alpha
  // (as seen, with its parents'), and name when it has one.
  nlohmann::ordered_json tree() const;

  // The store's view of a documents file ("empty" when missing).
  std::string file(const std::string& name) const;
  std::vector<std::string> urls() const;
  const std::vector<std::string>& scenes() const;
  std::string currentScene() const;
  const std::vector<plat::sdl::AudioEvent>& sounds() const;
  // Calls the app made of the advertising and survey services, in order.
  std::vector<plat::SdkCall> sdkCalls() const;
  bool exitRequested() const;

  // The current frame through the software renderer, as PNG.
  bool screenshot(const std::filesystem::path& png);

  plat::Platform& platform() const { return backend_->platform(); }
  plat::sdl::Backend& backend() { return *backend_; }
  App& app() { return *app_; }
  const std::filesystem::path& documents() const { return documents_; }
  // The link log and, unless the caller named one, the documents folder are in here.
  const std::filesystem::path& tempFolder() const { return temp_.path(); }

 private:
  TempFolder temp_{"zelvora-harness"};  // the default documents and link log; goes last
  std::filesystem::path documents_;
  std::unique_ptr<plat::sdl::Backend> backend_;
  std::unique_ptr<App> app_;
  long touches_ = 0;
};

}  // namespace zelvora
