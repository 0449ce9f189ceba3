// One call made to the audio, as the harness records it.
#pragma once

#include <string>

namespace plat::sdl {

struct AudioEvent {
  double time = 0;       // ms on the platform's clock
  std::string call;      // "play", "stop", "pause", "resume", "volume"
  int channel = 0;       // the channel used or named (0 = every channel; for "play", 0 = nothing played)
  std::string file;      // the sound's path, for "play"
  double volume = 1;     // the channel's volume after the call
  int loops = 0;         // for "play"
};

}  // namespace plat::sdl
