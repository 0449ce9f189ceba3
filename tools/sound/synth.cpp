// Build tool: our own little synthesizer. Renders the game's sound effects and its two music loops as WAV files.
//
//   zelvora-synth OUTDIR      writes OUTDIR/<name>.wav for every recipe below
//
// Everything is computed from the recipes and a fixed noise seed, so every run writes the same files.
// A music loop is rendered into a ring exactly one period long (a whole number of samples): notes that ring
// past the end wrap round to the start, and the reverb runs over the ring twice, so the last sample leads
// into the first as any two neighbours do and the loop has no seam.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEffectPeak = 0.7;  // -3 dBFS: room for the MP3 encoder's overshoot
constexpr double kMusicPeak = 0.5;   // music sits under the effects

using Samples = std::vector<float>;

// Deterministic noise (xorshift32), the same on every machine.
class Noise {
 public:
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
int seconds(double s) { return static_cast<int>(std::lround(s * kRate)); }

// A buffer that notes are mixed into. In a ring, writes past the end wrap round to the start.
class Mix {
 public:
  Mix(int length, bool ring) : data_(length, 0.0f), ring_(ring) {}
  void add(int at, const Samples& s, double gain) {
    for (std::size_t i = 0; i < s.size(); ++i) {
      long long k = at + static_cast<long long>(i);
      if (ring_) k %= static_cast<long long>(data_.size());
      else if (k >= static_cast<long long>(data_.size())) data_.resize(k + 1, 0.0f);
      data_[k] += static_cast<float>(s[i] * gain);
    }
  }
  Samples& data() { return data_; }
  bool ring() const { return ring_; }

 private:
  Samples data_;
  bool ring_;
};

// ---- Voices. Each returns the note's samples, tail included, at unit scale. ----

// Plucked string (Karplus-Strong): a burst of noise in a delay line that loses its highs on every pass.
Samples pluck(Noise& noise, double hz, double length, double brightness) {
  const int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
  std::vector<double> line(period);
  double lowpassed = 0;
  for (auto& v : line) {  // a softened burst: bright noise for a bright pluck
    lowpassed += brightness * (noise.next() - lowpassed);
    v = lowpassed;
  }
  Samples out(seconds(length));
  const double decay = 0.996;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::size_t nextPos = (pos + 1) % line.size();
    const double v = line[pos];
    line[pos] = decay * 0.5 * (v + line[nextPos]);
    pos = nextPos;
    const double fadeOut = std::min(1.0, (out.size() - i) / (0.05 * kRate));
    out[i] = static_cast<float>(v * fadeOut);
  }
  return out;
}

// Bell or celesta: a few partials, the higher ones dying sooner.
Samples bell(double hz, double length, double shine) {
  struct Partial { double ratio, gain, decay; };
  const Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35 * shine, 1.8}, {3.0, 0.12 * shine, 2.6},
                              {4.16, 0.08 * shine, 3.5}, {5.43, 0.04 * shine, 5.0}};
  Samples out(seconds(length));
  const double baseDecay = 3.2 / length;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.002);
    double v = 0;
    for (const auto& p : partials) {
      if (hz * p.ratio > 16000) continue;
      v += p.gain * std::exp(-baseDecay * p.decay * t) * std::sin(kTwoPi * hz * p.ratio * t);
    }
    out[i] = static_cast<float>(attack * v * 0.6);
  }
  return out;
}

// Soft pad: two slightly detuned voices with rounded saw-like spectra, slow attack and release.
Samples pad(double hz, double hold, double attack, double release) {
  Samples out(seconds(hold + release));
  const int harmonics = std::max(1, std::min(10, static_cast<int>(5000 / hz)));
  const double detune[] = {0.9977, 1.0023};
  // One period of the waveform, looked up by phase: far cheaper than a sine per harmonic per sample.
  constexpr std::size_t kTable = 2048;
  std::vector<double> table(kTable + 1);
  for (std::size_t j = 0; j <= kTable; ++j)
    for (int k = 1; k <= harmonics; ++k) table[j] += std::sin(kTwoPi * k * j / kTable + k) / std::pow(k, 1.6);
  double phase[2] = {0, 0.37};
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    double env = std::min(1.0, t / attack);
    if (t > hold) env *= std::max(0.0, 1.0 - (t - hold) / release);
    env = env * env * (3 - 2 * env);  // smoothstep: no corners in the envelope
    double v = 0;
    for (std::size_t d = 0; d < 2; ++d) {
      phase[d] += hz * detune[d] / kRate;
      phase[d] -= std::floor(phase[d]);
      const double pos = phase[d] * kTable;
      const std::size_t k = static_cast<std::size_t>(pos);
      v += table[k] + (pos - k) * (table[k + 1] - table[k]);
    }
    out[i] = static_cast<float>(env * v * 0.25);
  }
  return out;
}

// Round bass: a sine with a little second harmonic and a gentle decay.
Samples bass(double hz, double length) {
  Samples out(seconds(length));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double env = std::min(1.0, t / 0.01) * std::exp(-2.0 * t) * std::min(1.0, (out.size() - i) / (0.03 * kRate));
    out[i] = static_cast<float>(env * (std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2 * hz * t)));
  }
  return out;
}

// Shaker: a tick of high-passed noise.
Samples shaker(Noise& noise, double length) {
  Samples out(seconds(length));
  double prev = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double n = noise.next();
    const double high = n - prev;  // first difference: only the hiss is left
    prev = n;
    out[i] = static_cast<float>(high * std::min(1.0, t / 0.003) * std::exp(-60.0 * t));
  }
  return out;
}

// Schroeder reverb: four combs in parallel, then two all-passes. A ring is run twice, so that the tail of
// its end is already in its start when the second pass is kept.
void reverb(Mix& mix, double wet, double roomSeconds) {
  Samples& x = mix.data();
  const int combDelays[] = {1557, 1617, 1491, 1422};
  const int allpassDelays[] = {225, 556};
  const double feedback = std::pow(0.001, (1500.0 / kRate) / roomSeconds);  // -60 dB after roomSeconds
  std::vector<std::vector<double>> combs, allpasses;
  for (int d : combDelays) combs.emplace_back(d, 0.0);
  for (int d : allpassDelays) allpasses.emplace_back(d, 0.0);
  std::vector<std::size_t> combPos(4, 0), allpassPos(2, 0);
  std::vector<double> combDamp(4, 0.0);
  Samples out(x.size());
  const int passes = mix.ring() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < x.size(); ++i) {
      double sum = 0;
      for (std::size_t c = 0; c < combs.size(); ++c) {
        double& slot = combs[c][combPos[c]];
        const double y = slot;
        combDamp[c] = 0.7 * y + 0.3 * combDamp[c];  // damping: highs die first, as in a room
        slot = x[i] + feedback * combDamp[c];
        combPos[c] = (combPos[c] + 1) % combs[c].size();
        sum += y;
      }
      double y = sum * 0.25;
      for (std::size_t a = 0; a < allpasses.size(); ++a) {
        double& slot = allpasses[a][allpassPos[a]];
        const double delayed = slot;
        slot = y + 0.5 * delayed;
        y = delayed - 0.5 * slot;
        allpassPos[a] = (allpassPos[a] + 1) % allpasses[a].size();
      }
      out[i] = static_cast<float>((1 - wet) * x[i] + wet * y);
    }
  }
  x = std::move(out);
}

// Scales to the given peak. A one-shot sound also gets a short fade at its very end.
Samples finish(Mix& mix, double peak) {
  Samples s = std::move(mix.data());
  if (!mix.ring()) {
    while (!s.empty() && std::abs(s.back()) < 1e-5f) s.pop_back();
    const std::size_t fade = std::min<std::size_t>(s.size(), seconds(0.01));
    for (std::size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / fade;
  }
  float most = 0;
  for (float v : s) most = std::max(most, std::abs(v));
  if (most > 0)
    for (float& v : s) v *= static_cast<float>(peak / most);
  return s;
}

// ---- Effects ----

// A one-shot sound given as a function of time in seconds.
Samples oneShot(double length, double peak, const std::function<double(double)>& wave) {
  Mix mix(seconds(length), false);
  Samples s(seconds(length));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<float>(wave(static_cast<double>(i) / kRate));
  mix.add(0, s, 1.0);
  return finish(mix, peak);
}

Samples touch1() {  // a light, dry tick
  Noise noise;
  return oneShot(0.06, kEffectPeak, [&](double t) {
    return std::exp(-150 * t) * std::sin(kTwoPi * 2100 * t) + 0.4 * std::exp(-900 * t) * noise.next();
  });
}

Samples touch2() {  // a rounder, woody knock
  Noise noise;
  return oneShot(0.1, kEffectPeak, [&](double t) {
    return std::exp(-60 * t) * std::sin(kTwoPi * 820 * t) + 0.35 * std::exp(-110 * t) * std::sin(kTwoPi * 2230 * t) +
           0.25 * std::exp(-1200 * t) * noise.next();
  });
}

Samples pop() {  // a bubble: a quick upward sweep from 380 Hz towards 1280 Hz
  return oneShot(0.12, kEffectPeak, [](double t) {
    constexpr double kSweep = 0.02;  // seconds for the pitch to rise most of the way
    const double cycles = 380 * t + 900 * (t - kSweep * (1 - std::exp(-t / kSweep)));  // the integral of the pitch
    return std::min(1.0, t / 0.003) * std::exp(-38 * t) * std::sin(kTwoPi * cycles);
  });
}

Samples wrong() {  // two falling, muffled buzzes
  Mix mix(seconds(0.5), false);
  const double notes[] = {58, 53};  // A#3, F3
  for (int n = 0; n < 2; ++n) {
    Samples s(seconds(0.2));
    const double hz = midiToHz(notes[n]);
    for (std::size_t i = 0; i < s.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      double v = 0;
      for (int k = 1; k <= 9; k += 2) v += std::sin(kTwoPi * hz * k * t) / (k * k * 0.6 + 0.4);  // soft square
      const double env = std::min(1.0, t / 0.01) * std::min(1.0, (s.size() - i) / (0.04 * kRate));
      s[i] = static_cast<float>(env * v);
    }
    mix.add(seconds(0.22 * n), s, 1.0);
  }
  return finish(mix, kEffectPeak * 0.45);  // a buzz is loud for its peak
}

Samples win() {  // a rising arpeggio that settles on a bright chord
  Mix mix(seconds(2.0), false);
  const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int n = 0; n < 4; ++n) mix.add(seconds(0.11 * n), bell(midiToHz(notes[n]), 1.2, 1.0), 0.55);
  for (double note : {72.0, 76.0, 79.0, 84.0, 88.0}) mix.add(seconds(0.5), bell(midiToHz(note), 1.4, 0.7), 0.3);
  reverb(mix, 0.25, 1.2);
  return finish(mix, kEffectPeak);
}

Samples correct3() {  // two bright rising chimes
  Mix mix(seconds(0.9), false);
  mix.add(0, bell(midiToHz(79), 0.6, 1.0), 0.6);                  // G5
  mix.add(seconds(0.1), bell(midiToHz(86), 0.7, 1.0), 0.6);      // D6
  mix.add(seconds(0.1), bell(midiToHz(83), 0.7, 0.6), 0.3);      // B5
  reverb(mix, 0.2, 0.8);
  return finish(mix, kEffectPeak);
}

Samples correct1() {  // one soft sparkle
  Mix mix(seconds(0.6), false);
  mix.add(0, bell(midiToHz(81), 0.45, 0.8), 0.6);                // A5
  mix.add(seconds(0.05), bell(midiToHz(88), 0.4, 0.5), 0.25);    // E6
  reverb(mix, 0.2, 0.6);
  return finish(mix, kEffectPeak * 0.85);
}

// ---- Music ----

// A melody note: a scale step from the tonic (7 = an octave up; kRest = silence) and a length in steps of the grid.
constexpr int kRest = 99;
struct Note { int degree; int length; };

// The MIDI note of a scale step in a major key.
double majorStep(int tonic, int degree) {
  static const int major[] = {0, 2, 4, 5, 7, 9, 11};
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int index = degree - octave * 7;
  return tonic + 12 * octave + major[index];
}

// A phrase that does not fill its bars would shift every later note: stop rather than write a limping tune.
void requireBars(const std::vector<Note>& phrase, int steps) {
  int total = 0;
  for (const Note& n : phrase) total += n.length;
  if (total != steps) {
    std::cerr << "zelvora-synth: a phrase lasts " << total << " steps instead of " << steps << "\n";
    std::exit(1);
  }
}

// A chord as MIDI notes from its root upwards: root, third, fifth.
struct Chord { int root; bool minor; };
std::vector<int> chordTones(Chord c) { return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7}; }

// Main-menu loop, "Brittle Rille": a bright, plucked tune in G major at 120 beats a minute, 32 bars of 4/4.
Samples brittlerille() {
  constexpr int kBeat = kRate / 2;           // 120 bpm: 22050 samples, exact
  constexpr int kEighth = kBeat / 2;
  constexpr int kBars = 32;
  Mix mix(kBars * 4 * kBeat, true);
  Noise noise;
  const Chord G{55, false}, Em{52, true}, C{48, false}, D{50, false}, Am{57, true}, Bm{59, true};
  const Chord bars[kBars] = {G, Em, C, D, G, Em, Am, D,   C, D, Bm, Em, C, D, G, D,
                             G, Em, C, D, G, Em, Am, D,   Em, C, G, D, Am, C, D, D};
  // Eighth notes; 8 to a bar.
  const std::vector<Note> phraseA = {
      {4, 2}, {2, 1}, {4, 1}, {7, 3}, {4, 1},  {5, 2}, {4, 2}, {2, 4},  {3, 2}, {4, 1}, {5, 1}, {7, 2}, {5, 2},
      {4, 6}, {kRest, 2},  {2, 1}, {3, 1}, {4, 2}, {7, 2}, {6, 2},  {5, 2}, {4, 1}, {2, 1}, {4, 4},
      {1, 2}, {3, 2}, {5, 2}, {4, 1}, {3, 1},  {1, 2}, {-1, 2}, {1, 4}};
  const std::vector<Note> phraseB = {
      {7, 2}, {5, 1}, {7, 1}, {9, 3}, {7, 1},  {8, 2}, {6, 2}, {4, 4},  {6, 2}, {4, 1}, {6, 1}, {8, 2}, {6, 2},
      {5, 6}, {kRest, 2},  {3, 1}, {5, 1}, {7, 2}, {5, 1}, {3, 1}, {5, 2},  {4, 1}, {6, 1}, {8, 2}, {6, 2}, {4, 2},
      {7, 2}, {4, 2}, {2, 2}, {4, 2},  {4, 4}, {1, 2}, {-1, 2}};
  const std::vector<Note> phraseC = {
      {5, 4}, {4, 2}, {2, 2},  {3, 4}, {2, 2}, {0, 2},  {2, 2}, {4, 2}, {7, 4},  {6, 4}, {4, 4},
      {5, 2}, {3, 2}, {1, 2}, {3, 2},  {4, 2}, {3, 2}, {2, 2}, {0, 2},  {1, 4}, {4, 4},  {6, 2}, {4, 2}, {1, 2}, {-1, 2}};
  const int tonic = 67;  // G4
  auto playMelody = [&](const std::vector<Note>& phrase, int firstBar, int transpose, bool bells) {
    requireBars(phrase, 8 * 8);
    int at = firstBar * 8 * kEighth;
    for (const Note& n : phrase) {
      if (n.degree != kRest) {
        const double hz = midiToHz(majorStep(tonic, n.degree) + transpose);
        const double length = n.length * kEighth / static_cast<double>(kRate) + 0.6;
        if (bells) mix.add(at, bell(hz, length + 0.4, 0.8), 0.22);
        else mix.add(at, pluck(noise, hz, length + 0.5, 0.7), 0.5);
      }
      at += n.length * kEighth;
    }
  };
  playMelody(phraseA, 0, 0, false);
  playMelody(phraseB, 8, 0, false);
  playMelody(phraseA, 16, 0, true);
  playMelody(phraseA, 16, -12, false);
  playMelody(phraseC, 24, 0, false);
  playMelody(phraseC, 24, 12, true);
  const int pattern[8] = {0, 1, 2, 1, 3, 1, 2, 1};  // root, third, fifth, third, octave, ...
  for (int bar = 0; bar < kBars; ++bar) {
    const auto tones = chordTones(bars[bar]);
    const int barStart = bar * 4 * kBeat;
    for (int e = 0; e < 8; ++e) {
      const int p = pattern[e];
      const int note = (p == 3 ? tones[0] + 12 : tones[p]);
      mix.add(barStart + e * kEighth, pluck(noise, midiToHz(note), 0.6, 0.5), 0.22);
      mix.add(barStart + e * kEighth + kEighth / 2 * (e % 2), shaker(noise, 0.06), e % 2 ? 0.05 : 0.025);
    }
    mix.add(barStart, bass(midiToHz(tones[0] - 12), 0.9), 0.35);
    mix.add(barStart + 2 * kBeat, bass(midiToHz(tones[2] - 24), 0.9), 0.3);
  }
  reverb(mix, 0.18, 1.4);
  return finish(mix, kMusicPeak);
}

// The other menus' loop, "Enchanted Valley": slow pads, a harp and a celesta in F major at 80 beats a minute,
// 24 bars of 4/4.
Samples enchantedValley() {
  constexpr int kBeat = kRate * 3 / 4;       // 80 bpm: 33075 samples, exact
  constexpr int kBars = 24;
  constexpr double kBeatSeconds = 0.75;
  Mix mix(kBars * 4 * kBeat, true);
  Noise noise;
  const Chord F{53, false}, Am{57, true}, Bb{58, false}, C{48, false}, Dm{50, true}, Gm{55, true};
  const Chord bars[kBars] = {F, F, Am, Am, Bb, Bb, C, C,  Dm, Dm, Bb, F, Gm, Gm, C, C,  F, Am, Bb, F, Gm, Bb, C, C};
  // Quarter notes; 4 to a bar.
  const std::vector<Note> melody = {
      {2, 1}, {4, 1}, {7, 2},  {6, 3}, {4, 1},  {4, 2}, {6, 2},  {9, 3}, {kRest, 1},
      {8, 1}, {7, 1}, {5, 2},  {3, 3}, {kRest, 1},  {4, 1}, {6, 1}, {8, 2},  {6, 4},
      {5, 2}, {7, 2},  {9, 2}, {7, 1}, {5, 1},  {3, 2}, {5, 2},  {4, 4},
      {1, 1}, {3, 1}, {5, 2},  {4, 1}, {3, 1}, {1, 2},  {4, 2}, {6, 2},  {8, 3}, {kRest, 1},
      {9, 2}, {7, 2},  {6, 2}, {4, 2},  {5, 1}, {3, 1}, {5, 2},  {7, 3}, {kRest, 1},
      {8, 2}, {5, 2},  {3, 2}, {5, 1}, {7, 1},  {6, 4},  {4, 2}, {kRest, 2}};
  const int tonic = 65;  // F4
  requireBars(melody, kBars * 4);
  int at = 0;
  for (const Note& n : melody) {
    if (n.degree != kRest) {
      const double hz = midiToHz(majorStep(tonic, n.degree) + 12);
      mix.add(at, bell(hz, n.length * kBeatSeconds + 1.5, 0.5), 0.2);
      mix.add(at, pluck(noise, hz / 2, n.length * kBeatSeconds + 1.0, 0.4), 0.22);
    }
    at += n.length * kBeat;
  }
  for (int bar = 0; bar < kBars; ++bar) {
    const auto tones = chordTones(bars[bar]);
    const int barStart = bar * 4 * kBeat;
    // Pads overlap by their release, so one chord melts into the next, across the loop point too.
    for (int t : tones) mix.add(barStart, pad(midiToHz(t + 12), 4 * kBeatSeconds, 0.8, 1.2), 0.16);
    mix.add(barStart, pad(midiToHz(tones[0] - 12), 4 * kBeatSeconds, 0.5, 1.0), 0.22);
    const int harp[4] = {tones[0], tones[2], tones[0] + 12, tones[1] + 12};  // a spread chord, rising
    for (int b = 0; b < 4; ++b) mix.add(barStart + b * kBeat, pluck(noise, midiToHz(harp[b]), 1.6, 0.35), 0.2);
  }
  reverb(mix, 0.35, 2.5);
  return finish(mix, kMusicPeak);
}

bool writeWav(const std::string& path, const Samples& s) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>(v >> (8 * i))); };
  auto u16 = [&](std::uint16_t v) { out.put(static_cast<char>(v)); out.put(static_cast<char>(v >> 8)); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
  out.write("RIFF", 4); u32(36 + bytes); out.write("WAVE", 4);
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(kRate); u32(kRate * 2); u16(2); u16(16);
  out.write("data", 4); u32(bytes);
  for (float v : s) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767))));
  out.flush();
  return static_cast<bool>(out);
}

struct Recipe { const char* name; std::function<Samples()> make; };

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: zelvora-synth OUTDIR\n";
    return 2;
  }
  const Recipe recipes[] = {{"touch1", touch1},     {"touch2", touch2},   {"pop", pop},
                            {"wrong", wrong},       {"win", win},         {"correct3", correct3},
                            {"correct1", correct1}, {"brittlerille", brittlerille},
                            {"EnchantedValley", enchantedValley}};
  for (const auto& r : recipes) {
    const Samples s = r.make();
    const std::string path = std::string(argv[1]) + "/" + r.name + ".wav";
    if (!writeWav(path, s)) {
      std::cerr << "zelvora-synth: cannot write " << path << "\n";
      return 1;
    }
    std::cout << "zelvora-synth: " << r.name << " " << s.size() / static_cast<double>(kRate) << " s\n";
  }
  return 0;
}
