// Audio over SDL_mixer, with a virtual mode that keeps the bookkeeping on the platform's clock.
#include "platform/sdl/mixer_audio.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#if defined(__linux__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>

namespace plat::sdl {

namespace {

#if defined(__linux__)
void dropSystemSoundError(const char*, int, const char*, int, const char*, ...) {}
#endif

// With no sound card, the sound library of a Linux desktop writes lines of its own on stderr before the
// device fails; the game says it once, in its own words, so those lines are dropped.
void quietenSystemSoundErrors() {
#if defined(__linux__)
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  static const bool done = [] {
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);  // the one SDL loads; kept open
    if (!lib) return false;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler")))
      set(dropSystemSoundError);
    return true;
  }();
  (void)done;
#endif
}

}  // namespace

struct MixerSession {
  static constexpr int kBuffer = 1024, kVirtualBuffer = 64;  // sample frames
  bool open = false;
  std::string error;  // why it did not open
  int freq = 0, channels = 0, bytesPerSample = 0;
  // Headless, the device only lets sounds be decoded; its thread sleeps a buffer's length between wakes,
  // and closing it waits for that sleep (two buffers' worth and more): a small buffer keeps the exit short.
  explicit MixerSession(bool virtualMode) {
    quietenSystemSoundErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, virtualMode ? kVirtualBuffer : kBuffer) != 0) {
      error = Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return;
    }
    open = true;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(Audio::kChannels);
  }
  ~MixerSession() {
    if (!open) return;
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  double chunkMs(const Mix_Chunk* c) const {
    double frame = static_cast<double>(bytesPerSample) * channels;
    return frame > 0 && freq > 0 ? c->alen / frame / freq * 1000.0 : 0;
  }
};

namespace {

class MixSound : public Sound {
 public:
  MixSound(std::string path, std::shared_ptr<MixerSession> mixer) : path_(std::move(path)), mixer_(std::move(mixer)) {}
  // This body runs before mixer_ is released, so the chunk and music are freed while the mixer is
  // still open.
  ~MixSound() override {
    if (chunk) Mix_FreeChunk(chunk);
    if (music) Mix_FreeMusic(music);
  }
  const std::string& path() const override { return path_; }
  bool loaded() const override { return ok; }
  double durationMs() const override { return duration; }

  bool ok = false, stream = false;
  double duration = 0;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;

 private:
  std::string path_;
  std::shared_ptr<MixerSession> mixer_;  // keeps the mixer open while the sound lives
};

// Null for a null pointer and for a Sound of another class; play refuses both.
MixSound* asMix(const SoundPtr& s) { return dynamic_cast<MixSound*>(s.get()); }

int mixVolume(double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * MIX_MAX_VOLUME)); }

constexpr double kForever = std::numeric_limits<double>::infinity();

// The file is closed here, whatever the decoder makes of it (the mixer does not always close it on failure).
Mix_Chunk* loadChunk(const std::string& file) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return nullptr;
  Mix_Chunk* c = Mix_LoadWAV_RW(rw, 0);
  SDL_RWclose(rw);
  return c;
}

}  // namespace

MixerAudio::MixerAudio(const Resources& resources, bool virtualMode)
    : resources_(resources), virtual_(virtualMode) {
  auto session = std::make_shared<MixerSession>(virtual_);
  if (!session->open && !virtual_) {
    // No device: the game goes on silent, on a device that only decodes, so that sounds keep their lengths.
    std::cerr << "zelvora: the audio device did not open (" << session->error << "); sounds will not be heard\n";
    virtual_ = true;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    session = std::make_shared<MixerSession>(virtual_);
  } else if (!session->open) {
    std::cerr << "zelvora: no audio (" << session->error << ")\n";
  }
  if (session->open) mixer_ = std::move(session);
}

MixerAudio::~MixerAudio() {
  // Sounds held elsewhere can keep the session open after this object, so playback is halted here
  // instead of being left to the session.
  if (!virtual_ && mixer_) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
  }
}

void MixerAudio::warnOnce(const std::string& what, const std::string& name) {
  if (warned_.insert(what + ":" + name).second) std::cerr << "zelvora: " << what << ": " << name << "\n";
}

SoundPtr MixerAudio::loadSound(const std::string& path) { return load(path, false); }
SoundPtr MixerAudio::loadStream(const std::string& path) { return load(path, true); }

// Never returns null: a missing or unreadable file gives a sound with ok false, which play turns
// down.
SoundPtr MixerAudio::load(const std::string& path, bool stream) {
  auto s = std::make_shared<MixSound>(path, mixer_);
  s->stream = stream;
  auto file = resources_.find(path);
  if (!file) {
    warnOnce("sound not found", path);
    return s;
  }
  std::string name = file->string();
  if (virtual_) {
    // Decoded once per file: the screens load the same sounds at every visit.
    auto key = std::make_pair(name, stream);
    auto it = durations_.find(key);
    if (it == durations_.end()) {
      // -1 marks an unreadable file and is cached too, so a failure is not decoded again; 0 is a
      // valid length.
      double ms = -1;
      if (!mixer_) {
        ms = std::ifstream(name, std::ios::binary).good() ? 0 : -1;
        warnOnce("sounds cannot be decoded here; their length counts as 0", "audio");
      } else if (stream) {
        if (Mix_Music* m = Mix_LoadMUS(name.c_str())) {
          // An unknown duration comes back negative; raised to 0, it is not mistaken for an
          // unreadable file.
          ms = std::max(0.0, Mix_MusicDuration(m) * 1000.0);
          Mix_FreeMusic(m);
        }
      } else if (Mix_Chunk* c = loadChunk(name)) {
        ms = mixer_->chunkMs(c);
        Mix_FreeChunk(c);
      }
      if (ms < 0) warnOnce(std::string("sound unreadable (") + Mix_GetError() + ")", path);
      it = durations_.emplace(key, ms).first;
    }
    s->ok = it->second >= 0;
    s->duration = std::max(0.0, it->second);
    return s;
  }
  if (stream) {
    s->music = Mix_LoadMUS(name.c_str());
    if (s->music) s->duration = std::max(0.0, Mix_MusicDuration(s->music) * 1000.0);
  } else {
    s->chunk = loadChunk(name);
    if (s->chunk) s->duration = mixer_->chunkMs(s->chunk);
  }
  s->ok = s->music || s->chunk;
  if (!s->ok) warnOnce(std::string("sound unreadable (") + Mix_GetError() + ")", path);
  return s;
}

void MixerAudio::record(const char* call, int channel, const std::string& file, int loops) {
  // Calls on channel 0 (all) log the volume of channel 1.
  double v = valid(channel) ? ch_[channel].volume : ch_[1].volume;
  log_.push_back({now(), call, channel, file, v, loops});
}

int MixerAudio::play(const SoundPtr& s, PlayOptions o) {
  MixSound* m = asMix(s);
  // When no channel is free this is 0, which valid rejects below. A channel asked for by number is
  // taken even if busy or reserved.
  int c = o.channel == 0 ? findFreeChannel() : o.channel;
  if (!m || !m->ok || !valid(c)) {
    log_.push_back({now(), "play", 0, s ? s->path() : std::string(), 0, o.loops});
    return 0;
  }
  // A stream is the mixer's one music: it leaves whichever channel held it before.
  if (m->stream)
    for (int k = 1; k <= kChannels; ++k)
      if (k != c && ch_[k].active && ch_[k].music) stopOne(k);
  // Must come before the entry is refilled: stopOne reads the old music flag to know what to halt.
  stopOne(c);
  Channel& ch = ch_[c];
  ch.sound = s;
  ch.active = true;
  ch.paused = false;
  ch.music = m->stream;
  // loops counts repeats after the first pass: 1500 ms with 2 loops, started at 1000, ends at 1000
  // + 1500 * 3 = 5500.
  ch.endsAt = o.loops < 0 ? kForever : now() + m->duration * (o.loops + 1);
  if (!virtual_) {
    if (m->stream) {
      Mix_VolumeMusic(mixVolume(ch.volume));
      // The mixer counts plays for music (0 and 1 both mean once), more plays for chunks.
      if (Mix_PlayMusic(m->music, o.loops < 0 ? -1 : o.loops == 0 ? 0 : o.loops + 1) != 0) ch.active = false;
    } else {
      Mix_Volume(c - 1, mixVolume(ch.volume));
      if (Mix_PlayChannel(c - 1, m->chunk, o.loops) < 0) ch.active = false;
    }
  }
  if (!ch.active) {
    warnOnce(std::string("sound did not play (") + Mix_GetError() + ")", s->path());
    c = 0;
  }
  record("play", c, s->path(), o.loops);
  return c;
}

// At most one active channel has music set, since play clears the others, so halting the music
// cannot cut another channel's stream.
void MixerAudio::stopOne(int c) {
  Channel& ch = ch_[c];
  if (!virtual_ && ch.active) {
    if (ch.music)
      Mix_HaltMusic();
    else
      Mix_HaltChannel(c - 1);
  }
  ch.active = ch.paused = false;
  ch.sound.reset();
}

void MixerAudio::pauseOne(int c) {
  // A finished or already paused channel is left alone, so a second pause does not overwrite
  // pausedLeft.
  if (!isPlaying(c)) return;
  Channel& ch = ch_[c];
  ch.paused = true;
  ch.pausedLeft = ch.endsAt - now();
  if (!virtual_) {
    if (ch.music)
      Mix_PauseMusic();
    else
      Mix_Pause(c - 1);
  }
}

void MixerAudio::resumeOne(int c) {
  if (!isPaused(c)) return;
  Channel& ch = ch_[c];
  ch.paused = false;
  // Paused at 2000 with the end at 5500, 3500 is left; resumed at 9000, it ends at 12500. An
  // endless sound stays at infinity.
  ch.endsAt = now() + ch.pausedLeft;
  if (!virtual_) {
    if (ch.music)
      Mix_ResumeMusic();
    else
      Mix_Resume(c - 1);
  }
}

void MixerAudio::volumeOne(int c, double v) {
  Channel& ch = ch_[c];
  ch.volume = std::clamp(v, 0.0, 1.0);
  if (virtual_) return;
  Mix_Volume(c - 1, mixVolume(ch.volume));
  // Music has a volume of its own in the mixer, touched only through the channel that holds the
  // stream.
  if (ch.active && ch.music) Mix_VolumeMusic(mixVolume(ch.volume));
}

void MixerAudio::stop(int c) {
  if (c == 0)
    for (int k = 1; k <= kChannels; ++k) stopOne(k);
  else if (valid(c))
    stopOne(c);
  // An out-of-range channel changes nothing but is still logged.
  record("stop", c);
}

void MixerAudio::pause(int c) {
  if (c == 0)
    for (int k = 1; k <= kChannels; ++k) pauseOne(k);
  else if (valid(c))
    pauseOne(c);
  record("pause", c);
}

void MixerAudio::resume(int c) {
  if (c == 0)
    for (int k = 1; k <= kChannels; ++k) resumeOne(k);
  else if (valid(c))
    resumeOne(c);
  record("resume", c);
}

void MixerAudio::setVolume(double v, int c) {
  if (c == 0)
    for (int k = 1; k <= kChannels; ++k) volumeOne(k, v);
  else if (valid(c))
    volumeOne(c, v);
  record("volume", c);
}

double MixerAudio::volume(int c) const { return valid(c) ? ch_[c].volume : 0; }

void MixerAudio::reserveChannels(int n) {
  reserved_ = std::clamp(n, 0, kChannels);
  if (!virtual_) Mix_ReserveChannels(reserved_);
}

bool MixerAudio::isPlaying(int c) const {
  if (!valid(c)) return false;
  const Channel& ch = ch_[c];
  // active stays set when a sound runs out by itself, so it is only a first test. The mixer counts
  // paused sounds as playing, hence the check of paused here.
  if (!ch.active || ch.paused || ch.sound.expired()) return false;
  if (virtual_) return now() < ch.endsAt;
  return ch.music ? Mix_PlayingMusic() != 0 : Mix_Playing(c - 1) != 0;
}

bool MixerAudio::isPaused(int c) const {
  if (!valid(c)) return false;
  const Channel& ch = ch_[c];
  return ch.active && ch.paused && !ch.sound.expired();
}

int MixerAudio::findFreeChannel() const {
  // Reserved channels are the lowest ones: with 2 reserved the search starts at 3, and with all
  // reserved it finds none. Paused channels count as taken.
  for (int c = reserved_ + 1; c <= kChannels; ++c)
    if (!isPlaying(c) && !isPaused(c)) return c;
  return 0;
}

}  // namespace plat::sdl
