// The consent scenes' common look, and the two result screens built from it.
#include "screens/consentlook.hpp"

#include <utility>

#include "platform/widgets.hpp"
#include "state/app.hpp"
#include "state/progress.hpp"

namespace zelvora::consent {

namespace {

// Builds the pieces that the consent scenes have in common and assembles a result screen from
// them. Constructing a result screen stores its answer; create then adds the background, the
// title, the message and the close button, in that order, so that the background lies under the
// rest. Releasing the close button goes to "mainOriginal" and removes the result screen. The text
// helpers return what they add, which lets a caller name it.
constexpr plat::Color kBackground{0.95, 0.95, 1, 1};
// Totals for both sides: the centred rectangle reaches 100 units past the left and right edges and
// 200 past the top and bottom.
constexpr double kBackgroundExtraWidth = 200, kBackgroundExtraHeight = 400;
const std::string kTitle = "Εξατομικεύστε Την Διαφημιστική Σας Εμπειρία";
constexpr double kTitleSize = 30, kBodySize = 22, kBodyMargin = 20;
// A larger divisor lies lower: with H = 1000 the title is at 1000 - 800 = 200 and the close button
// at 1000 - 100 = 900.
constexpr double kTitleDivisor = 1.25, kCloseDivisor = 10;  // the result screens' y: H - H / divisor
constexpr double kCloseLabelSize = 32;

class ResultScreen : public plat::Scene {
 public:
  // The message is taken by value and moved into the member. The divisor must not be zero, since
  // create divides H by it.
  ResultScreen(App& app, long long answer, std::string message, double messageDivisor)
      : p_(app.platform()), shared_(app.shared()), message_(std::move(message)), messageDivisor_(messageDivisor) {
    p_.store.save(progress::kConsentFile, answer);  // at every entry, before the screen is built
  }

  void create(plat::Group& view) override {
    const double W = shared_._W, H = shared_._H;
    addBackground(p_, view, W, H);
    addTitle(p_, view, W, H - H / kTitleDivisor);
    addBody(p_, view, message_, W, H - H / messageDivisor_)->name = "message";
    auto close = plat::newButton(p_.display, p_.touch, &view,
                                 {.label = "ΚΛΕΙΣΙΜΟ",
                                  .shape = plat::ButtonShape::RoundedRect,
                                  .cornerRadius = kButtonRadius,
                                  .width = kButtonWidth,
                                  .height = kButtonHeight,
                                  .x = W / 2,
                                  .y = H - H / kCloseDivisor,
                                  .fontSize = kCloseLabelSize,
                                  .labelDefault = kBlack,
                                  .labelOver = kBlack,
                                  .onRelease = [this](const plat::TouchEvent&, plat::Button&) {
                                    // The next scene is requested first, then this one is removed
                                    // under its own name. No member is used after the removal, and
                                    // it should stay the last step.
                                    p_.scenes.gotoScene("mainOriginal");
                                    p_.scenes.removeScene(sceneName());
                                    return true;
                                  }});
    close->name = "close";
  }

 private:
  plat::Platform& p_;
  Shared& shared_;
  std::string message_;
  double messageDivisor_;
};

}  // namespace

// Must be called before the other pieces are added, or it would cover them. For W = 640 and H =
// 960 it is 840 x 1360, centred on the content area.
void addBackground(plat::Platform& p, plat::Group& view, double W, double H) {
  auto bg = p.display.newRect(&view, W / 2, H / 2, W + kBackgroundExtraWidth, H + kBackgroundExtraHeight);
  bg->fill = kBackground;
}

// Only y is left to the caller, because the question and the result screens place the same title
// at different heights.
std::shared_ptr<plat::Text> addTitle(plat::Platform& p, plat::Group& view, double W, double y) {
  auto t = p.display.newText(&view, {.text = kTitle, .x = W / 2, .y = y, .font = plat::kSystemFontBold,
                                     .fontSize = kTitleSize, .width = W / 2, .align = plat::Align::Center});
  t->fill = kBlack;
  t->name = "title";
  return t;
}

// The margin of 20 is shared by both sides, 10 each, as the text is centred on W / 2. The text
// gets no name here; callers set one on the returned object.
std::shared_ptr<plat::Text> addBody(plat::Platform& p, plat::Group& view, const std::string& text, double W,
                                    double y) {
  auto t = p.display.newText(&view, {.text = text, .x = W / 2, .y = y, .fontSize = kBodySize,
                                     .width = W - kBodyMargin, .align = plat::Align::Left});
  t->fill = kBlack;
  return t;
}

std::unique_ptr<plat::Scene> makeResultScreen(App& app, long long answer, std::string message, double messageDivisor) {
  return std::make_unique<ResultScreen>(app, answer, std::move(message), messageDivisor);
}

}  // namespace zelvora::consent
