// Scene changes, applied at safe points in the order requested, with will/did phases.
#include "platform/scene.hpp"

#include <algorithm>
#include <iostream>

namespace plat {

Scenes::~Scenes() {
  // Leave no scene half-alive: destroy handlers run, views go.
  while (!live_.empty()) destroyScene(live_.begin()->first);
}

void Scenes::define(const std::string& name, Factory f) { factories_[name] = std::move(f); }

// Only queues, so a handler may ask to leave or remove its own scene without being destroyed while
// it runs.
void Scenes::gotoScene(const std::string& name, Effect effect, double ms) {
  queue_.push_back({false, name, effect, ms});
}

void Scenes::removeScene(const std::string& name) { queue_.push_back({true, name, Effect::None, 0}); }

Scene* Scenes::find(const std::string& name) {
  auto it = live_.find(name);
  return it == live_.end() ? nullptr : it->second.get();
}

std::optional<double> Scenes::nextFrame() const {
  if (fade_.active || !queue_.empty()) return clock_.now();
  return std::nullopt;
}

void Scenes::run() {
  // A handler that leads back here returns at once; what it queued is picked up by the loop below.
  if (running_) return;
  running_ = true;
  if (fade_.active) {
    // For a 400 ms fade begun at 1000, the clock at 1100 gives t = 0.25: the old view has alpha
    // 0.75, the new one 0.25.
    double t = fade_.ms <= 0 ? 1 : std::min(1.0, (clock_.now() - fade_.start) / fade_.ms);
    if (Scene* from = find(fade_.from)) from->view().alpha = 1 - t;
    if (Scene* to = find(fade_.to)) to->view().alpha = t;
    if (t >= 1) finishChange();
  }
  // Removals go at once; a scene change waits for a cross-fade under way to end.
  while (!queue_.empty()) {
    // With a fade active and "go to C, remove A" queued, A is removed now and C stays queued for a
    // later run.
    auto it = fade_.active ? std::find_if(queue_.begin(), queue_.end(), [](const Request& r) { return r.remove; })
                           : queue_.begin();
    if (it == queue_.end()) break;
    // Copied out first, since the handlers called by `apply` may add to the queue.
    Request r = *it;
    queue_.erase(it);
    apply(r);
  }
  running_ = false;
}

void Scenes::apply(const Request& r) {
  if (r.remove) {
    destroyScene(r.name);
    return;
  }
  if (r.name == current_ && find(r.name)) return;  // already shown
  auto f = factories_.find(r.name);
  if (f == factories_.end()) {
    std::cerr << "zelvora: no scene named \"" << r.name << "\"\n";
    return;
  }
  Scene* next = find(r.name);
  if (!next) {
    auto scene = f->second();  // loading the module
    scene->name_ = r.name;
    scene->view_ = display_.newGroup();
    scene->view_->name = "scene:" + r.name;
    next = scene.get();
    // Registered before `onEnter` and `create`, so both can already find the scene by name.
    live_[r.name] = std::move(scene);
    log_.push_back(r.name);
    if (onEnter) onEnter(r.name);
    next->create(next->view());
  } else {
    display_.stage().insert(next->viewPtr());  // back on top
    next->view().isVisible = true;
    log_.push_back(r.name);
    if (onEnter) onEnter(r.name);
  }
  std::string from = current_;
  current_ = r.name;
  next->view().alpha = r.effect == Effect::CrossFade ? 0 : 1;
  // The order of a change is: new scene will show, old will hide, old did hide, new did show. The
  // last two come from `finishChange`, at once or when the fade ends.
  next->show(ScenePhase::Will);
  if (Scene* old = find(from)) old->hide(ScenePhase::Will);
  fade_ = {true, from, r.name, clock_.now(), r.effect == Effect::CrossFade ? r.ms : 0};
  if (r.effect == Effect::None) finishChange();
}

void Scenes::finishChange() {
  Fade f = fade_;
  fade_.active = false;
  // Looked up by name, because either scene may have been removed during the fade. The old one
  // stays alive but hidden, so entering it again skips `create`; its alpha goes back to 1.
  if (Scene* old = find(f.from); old && f.from != f.to) {
    old->view().isVisible = false;
    old->view().alpha = 1;
    old->hide(ScenePhase::Did);
  }
  if (Scene* to = find(f.to)) {
    to->view().alpha = 1;
    to->show(ScenePhase::Did);
  }
}

void Scenes::destroyScene(std::string name) {  // a copy: the key it names goes
  auto it = live_.find(name);
  if (it == live_.end()) return;
  // Taken out of the map before its handler runs, so `find` no longer returns it, yet the scene
  // and its view last until this function ends.
  std::unique_ptr<Scene> scene = std::move(it->second);
  live_.erase(it);
  if (current_ == name) current_.clear();
  scene->destroy();
  scene->view().removeSelf();
  transitions_.cancelObject(scene->viewPtr().get());
}

}  // namespace plat
