// What the three boxes over the board share: their layer on the stage, their plates and texts, their one click.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.hpp"
#include "state/shared.hpp"

namespace zelvora {
class App;
}

namespace zelvora::overlays {

// The plates of the boxes: grey, half seen through the board's picture, with a black edge.
inline constexpr plat::Color kPlateFill{0.5, 0.5, 0.5, 1}, kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};
inline constexpr double kPlateCorner = 12, kPlateEdge = 3, kDimAlpha = 0.2;

class BoxModule {
 protected:
  explicit BoxModule(App& app);
  ~BoxModule();
  BoxModule(const BoxModule&) = delete;
  BoxModule& operator=(const BoxModule&) = delete;

  // The box's objects go into one layer on top of the stage, above the board's scene.
  plat::Group& openLayer(const std::string& name);
  // Takes the layer and everything in it off the screen; nothing when no box is open.
  void closeLayer();
  bool isOpen() const { return layer_ != nullptr; }
  plat::Group* layer() const { return layer_.get(); }

  std::shared_ptr<plat::Image> picture(const std::string& path);
  // A black rectangle as wide as the visible area and this high, centred on the content area.
  std::shared_ptr<plat::Rect> dim(double height);
  // The same over the whole visible area.
  std::shared_ptr<plat::Rect> dimScreen() { return dim(p_.display.actualContentHeight); }
  std::shared_ptr<plat::Rect> plate(const std::string& name, double x, double y, double w, double h);
  std::shared_ptr<plat::Text> text(const std::string& s, double x, double y, const std::string& font, double size,
                                   plat::Color colour);

  // The box's click, loaded at most once however often the box opens.
  void loadClick();
  void click(int channel);

  App& app_;
  plat::Platform& p_;
  Shared& shared_;

 private:
  std::shared_ptr<plat::Group> layer_;
  plat::SoundPtr click_;
};

}  // namespace zelvora::overlays
