// A rounded shape works out only its edge band and copies the rest: its pixels must be the ones that
// working out every pixel gives, for shapes from sub-pixel to full-screen, filled, ringed or both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl/painter.hpp"

namespace {

Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// Every pixel from the distance to the box's edge.
Uint32 direct(int x, int y, int w, int h, double hw, double hh, double r, double sw, SDL_Color fill, SDL_Color stroke) {
  r = std::clamp(r, 0.0, std::min(hw, hh));
  double qx = std::abs(x + 0.5 - w / 2.0) - hw + r, qy = std::abs(y + 0.5 - h / 2.0) - hh + r;
  double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  double d = std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
  double f = fill.a / 255.0 * std::clamp(0.5 - d, 0.0, 1.0);
  double k = sw > 0 ? stroke.a / 255.0 * std::clamp(0.5 - (std::abs(d) - sw / 2), 0.0, std::min(sw, 1.0)) : 0;
  double a = k + f * (1 - k);
  if (a <= 0) return 0;
  auto mix = [&](Uint8 cs, Uint8 cf) { return channel((cs * k + cf * f * (1 - k)) / a / 255.0); };
  return static_cast<Uint32>(channel(a)) << 24 | static_cast<Uint32>(mix(stroke.r, fill.r)) << 16 |
         static_cast<Uint32>(mix(stroke.g, fill.g)) << 8 | mix(stroke.b, fill.b);
}

TEST(RoundBox, EveryPixelIsTheOneItsDistanceToTheEdgeGives) {
  const SDL_Color red{255, 0, 0, 255}, grey{150, 155, 160, 255}, faint{255, 255, 255, 51}, none{0, 0, 0, 0},
      halfBlue{20, 40, 230, 128};
  struct Case {
    double hw, hh, r, sw;
    SDL_Color fill, stroke;
  } cases[] = {
      {200, 200, 200, 12, red, grey},      // the next-level disc
      {215, 215, 215, 0, grey, none},      // the wheel's base
      {40, 40, 40, 5, faint, grey},        // a round button, its ring over a faint fill
      {40, 40, 40, 5, none, grey},         // a ring alone
      {45.25, 44.75, 6.5, 0, grey, none},  // a grid box, at quarter pixels
      {250, 120, 30, 3.5, halfBlue, red},  // a box with a see-through fill
      {300, 480, 0, 2, grey, red},         // square corners, a screen's size
      {30, 0.5, 0.5, 0, red, none},        // a bar thinner than a pixel
      {0.25, 0.25, 0.25, 0, red, none},    // smaller than a pixel
      {2, 3, 2, 9, red, halfBlue},         // a stroke wider than the shape
      {60, 20, 100, 0.5, none, halfBlue},  // a radius past the half size, a hairline
  };
  for (const Case& c : cases) {
    SDL_Surface* s = plat::sdl::renderRoundBox(c.hw, c.hh, c.r, c.sw, c.fill, c.stroke);
    ASSERT_TRUE(s);
    int wrong = 0, lit = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint32 got;
        std::memcpy(&got, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        wrong += got != direct(x, y, s->w, s->h, c.hw, c.hh, c.r, c.sw, c.fill, c.stroke);
        lit += got != 0;
      }
    EXPECT_EQ(wrong, 0) << c.hw << " x " << c.hh << " r " << c.r << " stroke " << c.sw;
    EXPECT_GT(lit, 0) << c.hw << " x " << c.hh;
    SDL_FreeSurface(s);
  }
}

}  // namespace
