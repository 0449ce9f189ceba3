// Scenes by name: create, show and hide in two phases, destroy; plain changes and a cross-fade.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.hpp"
#include "platform/timer.hpp"
#include "platform/transition.hpp"

namespace plat {

enum class ScenePhase { Will, Did };

// One screen. Constructing it is loading its module; destroying it unloads the module.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create(Group& /*view*/) {}
  virtual void show(ScenePhase) {}
  virtual void hide(ScenePhase) {}
  virtual void destroy() {}

  Group& view() { return *view_; }
  const std::shared_ptr<Group>& viewPtr() const { return view_; }
  // Timers and transitions started with this guard do nothing once the scene is gone.
  std::weak_ptr<int> guard() const { return guard_; }
  const std::string& sceneName() const { return name_; }

 private:
  friend class Scenes;
  std::shared_ptr<Group> view_;
  Guard guard_ = makeGuard();
  std::string name_;
};

enum class Effect { None, CrossFade };

class Scenes : public Moving {
 public:
  using Factory = std::function<std::unique_ptr<Scene>()>;
  static constexpr double kCrossFadeMs = 400;

  Scenes(Display& display, Clock& clock, Transitions& transitions)
      : Moving(clock), display_(display), clock_(clock), transitions_(transitions) {}
  ~Scenes();

  void define(const std::string& name, Factory f);
  // Requests are queued and applied at the next safe point (run), in the order made.
  void gotoScene(const std::string& name, Effect effect = Effect::None, double ms = kCrossFadeMs);
  // Removes a scene: its view, its destroy handler and its module. Twice is harmless.
  void removeScene(const std::string& name);

  // Applies queued requests and steps a cross-fade; called after every event and every frame.
  void run();

  std::string current() const { return current_; }
  Scene* find(const std::string& name);
  bool changing() const { return fade_.active; }
  // A cross-fade steps every frame; a queued change is applied at the next one.
  std::optional<double> nextFrame() const override;

  // Every entry into a scene, in order (for the harness).
  const std::vector<std::string>& log() const { return log_; }
  std::function<void(const std::string&)> onEnter;  // called as a scene is entered

 private:
  struct Request { bool remove; std::string name; Effect effect; double ms; };
  void apply(const Request& r);
  void finishChange();
  void destroyScene(std::string name);

  Display& display_;
  Clock& clock_;
  Transitions& transitions_;
  std::map<std::string, Factory> factories_;
  std::map<std::string, std::unique_ptr<Scene>> live_;
  std::deque<Request> queue_;
  std::string current_;
  struct Fade {
    bool active = false;
    std::string from, to;
    double start = 0, ms = 0;
  } fade_;
  std::vector<std::string> log_;
  bool running_ = false;
};

}  // namespace plat
