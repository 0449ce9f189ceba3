// The board's disc and fact lines, as its builder places them; the fact-line fit test holds the committed lines
// to the board itself, so a change there shows.
#include "levelgen/fact_fit.hpp"

#include <SDL_ttf.h>

#include <cmath>

#include "platform/display.hpp"
#include "platform/resources.hpp"
#include "platform/sdl/media.hpp"

namespace zelvora::levelgen {

namespace {

constexpr double kDiscX = 320, kDiscY = 735, kDiscRadius = 200;  // over the wheel base, centred on it
constexpr double kWheelBottom = 950;
constexpr double kFactSize = 25;
// Line 1 stands this many half line heights, and 18 pixels more, above the wheel base's bottom.
constexpr double kGeneralSpread = 12.1, kThemedSpread = 12, kFirstLineLift = 18;

}  // namespace

struct FactFit::Impl {
  plat::Resources resources{{}};
  bool ttf = TTF_WasInit() || TTF_Init() == 0;
  plat::sdl::Media media{resources};
};

FactFit::FactFit() : impl_(std::make_unique<Impl>()) {}
FactFit::~FactFit() = default;

bool FactFit::ready() const { return impl_->ttf && impl_->media.font(plat::kSystemFontBold, kFactSize) != nullptr; }

bool FactFit::fits(int category, int k, const std::string& line) {
  if (!ready()) return false;
  const plat::TextMetrics m = impl_->media.measureText(plat::kSystemFontBold, kFactSize, line, 0);
  const double spread = category == 1 ? kGeneralSpread : kThemedSpread;
  const double y = kWheelBottom - spread * m.height / 2 - kFirstLineLift + (k - 1) * m.height;
  // The edge of the line's box farther from the centre stays on the red face, inside the base's grey ring.
  const double dy = std::abs(y - kDiscY) + m.height / 2;
  if (dy >= kDiscRadius) return false;
  const double half = std::sqrt(kDiscRadius * kDiscRadius - dy * dy);
  return kDiscX - m.width / 2 >= kDiscX - half && kDiscX + m.width / 2 <= kDiscX + half;
}

}  // namespace zelvora::levelgen
