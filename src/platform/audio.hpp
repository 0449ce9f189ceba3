// Audio: 16 channels (1 reserved for music), loaded sounds and streams, volume, pause and resume.
#pragma once

#include <memory>
#include <string>

namespace plat {

// A loaded sound or stream; freed when the last handle goes.
class Sound {
 public:
  virtual ~Sound() = default;
  virtual const std::string& path() const = 0;
  virtual bool loaded() const = 0;  // false: the file was missing or unreadable; playing it does nothing
  virtual double durationMs() const = 0;
};
using SoundPtr = std::shared_ptr<Sound>;

struct PlayOptions {
  int channel = 0;  // 0 = the first free channel that is not reserved
  int loops = 0;    // 0 = once, -1 = without end, n = n more times
};

class Audio {
 public:
  static constexpr int kChannels = 16;
  virtual ~Audio() = default;

  virtual SoundPtr loadSound(const std::string& path) = 0;
  virtual SoundPtr loadStream(const std::string& path) = 0;
  // Returns the channel used, or 0 when nothing played.
  virtual int play(const SoundPtr& s, PlayOptions o = {}) = 0;
  virtual void stop(int channel = 0) = 0;  // 0 = every channel
  virtual void pause(int channel = 0) = 0;
  virtual void resume(int channel = 0) = 0;
  // Applies to what is already playing on the channel; 0 = every channel.
  virtual void setVolume(double v, int channel = 0) = 0;
  virtual double volume(int channel) const = 0;
  // Channels 1..n are used only when named.
  virtual void reserveChannels(int n) = 0;
  virtual int reservedChannels() const = 0;
  virtual bool isPlaying(int channel) const = 0;
  virtual bool isPaused(int channel) const = 0;
  virtual int findFreeChannel() const = 0;
};

}  // namespace plat
