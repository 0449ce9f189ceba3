// The frame of the menu-type screens and the visit order they share.
#include "screens/menuframe.hpp"

#include <utility>

#include "state/app.hpp"
#include "state/shared.hpp"

namespace zelvora {

namespace {

constexpr plat::Color kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

// Grey box style.
constexpr plat::Color kGrey{0.5, 0.5, 0.5, 1};
constexpr double kGreyRadius = 12, kGreyStroke = 3, kGreyAlpha = 0.8;

constexpr double kDimAlpha = 0.2;
constexpr double kTitleWidth = 500, kTitleFontSize = 70;
const std::string kBackLabel = "Πίσω";
constexpr double kBackX = 100, kBackY = 60, kBackWidth = 100, kBackHeight = 60, kBackFontSize = 30;

// The chooser list and its buttons.
constexpr double kListWidth = 640, kListHeight = 700, kListX = 320, kListY = 580;
// The raise is handed to the button negated, as a label offset of -3; y grows downwards here, so
// the label sits 3 above the middle.
constexpr double kChooserRadius = 8, kChooserStroke = 2, kChooserFontSize = 37, kChooserLabelRaise = 3;
constexpr plat::Color kChooserFill{0.5, 0.5, 0.5, 0.85}, kChooserFillPressed{0.5, 0.5, 0.5, 0.5};
constexpr double kHandOverDistance = 10;
constexpr double kLockedAlpha = 0.5;

// Has to stay above the frame rows: strings of one file are constructed in the order they are
// defined, and three rows copy this one while they are being constructed.
const std::string kEnchantedValley = "audio/EnchantedValley.mp3";

}  // namespace

// The title box stops at -300 + 4 * 100 = 100. The rows below that use 4.5 box heights stop it at
// 150.
const FrameSpec kMenuFrame{.title = "Zelvora!",
                           .background = "images/menubg.jpg",
                           .music = "audio/brittlerille.mp3",
                           .slideEndY = kTitleStartY + 4 * kTitleBoxHeight,
                           .dimExtraHeight = 440};
const FrameSpec kCategoriesFrame{.title = "Κατηγορίες!",
                                 .background = "images/categoriesbg.jpg",
                                 .music = kEnchantedValley,
                                 .slideEndY = kTitleStartY + 4.5 * kTitleBoxHeight,
                                 .backTo = "menu",
                                 .clearsLeaveRequest = true};
// The title is left empty. MenuFrame takes its row by value, so a screen can fill in a title on
// its own copy before handing it over.
const FrameSpec kListLevelsFrame{.background = "images/levelsbg.jpg",
                                 .music = kEnchantedValley,
                                 .slideEndY = kTitleStartY + 4.5 * kTitleBoxHeight,
                                 .backTo = "categories",
                                 .clearsLeaveRequest = true};
// Without a title box there is no slide, so slideEndY keeps its 0 unread, and with no music named
// none is loaded. The back button answers the end of a touch, not its beginning.
const FrameSpec kDoneLevelsFrame{.titleBox = false,
                                 .background = "images/donebg.jpg",
                                 .backTo = "categories",
                                 .backPhase = plat::Phase::Ended,
                                 .completion = true,
                                 .clearsLeaveRequest = true};
// Leaves clearsLeaveRequest at false, so constructing this screen keeps `tomenufrommodule` as it
// was.
const FrameSpec kMoreInfoFrame{.title = "Πληροφορίες",
                               .background = "images/levelsbg.jpg",
                               .music = kEnchantedValley,
                               .slideEndY = kTitleStartY + 4.5 * kTitleBoxHeight,
                               .backTo = "menu"};

// Box and label are separate objects and have to be switched together. Both pointers are null on a
// screen without a back button, which is why the frame timer can call this on back_ without asking
// first.
void GreyBox::setVisible(bool visible) const {
  if (box) box->isVisible = visible;
  if (label) label->isVisible = visible;
}

MenuFrame::MenuFrame(App& app, FrameSpec spec)
    : app_(app), p_(app.platform()), shared_(app.shared()), spec_(std::move(spec)) {
  // Reads the member spec_, because the parameter has already been moved from.
  if (spec_.clearsLeaveRequest) shared_.tomenufrommodule = false;
}

// Later objects lie over earlier ones, so the order of the calls is the layering: background, dim
// layer, title, the screen's content, back button, cover. Moving a hook call changes what covers
// what.
void MenuFrame::create(plat::Group& view) {
  plat::Display& d = p_.display;
  const double cx = shared_._W / 2, cy = shared_._H / 2;
  auto background = d.newImage(&view, spec_.background);
  background->x = cx;
  background->y = cy;
  // As wide as the whole visible screen, letterbox bars included.
  auto dim = d.newRect(&view, cx, cy, d.actualContentWidth, shared_._H + spec_.dimExtraHeight);
  dim->fill = kBlack;
  dim->alpha = kDimAlpha;
  if (spec_.titleBox) {
    titleBox_ = d.newRoundedRect(&view, cx, kTitleStartY, kTitleWidth, kTitleBoxHeight, kGreyRadius);
    titleBox_->fill = kGrey;
    titleBox_->stroke = kBlack;
    titleBox_->strokeWidth = kGreyStroke;
    titleBox_->alpha = kGreyAlpha;
    titleBox_->name = "titlebox";
    titleText_ = d.newText(&view, {.text = spec_.title, .x = cx, .y = kTitleStartY, .font = plat::kSystemFontBold,
                                   .fontSize = kTitleFontSize, .align = plat::Align::Center});
    titleText_->fill = kWhite;
    titleText_->name = "title";
  }
  buildContent(view);
  // Made hidden; the timer started in show() reveals it. With an empty backTo, back_ stays without
  // objects.
  if (!spec_.backTo.empty())
    back_ = newGreyBox(view, {.x = kBackX, .y = kBackY, .width = kBackWidth, .height = kBackHeight,
                              .label = kBackLabel, .font = plat::kSystemFontBold, .fontSize = kBackFontSize,
                              .name = "back", .hidden = true});
  buildCover(view);
  touchSound_ = p_.audio.loadSound(kTouchSound);
  if (!spec_.music.empty()) music_ = p_.audio.loadStream(spec_.music);
}

// Acts only once the screen is fully shown. The hooks run at fixed places: attachListeners()
// first, shown() last, and showDelayed() from the timer.
void MenuFrame::show(plat::ScenePhase phase) {
  if (phase != plat::ScenePhase::Did) return;
  attachListeners();
  if (!spec_.completion) attachBack();
  if (spec_.titleBox) slide();
  if (music_) p_.audio.play(music_, {.channel = channels::kMusic, .loops = -1});
  // The slide takes 700 ms and this timer 1000 ms, so the back button and the delayed elements
  // appear about 300 ms after the title has come to rest.
  startTimer(kFrameTimerMs, [this] {
    back_.setVisible(true);
    if (spec_.completion) attachBack();
    showDelayed();
  });
  shown();
}

// Input and timers end in the Will phase, before the screen goes; the slide and the music run on
// until Did. The completion screen is already removed in Will and does nothing in Did.
// removeScene() is the last step on either path, so no member is used after it.
void MenuFrame::hide(plat::ScenePhase phase) {
  if (phase == plat::ScenePhase::Will) {
    leaving_ = true;
    // The list holds weak pointers: it keeps no object alive, and one that is already gone is
    // skipped.
    for (auto& weak : listened_)
      if (auto obj = weak.lock()) obj->clearTouchListener();
    listened_.clear();
    // Ids stay in the list after their timers have run, so cancel() also gets those of finished
    // timers.
    for (auto id : timers_) p_.timers.cancel(id);
    timers_.clear();
    if (spec_.completion) p_.scenes.removeScene(sceneName());
    return;
  }
  if (spec_.completion) return;
  p_.transitions.cancelTag(kSlideTag);
  p_.audio.stop(channels::kMusic);
  p_.scenes.removeScene(sceneName());
}

void MenuFrame::destroy() {
  touchSound_.reset();
  music_.reset();
}

// The gate is a function, so `activeCheck1` is read at each touch and not once when the listener
// is attached. On the other screens it stays empty, which listenButton() takes as always open.
void MenuFrame::attachBack() {
  if (!back_.box) return;
  std::function<bool()> gate;
  if (spec_.completion) gate = [this] { return shared_.activeCheck1; };
  listenButton(back_.box, spec_.backPhase, [this] { go(spec_.backTo); }, gate);
}

// For the menu the box starts at -300 and moves by 100 - (-300) = 400, ending at 100.
void MenuFrame::slide() {
  // Both targets come from the box's starting place, so that box and text arrive together.
  const double endY = titleBox_->y + (spec_.slideEndY - kTitleStartY);
  const plat::TweenOptions opts{.time = kSlideMs, .easing = plat::easing::linear, .tag = kSlideTag};
  p_.transitions.to(titleBox_, {.y = endY}, opts);
  p_.transitions.to(titleText_, {.y = endY}, opts);
}

// Listeners should be attached through here: hide() clears just those recorded in listened_. The
// object must not be null.
void MenuFrame::listen(const plat::ObjectPtr& obj, plat::TouchListener listener) {
  obj->setTouchListener(std::move(listener));
  listened_.push_back(obj);
}

void MenuFrame::listenButton(const plat::ObjectPtr& obj, plat::Phase phase, std::function<void()> work,
                             std::function<bool()> when) {
  listen(obj, [this, phase, work = std::move(work), when = std::move(when)](const plat::TouchEvent& e) {
    // The phase is compared first, so `when` is asked only for the matching one. A refused touch
    // makes no sound and is reported as not consumed.
    if (e.phase != phase || (when && !when())) return false;
    playTouch();
    work();
    return true;
  });
}

void MenuFrame::startTimer(double ms, std::function<void()> fn) {
  timers_.push_back(p_.timers.performWithDelay(ms, [fn = std::move(fn)](int) { fn(); }, 1, guard()));
}

void MenuFrame::playTouch() {
  if (touchSound_) p_.audio.play(touchSound_);  // the first free channel; the music's is reserved
}

void MenuFrame::go(const std::string& scene, plat::Effect effect) { p_.scenes.gotoScene(scene, effect); }

// storeHost is the bare host name; the scheme and the path are added here.
void MenuFrame::openStorePage(const std::string& package) {
  p_.system.openURL("https://" + p_.settings.storeHost + "/store/apps/details?id=" + package);
}

// The label is placed at the box's own x and y. The alpha is set on the box alone, so the text
// over it stays fully opaque.
GreyBox MenuFrame::newGreyBox(plat::Group& parent, const GreyBoxOptions& o) {
  plat::Display& d = p_.display;
  GreyBox g;
  g.box = d.newRoundedRect(&parent, o.x, o.y, o.width, o.height, kGreyRadius);
  g.box->fill = kGrey;
  g.box->stroke = kBlack;
  g.box->strokeWidth = kGreyStroke;
  g.box->alpha = kGreyAlpha;
  g.box->name = o.name;
  g.label = d.newText(&parent, {.text = o.label, .x = o.x, .y = o.y, .font = o.font, .fontSize = o.fontSize,
                                .align = o.align});
  g.label->fill = kWhite;
  if (o.hidden) g.setVisible(false);
  return g;
}

std::shared_ptr<plat::ScrollView> MenuFrame::newChooserList(plat::Group& view) {
  return plat::newScrollView(p_.display, p_.touch, p_.clock, p_.timers, &view,
                             {.x = kListX, .y = kListY, .width = kListWidth, .height = kListHeight});
}

std::shared_ptr<plat::Button> MenuFrame::newChooserButton(const std::shared_ptr<plat::ScrollView>& list,
                                                          ChooserButtonOptions o) {
  // Only `choose` is moved out of the options; the label, sizes and flags are still read from `o`
  // below.
  auto choose = std::move(o.choose);
  auto button = plat::newButton(
      p_.display, p_.touch, &list->content(),
      {.label = o.label,
       .id = std::to_string(o.number),
       .shape = plat::ButtonShape::RoundedRect,
       .cornerRadius = kChooserRadius,
       .width = o.width,
       .height = o.height,
       .x = o.x,
       .y = o.y,
       .fillDefault = kChooserFill,
       .fillOver = kChooserFillPressed,
       .strokeDefault = kBlack,
       .strokeOver = kBlack,
       .strokeWidth = kChooserStroke,
       .font = plat::kSystemFontBold,
       .fontSize = kChooserFontSize,
       .labelDefault = kWhite,
       .labelOver = kWhite,
       .labelAlign = o.labelAlign,
       .labelYOffset = -kChooserLabelRaise,
       .fields = {{kCanGo, o.open ? kGoYes : kGoNo}},
       .onRelease = [this, choose](const plat::TouchEvent&, plat::Button& b) {
         // The button is not in listened_, so hide() does not take its touches away; leaving_ is
         // what stops it during the fade. The field is read at release, so a value changed later
         // counts.
         if (leaving_ || b.field(kCanGo) != kGoYes) return false;  // locked, or fading out: nothing
         playTouch();
         if (choose) choose();
         return true;
       },
       .handOverTo = list,
       .handOverDistance = kHandOverDistance});
  // Set once from `open`: changing the kCanGo field afterwards does not change how the button
  // looks.
  button->alpha = o.open ? 1 : kLockedAlpha;
  return button;
}

}  // namespace zelvora
