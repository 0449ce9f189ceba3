// The consent question: may the advertising service personalise adverts? The answer goes to a preference.
#include <string>

#include "platform/widgets.hpp"
#include "screens/consentlook.hpp"
#include "screens/consentscreens.hpp"
#include "state/app.hpp"
#include "state/config.hpp"

namespace zelvora {

namespace {

using consent::kBlack;
using consent::kWhite;

// Each element's y is H - H / divisor.
constexpr double kNameDivisor = 1.04, kTitleDivisor = 1.15, kExplanationDivisor = 1.6, kAgeDivisor = 2.5,
                 kLearnMoreDivisor = 3, kAgreeDivisor = 4.1, kRefuseDivisor = 7, kNoteDivisor = 20;

constexpr plat::Color kNameColour{1, 0, 0, 1};
constexpr double kNameSize = 30;
constexpr plat::Color kLearnMoreColour{1, 0.2, 0.2, 1};
constexpr double kLearnMoreWidth = 240, kLearnMoreHeight = 40, kLearnMoreSize = 22;
constexpr plat::Color kAgreeFill{0.2, 1, 0.2, 1};
constexpr double kAgreeSize = 42, kRefuseSize = 32;

// Only the first mention of the name varies with the argument; the rest of the sentence is fixed
// text.
std::string explanation(const std::string& appName) {
  return "Το " + appName +
         " (Zelvora) εξατομικεύει την διαφημιστική εμπειρία σας με την Tervanix. Η Tervanix και οι συνεργάτες "
         "της ενδέχεται να συγκεντρώνουν και να επεξεργάζονται προσωπικά δεδομένα όπως το αναγνωριστικό "
         "συσκευής, δεδομένα τοποθεσίας, και άλλα δημογραφικά και γενικού ενδιαφέροντος δεδομένα ώστε να "
         "παρέχει μια διαφημιστική εμπειρία στα μέτρα σας. Δίνοντας την συγκατάθεσή σας για βελτιωμένη "
         "διαφημιστική εμπειρία, θα βλέπετε διαφημίσεις οι οποίες, η Tervanix και οι συνεργάτες της, πιστεύουν "
         "ότι θα είναι πιο σχετικές με εσάς.";
}

// Lays out the question and sends its buttons through button(), which turns a plain action into a
// release handler. Both answers end in answer(), which stores the preference and moves to the
// matching result screen; that screen then saves its own number for the answer. The link to the
// privacy page leaves the question standing.
class GdprCheck : public plat::Scene {
 public:
  explicit GdprCheck(App& app) : p_(app.platform()), shared_(app.shared()) {}

  void create(plat::Group& view) override {
    const double W = shared_._W, H = shared_._H;
    // With H = 1000 the divisors 1.04, 2.5 and 20 give about 38, 600 and 950. Divisors must stay
    // above 1 to keep an element on the screen, and rising divisors run down it.
    auto y = [H](double divisor) { return H - H / divisor; };
    // First, so that every text and button added later lies over it.
    consent::addBackground(p_, view, W, H);

    // This name comes from the configuration, while the explanation below is given the one the
    // system reports.
    auto name = p_.display.newText(&view, {.text = config::kAppName, .x = W / 2, .y = y(kNameDivisor),
                                           .font = plat::kSystemFontBold, .fontSize = kNameSize, .width = W / 2,
                                           .align = plat::Align::Center});
    name->fill = kNameColour;
    name->name = "appname";
    consent::addTitle(p_, view, W, y(kTitleDivisor));
    consent::addBody(p_, view, explanation(p_.system.appName()), W, y(kExplanationDivisor))->name = "explanation";
    consent::addBody(p_, view,
                     "Συμφωνώντας, επιβεβαιώνετε ότι είστε άνω των 16 ετών και θα θέλατε εξατομικευμένη "
                     "διαφημιστική εμπειρία.",
                     W, y(kAgeDivisor))
        ->name = "age";

    // No shape is named, so this is a plain Rect in the default fill. The x is left out here and
    // in the other two, as button() sets it.
    button(view, {.label = "Μάθετε περισσότερα", .width = kLearnMoreWidth, .height = kLearnMoreHeight,
                  .y = y(kLearnMoreDivisor), .fontSize = kLearnMoreSize, .labelDefault = kLearnMoreColour,
                  .labelOver = kLearnMoreColour},
           "learnmore", [this] { p_.system.openURL(privacyPolicyUrl(p_.settings)); });
    // The rest and pressed colours are equal for fill and label, because the defaults would
    // otherwise turn the button grey and its label dark while pressed.
    button(view, {.label = "ΝΑΙ, ΣΥΜΦΩΝΩ", .shape = plat::ButtonShape::RoundedRect,
                  .cornerRadius = consent::kButtonRadius, .width = consent::kButtonWidth,
                  .height = consent::kButtonHeight, .y = y(kAgreeDivisor), .fillDefault = kAgreeFill,
                  .fillOver = kAgreeFill, .fontSize = kAgreeSize, .labelDefault = kWhite, .labelOver = kWhite},
           "agree", [this] { answer(true, "gdpryes"); });
    // The second argument of answer must fit the first: "gdprno" stores the number for a refusal,
    // so a mismatch would leave the preference and the file disagreeing.
    button(view, {.label = "ΟΧΙ, ΕΥΧΑΡΙΣΤΩ", .shape = plat::ButtonShape::RoundedRect,
                  .cornerRadius = consent::kButtonRadius, .width = consent::kButtonWidth,
                  .height = consent::kButtonHeight, .y = y(kRefuseDivisor), .fillDefault = kWhite,
                  .fillOver = kWhite, .fontSize = kRefuseSize, .labelDefault = kBlack, .labelOver = kBlack},
           "refuse", [this] { answer(false, "gdprno"); });

    consent::addBody(p_, view,
                     "Καταλαβαίνω ότι θα βλέπω ακόμα διαφημίσεις, αλλά ίσως να μην είναι τόσο σχετικές με τα "
                     "ενδιαφέροντά μου.",
                     W, y(kNoteDivisor))
        ->name = "note";
  }

 private:
  // Centred across the screen; acts when a touch ends on it.
  void button(plat::Group& view, plat::ButtonOptions o, const char* name, std::function<void()> act) {
    // Overrides any x in the options.
    o.x = shared_._W / 2;
    // The action is moved into the handler, which owns it for as long as the button keeps the
    // handler. A press that slides off and ends elsewhere does not run it, so a touch can still be
    // withdrawn.
    o.onRelease = [act = std::move(act)](const plat::TouchEvent&, plat::Button&) {
      act();
      // Reports the touch as consumed.
      return true;
    };
    plat::newButton(p_.display, p_.touch, &view, std::move(o))->name = name;
  }

  // Must be the last thing a handler does, since it removes the scene that the handler belongs to.
  void answer(bool agreed, const char* next) {
    // Stored before the scene change, so the next scene already finds the answer. This is the
    // value readConsent returns; until it is set, readConsent returns nothing.
    p_.prefs.setBool(kConsentGroup, kConsentKey, agreed);
    p_.scenes.gotoScene(next);
    // Removed by its own name after the next scene has been requested; no member is used
    // afterwards.
    p_.scenes.removeScene(sceneName());
  }

  // References only: the App that supplies both must outlive the scene.
  plat::Platform& p_;
  Shared& shared_;
};

}  // namespace

std::unique_ptr<plat::Scene> makeGdprCheck(App& app) { return std::make_unique<GdprCheck>(app); }

}  // namespace zelvora
