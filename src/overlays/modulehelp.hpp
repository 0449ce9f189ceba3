// The hint box over the board, and the hint letters it leaves on the screen.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/grid_layout.hpp"
#include "levels/level_table.hpp"
#include "overlays/box.hpp"

namespace zelvora::overlays {

inline constexpr long long kLetterPrice = 2;
inline const std::string kHelpFont = "ubuntub.ttf";
// The two looks of an offer.
inline constexpr double kOfferDim = 0.5, kOfferLit = 1;
// Opacities of a hint letter, which are its state.
inline constexpr double kHintHidden = 0, kHintBought = 0.7, kHintFound = 1, kHintShownAbove = 0.1;

// Loading the module starts with empty hint-letter lists.
class ModuleHelp : BoxModule {
 public:
  explicit ModuleHelp(App& app);
  void helpbox();
  // Takes every hint letter off the screen and empties its slot.
  void removehleft();

 private:
  using TextPtr = std::shared_ptr<plat::Text>;
  using RectPtr = std::shared_ptr<plat::Rect>;

  // An offer: its plate and its three lines, which always share one opacity.
  struct Offer {
    RectPtr plate;
    std::array<TextPtr, 3> lines;
    void setAlpha(double a);
  };

  // What one opening reads, draws and runs, from `helpbox` until `removehelpbox`.
  struct Opening {
    int helpcategory = 0;
    std::array<long long, levels::kWordSlots> helpfound{};
    int helplevelnumber = 0;
    std::string module;
    std::shared_ptr<const levels::LevelTable> helplevel;
    levels::GridShape shape;
    std::vector<RectPtr> helpgrid;  // by cell number, from 1
    std::vector<int> letterid;      // by cell number; 0 = no hint cell
    bool isconnected = true;
    plat::Ads* ads = nullptr;
    plat::Survey* survey = nullptr;
    plat::Net* net = nullptr;
    Offer surveyoffer, adoffer;
    std::shared_ptr<plat::Image> sponsorbanner;
    RectPtr helpbackbutton;
    std::optional<plat::Timers::Id> checkavaadstimer, checkavasurvtimer;
    // The timers of this opening do nothing once it is gone, also when the module goes with its box open.
    plat::Guard guard = plat::makeGuard();
  };

  // modulehelp.cpp: reading the state, the box's layout, the sponsor banner and the close.
  bool readOpening(Opening& o);
  void drawBox(Opening& o);
  Offer drawOffer(const std::string& name, double x, double y, const std::array<const char*, 3>& lines);
  bool kavrenabtnzFunct(const plat::TouchEvent& e);
  bool removehelpbox(const plat::TouchEvent& e);
  void hideFoundLetters(const Opening& o);
  void release();

  // modulehelp_cells.cpp: the grid, the hint cells, the purchase and the found words.
  void buildGrid(Opening& o);
  void buildHintCells(Opening& o);
  bool helpletterF(const plat::TouchEvent& e, int cell);
  void showFoundWords(const Opening& o);

  // modulehelp_offers.cpp: the advert and survey offers and the connectivity probe.
  void startOffers(Opening& o);
  void checkavaads();
  void checkavasurv();
  bool showthead(const plat::TouchEvent& e);
  bool showthepoll(const plat::TouchEvent& e);
  bool checkconnection(const std::optional<std::string>& host = std::nullopt);
  void stopOffers();

  std::unique_ptr<Opening> open_;
};

}  // namespace zelvora::overlays
