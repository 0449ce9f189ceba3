// The platform's parts, wired together, and the order of one frame.
#include "platform/platform.hpp"

#include <algorithm>

namespace plat {

Platform::Platform(ResourceMetrics& metrics, Audio& audio_, Resources& resources_, const Settings& settings_)
    : settings(settings_),
      display(metrics),
      touch(display),
      timers(clock),
      transitions(clock),
      scenes(display, clock, transitions),
      audio(audio_),
      resources(resources_),
      store(settings_.documents, &files),
      json(settings_.documents, &files),
      prefs(settings_.documents, &files),
      system(settings_, display, touch),
      net(settings_),
      sdkLog(std::make_shared<SdkLog>()),
      ads(std::make_unique<LocalAds>(settings_, display, timers, touch, sdkLog)),
      survey(std::make_unique<LocalSurvey>(settings_, display, timers, touch, sdkLog)) {}

void Platform::step(double nowMs) {
  clock.set(nowMs);
  timers.run();
  settle();
  transitions.run();
  settle();
}

std::optional<double> Platform::nextWake() const { return clock.nextFrame(); }

void Platform::settle() {
  scenes.run();
  // A new scene's view goes on top of the stage; alerts and service cards stay above it.
  system.raise();
  ads->raise();
  survey->raise();
}

}  // namespace plat
