// The frame of the menu-type screens: background, dim layer, sliding title, back button, music and touch sound.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "platform/widgets.hpp"

namespace zelvora {

class App;
struct Shared;

// One screen's row of the frame: what it shows and how its back button behaves.
struct FrameSpec {
  bool titleBox = true;
  std::string title;
  std::string background;  // picture, drawn at its own size
  std::string music;       // "" = no music
  double slideEndY = 0;    // where the title box stops
  std::string backTo;      // "" = no back button
  plat::Phase backPhase = plat::Phase::Began;
  // The completion screen: its back button acts only while the input gate is open, gets its listener only
  // when the timer shows it, and the screen removes itself as soon as it is about to disappear.
  bool completion = false;
  bool clearsLeaveRequest = false;  // sets `tomenufrommodule` to false when the module loads
  double dimExtraHeight = 400;      // the dim layer is this much higher than the content
};

inline constexpr double kTitleBoxHeight = 100;
inline constexpr double kTitleStartY = -3 * kTitleBoxHeight;  // out of sight above the top edge
inline constexpr double kSlideMs = 700;
inline constexpr double kFrameTimerMs = 1000;
inline const std::string kSlideTag = "transTag";
inline const std::string kTouchSound = "audio/touch1.mp3";
// The maker's other word game, promoted on the menu and the completion screen.
inline const std::string kTornavelPackage = "com.velmorin.tornavel";

// The rows of the five screens.
extern const FrameSpec kMenuFrame, kCategoriesFrame, kListLevelsFrame, kDoneLevelsFrame, kMoreInfoFrame;

// A rounded box in the grey style with its white label over it; the box takes the touches.
struct GreyBox {
  std::shared_ptr<plat::Rect> box;
  std::shared_ptr<plat::Text> label;
  void setVisible(bool visible) const;
};

struct GreyBoxOptions {
  double x = 0, y = 0, width = 0, height = 0;
  std::string label;
  std::string font = plat::kSystemFont;
  double fontSize = 30;
  plat::Align align = plat::Align::Center;  // of the lines of a label with several
  std::string name;                         // of the box, for finding it
  bool hidden = false;
};

// A chooser button of the scrolling list: its number, whether it may be chosen, and what choosing does.
struct ChooserButtonOptions {
  int number = 0;
  std::string label;
  double x = 0, y = 0, width = 0, height = 0;  // in the list's content, from its top left corner
  bool open = true;                            // `cango`: "goyes" or "gono"
  plat::Align labelAlign = plat::Align::Center;
  std::function<void()> choose;  // when a touch ends on an open button
};

inline const std::string kCanGo = "cango", kGoYes = "goyes", kGoNo = "gono";

// A menu-type screen. Constructing it is loading its module; the frame runs the visit in its order and
// calls the screen's hooks at their places.
class MenuFrame : public plat::Scene {
 public:
  MenuFrame(App& app, FrameSpec spec);

 protected:
  // The screen's own elements, between the title and the back button.
  virtual void buildContent(plat::Group& /*view*/) {}
  // Last in create, over everything (the menu's loading cover).
  virtual void buildCover(plat::Group& /*view*/) {}
  // Fully shown: attach the screen's listeners (with listen()), before the slide and the music.
  virtual void attachListeners() {}
  // Fully shown, after the frame's steps: the screen's own timers.
  virtual void shown() {}
  // The frame's 1000 ms timer: the screen's delayed elements.
  virtual void showDelayed() {}

  // Attaches a listener that goes again when the screen is about to disappear.
  void listen(const plat::ObjectPtr& obj, plat::TouchListener listener);
  // The usual button: on the given phase, and when `when` allows, play the touch sound, do the work, consume.
  void listenButton(const plat::ObjectPtr& obj, plat::Phase phase, std::function<void()> work,
                    std::function<bool()> when = {});
  // A one-shot timer of this visit, cancelled when the screen is about to disappear.
  void startTimer(double ms, std::function<void()> fn);
  void playTouch();
  void go(const std::string& scene, plat::Effect effect = plat::Effect::CrossFade);
  // Opens a package's product page of the app store in the browser.
  void openStorePage(const std::string& package);

  GreyBox newGreyBox(plat::Group& parent, const GreyBoxOptions& o);
  // The scrolling list of the two choosers.
  std::shared_ptr<plat::ScrollView> newChooserList(plat::Group& view);
  std::shared_ptr<plat::Button> newChooserButton(const std::shared_ptr<plat::ScrollView>& list,
                                                 ChooserButtonOptions o);

  App& app_;
  plat::Platform& p_;
  Shared& shared_;
  const FrameSpec spec_;

 private:
  void create(plat::Group& view) final;
  void show(plat::ScenePhase phase) final;
  void hide(plat::ScenePhase phase) final;
  void destroy() final;
  void attachBack();
  void slide();

  std::shared_ptr<plat::Rect> titleBox_;
  std::shared_ptr<plat::Text> titleText_;
  GreyBox back_;
  plat::SoundPtr touchSound_, music_;
  std::vector<std::weak_ptr<plat::DisplayObject>> listened_;
  std::vector<plat::Timers::Id> timers_;
  bool leaving_ = false;  // about to disappear: a chooser button fading out chooses nothing more
};

}  // namespace zelvora
