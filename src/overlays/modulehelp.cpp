// The hint box over the board: what it reads, its layout, the sponsor banner, its close, and the hint letters' end.
#include "overlays/modulehelp.hpp"

#include <exception>
#include <iostream>

#include "state/app.hpp"
#include "state/progress.hpp"
#include "state/services.hpp"

namespace zelvora::overlays {

namespace {

// Opens the hint box, lays it out and takes it down again. helpbox fills an Opening from the saved
// progress and the level table, keeps it in open_, and only then draws the box, its grid, the hint
// cells and the offers. The hint letters sit in shared_.correctlettersh on the stage itself,
// outside the box's layer, so they outlast removehelpbox until removehleft clears them.
constexpr int kClickChannel = channels::kCloseClick;
constexpr plat::Color kBlue{0, 0, 1, 1}, kRed{1, 0, 0, 1}, kDefaultTextColour{};
constexpr double kDimExtraHeight = 400;
constexpr double kTitleSize = 20, kOfferLineSize = 24, kStripLineSize = 25, kButtonLabelSize = 25;
constexpr double kOfferW = 300, kOfferH = 100, kOfferGap = 5;
constexpr double kStripH = 90, kStripInset = 10, kStripCorner = 5, kStripEdge = 2, kStripGap = 10;
constexpr double kBannerW = 360, kBannerH = 120, kBannerEdge = 2, kBannerGap = 4;
constexpr double kButtonW = 150, kButtonH = 80, kButtonInset = 100, kButtonRise = 100;

}  // namespace

ModuleHelp::ModuleHelp(App& app) : BoxModule(app) {
  for (auto& list : shared_.correctlettersh) list = {};
}

void ModuleHelp::Offer::setAlpha(double a) {
  plate->alpha = a;
  for (auto& l : lines) l->alpha = a;
}

void ModuleHelp::helpbox() {
  auto o = std::make_unique<Opening>();
  // This opening's handles on the two services.
  o->ads = shared_.tervanix ? shared_.tervanix : p_.ads.get();
  o->survey = p_.survey.get();
  if (!readOpening(*o)) {
    // No box without a level table: the board must not stay locked.
    shared_.activeCheck1 = true;
    return;
  }
  o->net = &p_.net;
  // Only an opening that was read in full becomes open_; a failed read drops the local one and
  // leaves the member as it was.
  open_ = std::move(o);
  Opening& op = *open_;
  loadClick();
  drawBox(op);
  // buildGrid takes the side of its cells from shared_.boxsize, so this has to be set before it
  // runs.
  shared_.boxsize = op.helplevel->sizeofbox;
  buildGrid(op);
  buildHintCells(op);
  // Has to follow buildHintCells, which sets each letter it makes to bought or hidden and would
  // overwrite the found opacity.
  showFoundWords(op);
  startOffers(op);
  op.helpbackbutton->setTouchListener([this](const plat::TouchEvent& e) { return removehelpbox(e); });
}

bool ModuleHelp::readOpening(Opening& o) {
  o.helpcategory = static_cast<int>(progress::read(p_.store, progress::kChosenCategoryFile));
  for (int w = 1; w <= levels::kWordSlots; ++w)
    o.helpfound[static_cast<size_t>(w - 1)] = progress::read(p_.store, progress::foundWordFile(w));
  // helpletterF checks the price against this shared balance, not the store, so each opening
  // refreshes it.
  shared_.coinsstackedG = progress::read(p_.store, progress::kCoinsFile);
  if (!progress::validCategory(o.helpcategory)) {
    std::cerr << "zelvora: the hint box has no level: no category is chosen\n";
    return false;
  }
  const progress::Category& c = progress::category(o.helpcategory);
  o.helplevelnumber = static_cast<int>(progress::read(p_.store, c.currentFile));
  // A finished category shows its last level.
  if (o.helplevelnumber >= c.count + 1) o.helplevelnumber -= 1;
  o.module = c.prefix + std::to_string(o.helplevelnumber);
  // A load that throws becomes a plain false, which lets helpbox unlock the board.
  try {
    o.helplevel = app_.levels().load(o.module);
  } catch (const std::exception& e) {
    std::cerr << "zelvora: the hint box cannot load " << o.module << ": " << e.what() << "\n";
    return false;
  }
  o.shape = levels::grid_shape(o.helpcategory, o.helplevelnumber);
  return true;
}

ModuleHelp::Offer ModuleHelp::drawOffer(const std::string& name, double x, double y,
                                        const std::array<const char*, 3>& lines) {
  Offer offer;
  offer.plate = plate(name, x, y, kOfferW, kOfferH);
  double top = y - kOfferH / 2;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto t = text(lines[i], x, 0, kHelpFont, kOfferLineSize, kWhite);
    t->y = top + t->height() / 2;
    top += t->height();
    t->name = name + "line";
    offer.lines[i] = t;
  }
  offer.setAlpha(kOfferDim);
  return offer;
}

void ModuleHelp::drawBox(Opening& o) {
  auto& d = p_.display;
  const double W = shared_._W, H = shared_._H;
  openLayer("helpbox");
  picture("images/gamebg.jpg");
  dim(H + kDimExtraHeight);
  auto title = text("Βοήθειες!", W / 2, 0, kHelpFont, kTitleSize, kRed);
  title->y = title->height() / 2;
  title->alpha = 0;
  title->name = "helptitle";

  // Comes to about 183.3 above H. The plates then end 133.3 above it and clear the banner, whose
  // top edge is 124 above it.
  const double offerY = H - 2.2 * kOfferH / 1.2;
  o.surveyoffer = drawOffer("surveyoffer", W / 2 - kOfferGap - kOfferW / 2, offerY,
                            {"Απαντήστε σε λίγες", "ερωτήσεις για να κερδί-", "σετε 8 νομίσματα!"});
  o.adoffer = drawOffer("adoffer", W / 2 + kOfferGap + kOfferW / 2, offerY,
                        {"Δείτε μια διαφήμιση", "για να κερδίσετε 4", "νομίσματα!"});

  // The layout is worked out upward from the offers: half a plate, the gap and half the strip put
  // this centre 105 above offerY.
  const double stripY = offerY - kOfferH / 2 - kStripGap - kStripH / 2;
  auto strip = d.newRoundedRect(layer(), W / 2, stripY, W - kStripInset, kStripH, kStripCorner);
  strip->stroke = kBlack;
  strip->strokeWidth = kStripEdge;
  strip->name = "helpstrip";
  auto above = text("Ακουμπήστε τα κουτάκια για να δείτε τα γράμματα!", W / 2, 0, kHelpFont, kStripLineSize, kBlue);
  // The two lines meet at the strip's centre, this one standing on it and the next hanging from
  // it.
  above->y = stripY - above->height() / 2;
  auto below = text("Χρειάζεστε 2 νομίσματα για κάθε γράμμα!", W / 2, 0, kHelpFont, kStripLineSize, kBlue);
  below->y = stripY + below->height() / 2;

  o.sponsorbanner = d.newImageRect(layer(), "images/kavrena.jpg", kBannerW, kBannerH);
  o.sponsorbanner->x = W / 2;
  o.sponsorbanner->y = H - kBannerGap - kBannerH / 2;
  o.sponsorbanner->name = "sponsorbanner";
  // Its black edge: a picture has none of its own.
  auto edge = d.newRect(layer(), o.sponsorbanner->x, o.sponsorbanner->y, kBannerW, kBannerH);
  // Fully transparent, since the rectangle is drawn after the banner and would otherwise cover it.
  edge->fill = {0, 0, 0, 0};
  edge->stroke = kBlack;
  edge->strokeWidth = kBannerEdge;
  o.sponsorbanner->setTouchListener([this](const plat::TouchEvent& e) { return kavrenabtnzFunct(e); });

  // The buttons end 60 above the strip's centre and the strip's top edge is 45 above it, which
  // leaves a gap of 15.
  const double buttonY = stripY - kButtonRise;
  o.helpbackbutton = plate("removehelpbox", kButtonInset, buttonY, kButtonW, kButtonH);
  text("Επιστροφή", kButtonInset, buttonY, kHelpFont, kButtonLabelSize, kWhite);
  auto coinsbox = plate("coinsbox", W - kButtonInset, buttonY, kButtonW, kButtonH);
  shared_.coinspng = text("Νομίσματα:", coinsbox->x, 0, kHelpFont, kButtonLabelSize, kDefaultTextColour);
  // The label's lower edge lies on the plate's centre line, so the lower half stays free.
  shared_.coinspng->y = buttonY - shared_.coinspng->height() / 2;
  shared_.coinspng->name = "coinspng";
  shared_.coinstxt.reset();
  redrawCoinText(d, shared_);
}

bool ModuleHelp::kavrenabtnzFunct(const plat::TouchEvent& e) {
  if (e.phase == plat::Phase::Ended) {
    click(kClickChannel);
    p_.system.openURL("https://" + p_.settings.sponsorHost + "/");
  }
  return false;
}

bool ModuleHelp::removehelpbox(const plat::TouchEvent& e) {
  // Without an opening there is nothing to close, and the dereference below relies on this check.
  if (e.phase != plat::Phase::Ended || !open_) return false;
  Opening& o = *open_;
  click(kClickChannel);
  stopOffers();
  // The Opening still holds these objects after the layer is gone, and the banner's and back
  // button's listeners capture this, so the listeners are cleared by hand.
  for (plat::DisplayObject* obj : std::initializer_list<plat::DisplayObject*>{
           o.adoffer.plate.get(), o.surveyoffer.plate.get(), o.sponsorbanner.get(), o.helpbackbutton.get()})
    obj->clearTouchListener();
  closeLayer();  // every object of the box, its grid cells and their purchase handlers with it
  shared_.coinstxt.reset();
  shared_.coinspng.reset();
  hideFoundLetters(o);
  // The next opening loads the level table anew.
  o.helplevel.reset();
  app_.levels().unload(o.module);
  // Destroys what o refers to. Whatever reads it, such as the found flags in hideFoundLetters or
  // the module name in the unload, has to come earlier.
  release();
  shared_.activeCheck1 = true;
  return false;
}

// Over the board a found word shows only the board's own letters: its hint letters, and any other on its cells,
// are hidden.
void ModuleHelp::hideFoundLetters(const Opening& o) {
  // Crossing words keep separate letters at one point, both placed from the same cell, so
  // comparing x and y exactly finds them. If word 3 is found and word 7 is not, a bought letter of
  // word 7 on their common cell is hidden too.
  auto& lists = shared_.correctlettersh;
  for (size_t w = 0; w < lists.size(); ++w) {
    if (o.helpfound[w] != 1) continue;
    for (auto& found : lists[w]) {
      if (!found) continue;
      found->alpha = kHintHidden;
      for (auto& other : lists)
        for (auto& hint : other)
          if (hint && hint->x == found->x && hint->y == found->y) hint->alpha = kHintHidden;
    }
  }
}

// The opening's handles and state go; the services' start-up is the app's and stays.
void ModuleHelp::release() { open_.reset(); }

void ModuleHelp::removehleft() {
  auto& lists = shared_.correctlettersh;
  for (size_t k = 0; k < 8; ++k)
    for (auto& list : lists) {
      // A slot is null where no letter was made, for instance where a word has no eighth letter.
      if (!list[k]) continue;
      list[k]->removeSelf();
      // The slot must end up empty: buildHintCells takes a letter still there with an opacity
      // above 0.1 as bought, so a leftover would count as paid for in the next level.
      list[k].reset();
    }
}

}  // namespace zelvora::overlays
