// Everything the game may use of the platform, owned together; the back end builds it.
#pragma once

#include <memory>

#include "platform/ads.hpp"
#include "platform/audio.hpp"
#include "platform/display.hpp"
#include "platform/jsonstore.hpp"
#include "platform/net.hpp"
#include "platform/prefs.hpp"
#include "platform/resources.hpp"
#include "platform/scene.hpp"
#include "platform/standin.hpp"
#include "platform/store.hpp"
#include "platform/survey.hpp"
#include "platform/system.hpp"
#include "platform/timer.hpp"
#include "platform/touch.hpp"
#include "platform/transition.hpp"

namespace plat {

struct Platform {
  Platform(ResourceMetrics& metrics, Audio& audio, Resources& resources, const Settings& settings);

  const Settings& settings;
  Clock clock;
  Display display;
  Touch touch;
  Timers timers;
  Transitions transitions;
  Scenes scenes;
  Audio& audio;
  Resources& resources;
  // Writes the three below in the background, in order; made before them and gone after them.
  FileWriter files;
  Store store;
  JsonStore json;
  Prefs prefs;
  System system;
  Net net;
  // Every call made to the two services, in order (read by the harness).
  std::shared_ptr<SdkLog> sdkLog;
  std::unique_ptr<Ads> ads;
  std::unique_ptr<Survey> survey;

  // One frame at the given time: timers, transitions, then queued scene changes.
  void step(double nowMs);
  // Runs queued scene changes and removals at a safe point (after an event).
  void settle();
  // The clock time of the next step that can change the screen (a due timer, a transition's step, a
  // cross-fade: whatever moves on the clock), or nothing when only an event can: a window waits until then.
  std::optional<double> nextWake() const;
};

}  // namespace plat
