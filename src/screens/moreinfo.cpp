// The information screen: change the answer to the consent question, or read the privacy policy.
#include <string>

#include "screens/consentscreens.hpp"
#include "screens/menuframe.hpp"
#include "screens/menuscreens.hpp"
#include "state/app.hpp"
#include "state/shared.hpp"

namespace zelvora {

namespace {

constexpr double kButtonWidth = 500, kButtonHeight = 150, kFontSize = 30;

// The frame drives this screen through three hooks: buildContent() makes two hidden boxes,
// attachListeners() gives them their touches, and showDelayed() reveals them with the back button.
class MoreInfo : public MenuFrame {
 public:
  explicit MoreInfo(App& app) : MenuFrame(app, kMoreInfoFrame) {}

 private:
  void buildContent(plat::Group& view) override {
    const double cx = shared_._W / 2, cy = shared_._H / 2;
    // The label has two lines and is aligned left, so the spaces that begin its second line decide
    // how far that line is set in.
    consent_ = newGreyBox(view, {.x = cx, .y = cy, .width = kButtonWidth, .height = kButtonHeight,
                                 .label = "ΕΞΑΤΟΜΙΚΕΥΜΕΝΗ ΔΙΑΦΗΜΙΣΗ\n       Πατήστε εδώ για αλλαγή",
                                 .font = plat::kSystemFontBold, .fontSize = kFontSize, .align = plat::Align::Left,
                                 .name = "consent", .hidden = true});
    // Lies 150 + 10 = 160 below the consent box, which leaves a gap of 10 between the two.
    privacy_ = newGreyBox(view, {.x = cx, .y = cy + kButtonHeight + 10, .width = kButtonWidth,
                                 .height = kButtonHeight, .label = "touch for PRIVACY POLICY",
                                 .font = plat::kSystemFontBold, .fontSize = kFontSize, .name = "privacy",
                                 .hidden = true});
  }

  // Needs the boxes from buildContent(), which create() has run by then. listenButton() records
  // both, so hide() clears them.
  void attachListeners() override {
    listenButton(consent_.box, plat::Phase::Began, [this] { go("gdprcheck"); });
    listenButton(privacy_.box, plat::Phase::Began,
                 [this] { p_.system.openURL(privacyPolicyUrl(p_.settings)); });
  }

  void showDelayed() override {
    consent_.setVisible(true);
    privacy_.setVisible(true);
  }

  GreyBox consent_, privacy_;
};

}  // namespace

std::unique_ptr<plat::Scene> makeMoreInfo(App& app) { return std::make_unique<MoreInfo>(app); }

}  // namespace zelvora
