// Build tool: draws the game's pictures as SVG, one calm landscape per screen from one table of palettes.
//
//   zelvora-art NAME OUT.svg      NAME is a picture of the table below ("menubg", ..., "kavrena")
//
// A background is 900 x 1400 so that it still fills the letterbox bars of tall and wide screens; the
// 640 x 960 content area is its centre. Skies and hills are dark enough in the middle for white text, and
// flat enough that the white grid cells with black letters stand out from them.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 1400;

struct Scene {
  const char* name;
  const char* skyTop;
  const char* skyMiddle;
  const char* skyLow;
  const char* glow;          // colour of the sun or moon
  double lightX, lightY, lightR;
  bool crescent;             // a moon with a bite taken out
  int stars;                 // how many
  const char* hills[3];      // far to near
  const char* sea;           // "" for none
  double horizon;            // y of the far ridge
  unsigned seed;
  int confetti;              // the completion screen's bits of colour
};

// One look for every screen: the same layers, each screen its own hour of the day.
constexpr Scene kScenes[] = {
    {"menubg", "#1b2450", "#5b3f7a", "#e0876a", "#ffd9a0", 450, 860, 90, false, 40,
     {"#6a4a7e", "#47346a", "#2a2148"}, "#33407a", 900, 11, 0},
    {"categoriesbg", "#0f3350", "#1f5f7f", "#6fb4bf", "#fff3cf", 640, 520, 60, false, 0,
     {"#2f6f80", "#1f5166", "#123446"}, "#174a6a", 960, 23, 0},
    {"levelsbg", "#2a2140", "#6a4868", "#c98a5a", "#ffe0a8", 280, 800, 70, false, 20,
     {"#6b6a48", "#4a4e34", "#2c3222"}, "", 880, 37, 0},
    {"donebg", "#3a1f4a", "#a5485a", "#e0a05a", "#ffe08a", 450, 1000, 110, false, 0,
     {"#9a5a4a", "#6e3c3c", "#40222c"}, "", 1000, 41, 70},
    {"gamebg", "#0b1530", "#142a4a", "#1f4a5a", "#e8f0ff", 700, 300, 45, true, 120,
     {"#1f3e50", "#172f40", "#0f2030"}, "", 1120, 53, 0},
    {"settingsbg", "#161a33", "#2e2a52", "#5a3f66", "#f0e6ff", 220, 330, 50, true, 90,
     {"#3e3560", "#2c2748", "#1c1932"}, "", 1080, 67, 0},
};

// A small deterministic generator, so the same picture comes out of every build.
class Random {
 public:
  explicit Random(unsigned seed) : state_(seed * 2654435761u + 1) {}
  double unit() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / static_cast<double>(0x1000000);
  }

 private:
  unsigned state_;
};

// A ridge as a closed path: a sum of a few slow waves above `base`, filled down to the bottom edge.
std::string ridge(Random& rnd, double base, double amplitude) {
  struct Wave { double freq, phase, amp; };
  std::vector<Wave> waves;
  for (int i = 0; i < 4; ++i)
    waves.push_back({(i + 1) * (0.6 + rnd.unit()) * 2 * std::numbers::pi / kWidth, rnd.unit() * 6.3, amplitude / (i + 1.3)});
  std::ostringstream d;
  d.setf(std::ios::fixed);
  d.precision(1);
  d << "M-10," << kHeight + 10;
  for (int x = -10; x <= kWidth + 10; x += 15) {
    double y = base;
    for (const auto& w : waves) y -= w.amp * (0.5 + 0.5 * std::sin(w.freq * x + w.phase));
    d << " L" << x << "," << y;
  }
  d << " L" << kWidth + 10 << "," << kHeight + 10 << " Z";
  return d.str();
}

std::string background(const Scene& s) {
  Random rnd(s.seed);
  std::ostringstream o;
  o << R"~(<svg xmlns="http://www.w3.org/2000/svg" width=")~" << kWidth << R"~(" height=")~" << kHeight << R"~(" viewBox="0 0 )~"
    << kWidth << ' ' << kHeight << R"~(">
<defs>
  <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color=")~" << s.skyTop << R"~("/>
    <stop offset="0.45" stop-color=")~" << s.skyMiddle << R"~("/>
    <stop offset=")~" << s.horizon / kHeight << R"~(" stop-color=")~" << s.skyLow << R"~("/>
  </linearGradient>
  <radialGradient id="glow">
    <stop offset="0" stop-color=")~" << s.glow << R"~(" stop-opacity="0.55"/>
    <stop offset="1" stop-color=")~" << s.glow << R"~(" stop-opacity="0"/>
  </radialGradient>
  <radialGradient id="vignette" cx="0.5" cy="0.5" r="0.75">
    <stop offset="0.55" stop-color="#000" stop-opacity="0"/>
    <stop offset="1" stop-color="#000" stop-opacity="0.45"/>
  </radialGradient>
  <mask id="bite"><rect width=")~" << kWidth << R"~(" height=")~" << kHeight << R"~(" fill="#fff"/>)~";
  if (s.crescent)
    o << R"~(<circle cx=")~" << s.lightX + s.lightR * 0.45 << R"~(" cy=")~" << s.lightY - s.lightR * 0.25 << R"~(" r=")~"
      << s.lightR * 0.9 << R"~(" fill="#000"/>)~";
  o << R"~(</mask>
</defs>
<rect width="100%" height="100%" fill="url(#sky)"/>
)~";
  for (int i = 0; i < s.stars; ++i) {
    const double x = rnd.unit() * kWidth, y = rnd.unit() * s.horizon * 0.8, r = 0.8 + rnd.unit() * 1.8;
    o << R"~(<circle cx=")~" << x << R"~(" cy=")~" << y << R"~(" r=")~" << r << R"~(" fill="#fff" opacity=")~"
      << 0.25 + 0.5 * rnd.unit() << R"~("/>)~" << '\n';
  }
  o << R"~(<circle cx=")~" << s.lightX << R"~(" cy=")~" << s.lightY << R"~(" r=")~" << s.lightR * 3.2 << R"~(" fill="url(#glow)"/>
<circle cx=")~" << s.lightX << R"~(" cy=")~" << s.lightY << R"~(" r=")~" << s.lightR << R"~(" fill=")~" << s.glow
    << R"~(" mask="url(#bite)"/>
)~";
  // Far ridge, then the sea in front of it, then the near ridges further down: islands on the water.
  const bool sea = *s.sea != '\0';
  const double bases[3] = {s.horizon + 40, s.horizon + (sea ? 330 : 170), s.horizon + (sea ? 440 : 300)};
  const double heights[3] = {110, 150, 170};
  o << R"~(<path d=")~" << ridge(rnd, bases[0], heights[0]) << R"~(" fill=")~" << s.hills[0] << R"~("/>)~" << '\n';
  if (sea) {
    o << R"~(<rect x="0" y=")~" << s.horizon + 40 << R"~(" width=")~" << kWidth << R"~(" height=")~" << kHeight - s.horizon
      << R"~(" fill=")~" << s.sea << R"~("/>)~" << '\n';
    for (int i = 0; i < 14; ++i) {  // glints on the water
      const double y = s.horizon + 60 + rnd.unit() * 260, x = rnd.unit() * kWidth, w = 30 + rnd.unit() * 90;
      o << R"~(<rect x=")~" << x << R"~(" y=")~" << y << R"~(" width=")~" << w << R"~(" height="3" rx="1.5" fill=")~" << s.glow
        << R"~(" opacity="0.25"/>)~" << '\n';
    }
  }
  for (int i = 1; i < 3; ++i)
    o << R"~(<path d=")~" << ridge(rnd, bases[i], heights[i]) << R"~(" fill=")~" << s.hills[i] << R"~("/>)~" << '\n';
  const char* bits[] = {"#ffd45a", "#ff8a7a", "#8fd6ff", "#b6f09a", "#ffffff"};
  for (int i = 0; i < s.confetti; ++i) {
    const double x = rnd.unit() * kWidth, y = rnd.unit() * kHeight * 0.7, a = rnd.unit() * 180;
    o << R"~(<rect x=")~" << x << R"~(" y=")~" << y << R"~(" width="9" height="16" rx="2" fill=")~" << bits[i % 5]
      << R"~(" opacity="0.55" transform="rotate()~" << a << ' ' << x << ' ' << y << R"~()"/>)~" << '\n';
  }
  o << R"~(<rect width="100%" height="100%" fill="url(#vignette)"/>
</svg>
)~";
  return o.str();
}

// The sponsor's banner: a made-up mountain-tea maker, drawn at 360 x 120.
std::string banner() {
  return R"~(<svg xmlns="http://www.w3.org/2000/svg" width="360" height="120" viewBox="0 0 360 120">
<defs>
  <linearGradient id="bg" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#f6f1e3"/>
    <stop offset="1" stop-color="#e3ecd6"/>
  </linearGradient>
</defs>
<rect width="360" height="120" fill="url(#bg)"/>
<path d="M0,96 C60,80 120,104 180,92 C240,80 300,100 360,88 L360,120 L0,120 Z" fill="#9cc08a" opacity="0.6"/>
<path d="M0,106 C80,96 150,116 230,104 C290,96 330,108 360,102 L360,120 L0,120 Z" fill="#5f8f5a" opacity="0.7"/>
<g transform="translate(58,54)">
  <circle r="38" fill="#2f6a4f"/>
  <path d="M-20,14 C-18,-14 4,-26 22,-24 C22,-4 8,18 -20,14 Z" fill="#cfe6a8"/>
  <path d="M-20,14 C-6,2 6,-8 18,-20" stroke="#2f6a4f" stroke-width="3" fill="none" stroke-linecap="round"/>
</g>
<text x="112" y="62" font-family="DejaVu Sans" font-weight="bold" font-size="40" fill="#24503c">Kavrena</text>
<text x="114" y="86" font-family="DejaVu Sans" font-size="15" fill="#3d6b52">Τσάι του βουνού</text>
</svg>
)~";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: zelvora-art NAME OUT.svg\n";
    return 2;
  }
  const std::string_view name = argv[1];
  std::string svg;
  if (name == "kavrena") svg = banner();
  for (const auto& s : kScenes)
    if (name == s.name) svg = background(s);
  if (svg.empty()) {
    std::cerr << "zelvora-art: no picture called " << name << "\n";
    return 2;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << svg;
  out.flush();
  if (!out) {
    std::cerr << "zelvora-art: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
