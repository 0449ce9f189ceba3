// What the three boxes over the board share: their layer on the stage, their plates and texts, their one click.
#include "overlays/box.hpp"

#include "state/app.hpp"

namespace zelvora::overlays {

namespace {
// Holds one layer for a box and puts pictures, plates and texts into it. openLayer has to come
// before the drawing helpers, because they hand the current layer to the display as the parent,
// and closeLayer then takes the whole box down in one step.
const std::string kClickFile = "audio/touch2.mp3";
}  // namespace

BoxModule::BoxModule(App& app) : app_(app), p_(app.platform()), shared_(app.shared()) {}

// A module unloaded with its box open takes the box with it.
BoxModule::~BoxModule() { closeLayer(); }

plat::Group& BoxModule::openLayer(const std::string& name) {
  // Closing first keeps a module to one layer, so a second opening replaces the box instead of
  // stacking on it.
  closeLayer();
  layer_ = p_.display.newGroup();
  layer_->name = name;
  return *layer_;
}

void BoxModule::closeLayer() {
  if (!layer_) return;
  layer_->removeSelf();
  // The empty handle makes a repeated call return early, as when the destructor follows an
  // ordinary close.
  layer_.reset();
}

std::shared_ptr<plat::Image> BoxModule::picture(const std::string& path) {
  auto img = p_.display.newImage(layer_.get(), path);
  img->x = shared_._W / 2;
  img->y = shared_._H / 2;
  return img;
}

std::shared_ptr<plat::Rect> BoxModule::dim(double height) {
  auto& d = p_.display;
  auto r = d.newRect(layer_.get(), shared_._W / 2, shared_._H / 2, d.actualContentWidth, height);
  r->fill = kBlack;
  r->alpha = kDimAlpha;
  return r;
}

std::shared_ptr<plat::Rect> BoxModule::plate(const std::string& name, double x, double y, double w, double h) {
  auto r = p_.display.newRoundedRect(layer_.get(), x, y, w, h, kPlateCorner);
  r->fill = kPlateFill;
  r->stroke = kBlack;
  r->strokeWidth = kPlateEdge;
  r->name = name;
  return r;
}

// Callers that place a text by its height pass 0 for y, then set it once the height can be
// measured.
std::shared_ptr<plat::Text> BoxModule::text(const std::string& s, double x, double y, const std::string& font,
                                            double size, plat::Color colour) {
  auto t = p_.display.newText(
      layer_.get(), {.text = s, .x = x, .y = y, .font = font, .fontSize = size, .align = plat::Align::Center});
  t->fill = colour;
  return t;
}

void BoxModule::loadClick() {
  if (!click_) click_ = p_.audio.loadSound(kClickFile);
}

void BoxModule::click(int channel) {
  loadClick();
  p_.audio.play(click_, {.channel = channel});
}

}  // namespace zelvora::overlays
