// The extra-words box over the board: the rule of the extra-word reward and how many extra words count toward it.
#include "overlays/moduleextra.hpp"

#include <array>
#include <string>
#include <vector>

#include "state/progress.hpp"

namespace zelvora::overlays {

namespace {

constexpr int kCloseChannel = channels::kButtonClick;
constexpr double kPlateAlpha = 0.8, kBackW = 155, kBackH = 80, kBackY = 80, kPanelW = 450, kPanelH = 500;
constexpr double kLabelSize = 30, kLineSize = 37;
constexpr plat::Color kCountColour{1, 1, 0, 1};
const std::array<const char*, 5> kRuleLines{"Αν βρείτε λέξη που δεν", "ψάχνουμε, αποθηκεύεται",
                                            "εδώ! Για κάθε δέκα λέξεις", "κερδίζετε 16 νομίσματα!",
                                            "Ψάξτε κάθε συνδυασμό!"};

}  // namespace

void ModuleExtra::extrabox() {
  const long long count = progress::read(p_.store, progress::kExtraWordsFile);
  loadClick();

  openLayer("extrabox");
  const double cx = shared_._W / 2, cy = shared_._H / 2;
  picture("images/categoriesbg.jpg");
  backPlate_ = plate("removesetbox", cx, kBackY, kBackW, kBackH);
  backPlate_->alpha = kPlateAlpha;
  dimScreen();  // over the back plate, under its label
  text("Επιστροφή", cx, kBackY, plat::kSystemFont, kLabelSize, kWhite);
  plate("extrapanel", cx, cy, kPanelW, kPanelH)->alpha = kPlateAlpha;

  std::vector<std::shared_ptr<plat::Text>> lines;
  for (const char* s : kRuleLines) lines.push_back(text(s, cx, 0, plat::kSystemFont, kLineSize, kWhite));
  lines.push_back(text("Έχετε βρει " + std::to_string(count) + " / 10 λέξεις", cx, 0, plat::kSystemFont, kLineSize,
                       kCountColour));
  // Each line below the one before by half that one's height and two thirds of its own; the first three of
  // its own heights above the panel's centre.
  for (size_t i = 0; i < lines.size(); ++i) {
    plat::Text& t = *lines[i];
    t.y = i == 0 ? cy - 3 * t.height() : lines[i - 1]->y + lines[i - 1]->height() / 2 + t.height() * 2 / 3;
  }

  // It leaves the touch unconsumed, like every button of the boxes.
  backPlate_->setTouchListener([this](const plat::TouchEvent& e) { return removesetbox(e), false; });
}

void ModuleExtra::removesetbox(const plat::TouchEvent& e) {
  if (e.phase != plat::Phase::Ended) return;
  click(kCloseChannel);
  backPlate_->clearTouchListener();
  backPlate_.reset();
  closeLayer();
  shared_.activeCheck1 = true;
}

}  // namespace zelvora::overlays
