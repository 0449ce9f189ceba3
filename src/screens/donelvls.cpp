// The completion screen: congratulations after a category's last level, a review link and the other games.
#include <string>

#include "screens/menuframe.hpp"
#include "screens/menuscreens.hpp"
#include "state/app.hpp"
#include "state/config.hpp"
#include "state/shared.hpp"

namespace zelvora {

namespace {

// Fills the menu frame with a grey panel and a column of texts and link boxes, each placed from
// the one above it. Sizes are measured from the first text, so a change of font or size moves the
// whole column. buildContent stores the three link boxes in members, and attachListeners uses
// them, so the boxes have to be built first. Touching a link opens the store page of its package.
const std::string kFont = "ubuntub.ttf";
constexpr double kFontSize = 32;
constexpr plat::Color kBlue{0, 0, 1, 1};
// The drop lowers the panel's centre: with H = 960 it is at 480 + 40 = 520, and the panel runs
// from 145 to 895.
constexpr double kPanelWidth = 550, kPanelHeight = 750, kPanelDrop = 40;
constexpr double kLinkWidth = 200, kLinkHeight = 100, kReviewWidth = 500, kReviewHeight = 80;

class DoneLevels : public MenuFrame {
 public:
  explicit DoneLevels(App& app) : MenuFrame(app, kDoneLevelsFrame) {}

 private:
  void buildContent(plat::Group& view) override {
    plat::Display& d = p_.display;
    const double cx = shared_._W / 2;
    auto panel = newGreyBox(view, {.x = cx, .y = shared_._H / 2 + kPanelDrop, .width = kPanelWidth,
                                   .height = kPanelHeight, .name = "panel"});
    // Leaves y unset; the caller places the text afterwards, once a height has been measured.
    auto text = [&](const std::string& s, bool blue = false) {
      auto t = d.newText(&view, {.text = s, .x = cx, .font = kFont, .fontSize = kFontSize,
                                 .align = plat::Align::Center});
      t->fill = blue ? kBlue : plat::Color{1, 1, 1, 1};
      return t;
    };
    auto t1 = text("Ολοκληρώσατε όλες τις πίστες!");
    // One line's height serves for all the texts placed by below, which share font and size and
    // are single lines.
    const double h = t1->height();
    // Panel top plus 30 of padding plus half a line: with the centre at 520 and h = 40, 520 - 375
    // + 30 + 20 = 195.
    t1->y = panel.box->y - kPanelHeight / 2 + 30 + h / 2;
    // The gap is the free space between two lines: with h = 40 and gap 10 the centres are 50
    // apart.
    auto below = [&](const std::shared_ptr<plat::Text>& above, const std::string& s, double gap, bool blue) {
      auto t = text(s, blue);
      t->y = above->y + h + gap;
      return t;
    };
    auto t2 = below(t1, "Μπράβο!", 10, true);
    auto t3 = below(t2, "Δείτε και τις άλλες κατηγορίες!", 10, false);
    auto t4 = below(t3, "Αν σας αρέσει το Zelvora", 40, true);
    auto t5 = below(t4, "αφήστε μας μια θετική κριτική!", 10, true);
    // A box's y is its centre, so half of its 80 units comes out of this distance. With h = 40,
    // the box starts 20 below the last text.
    const double reviewY = t5->y + t5->height() + 40;
    review_ = link(view, cx, reviewY, kReviewWidth, kReviewHeight, "Πατήστε εδώ για κριτική!", "kritbutt");
    auto t6 = text("Μέχρι την επόμενη ενημέρωση");
    // The first 40 is the lower half of the review box, the second is spacing; the line height
    // comes on top.
    t6->y = reviewY + 40 + 40 + t6->height();
    auto t7 = below(t6, "μπορείτε να δείτε και τα άλλα", 10, false);
    auto t8 = below(t7, "μας παιχνίδια!", 10, false);
    // Half a box plus 10 to either side of the centre leaves 20 between the two links.
    const double gamesY = t8->y + t8->height() + 50, dx = kLinkWidth / 2 + 10;
    tornavel_ = link(view, cx - dx, gamesY, kLinkWidth, kLinkHeight, "Tornavel", "tornavel");
    quendrix_ = link(view, cx + dx, gamesY, kLinkWidth, kLinkHeight, "Quendrix", "quendrix");
  }

  GreyBox link(plat::Group& view, double x, double y, double w, double h, const std::string& label,
               const std::string& name) {
    return newGreyBox(view, {.x = x, .y = y, .width = w, .height = h, .label = label, .font = kFont,
                             .fontSize = kFontSize, .name = name});
  }

  void attachListeners() override {
    const std::pair<const GreyBox*, std::string> links[] = {
        {&review_, config::kPackageId}, {&tornavel_, kTornavelPackage}, {&quendrix_, "com.velmorin.quendrix"}};
    // The package is captured by copy because the links array is gone when a touch arrives.
    // activeCheck1 is read when the check runs, not when the listener is attached.
    for (const auto& [button, package] : links)
      listenButton(button->box, plat::Phase::Began, [this, package] {
        openStorePage(package);
      }, [this] { return shared_.activeCheck1; });
  }

  GreyBox review_, tornavel_, quendrix_;
};

}  // namespace

std::unique_ptr<plat::Scene> makeDoneLevels(App& app) { return std::make_unique<DoneLevels>(app); }

}  // namespace zelvora
