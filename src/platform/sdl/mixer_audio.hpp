// Audio over SDL_mixer: our channel n is mixer channel n - 1, and a stream plays as the mixer's music.
// The virtual mode (headless runs) plays nothing and keeps the same bookkeeping on the platform's clock.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio.hpp"
#include "platform/resources.hpp"
#include "platform/sdl/audio_event.hpp"
#include "platform/timer.hpp"

namespace plat::sdl {

// The mixer opened once for this audio and its sounds; closed when the last of them goes.
struct MixerSession;

class MixerAudio : public Audio {
 public:
  // virtualMode: nothing is played. The mixer is still opened (on whatever driver SDL has) to decode sounds.
  MixerAudio(const Resources& resources, bool virtualMode);
  ~MixerAudio() override;

  void setClock(const Clock* clock) { clock_ = clock; }
  bool isVirtual() const { return virtual_; }
  const std::vector<AudioEvent>& log() const { return log_; }

  SoundPtr loadSound(const std::string& path) override;
  SoundPtr loadStream(const std::string& path) override;
  int play(const SoundPtr& s, PlayOptions o = {}) override;
  void stop(int channel = 0) override;
  void pause(int channel = 0) override;
  void resume(int channel = 0) override;
  void setVolume(double v, int channel = 0) override;
  double volume(int channel) const override;
  void reserveChannels(int n) override;
  int reservedChannels() const override { return reserved_; }
  bool isPlaying(int channel) const override;
  bool isPaused(int channel) const override;
  int findFreeChannel() const override;

 private:
  struct Channel {
    std::weak_ptr<Sound> sound;
    bool active = false;  // playing or paused
    bool paused = false;
    bool music = false;
    double volume = 1;
    double endsAt = 0;      // virtual: when the sound is over on the clock
    double pausedLeft = 0;  // virtual: what was left when paused
  };
  SoundPtr load(const std::string& path, bool stream);
  double now() const { return clock_ ? clock_->now() : 0; }
  bool valid(int c) const { return c >= 1 && c <= kChannels; }
  void record(const char* call, int channel, const std::string& file = {}, int loops = 0);
  void stopOne(int c);
  void pauseOne(int c);
  void resumeOne(int c);
  void volumeOne(int c, double v);
  void warnOnce(const std::string& what, const std::string& name);

  const Resources& resources_;
  bool virtual_;
  std::shared_ptr<MixerSession> mixer_;  // null when not even decoding is possible
  const Clock* clock_ = nullptr;
  std::array<Channel, kChannels + 1> ch_{};  // index 1..16
  int reserved_ = 0;
  std::vector<AudioEvent> log_;
  std::map<std::pair<std::string, bool>, double> durations_;  // virtual: decoded once per file
  std::set<std::string> warned_;
};

}  // namespace plat::sdl
