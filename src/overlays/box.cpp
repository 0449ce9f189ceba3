// A plain box over the board: a title, a few lines and a column of buttons that act on the end of a touch.
#include "overlays/box.hpp"

namespace zelvora::overlays {

namespace {
constexpr double kWidth = 520, kTitleRow = 110, kLineRow = 50, kButtonRow = 100, kButtonWidth = 400,
                 kButtonHeight = 76;
const std::string kFont = "ubuntub.ttf";
}  // namespace

void Box::open(const std::string& name, const std::string& title, const std::vector<std::string>& lines,
               std::vector<BoxButton> buttons) {
  close();
  auto& d = p_.display;
  group_ = d.newGroup();
  group_->name = name;
  const double height = kTitleRow + kLineRow * static_cast<double>(lines.size()) +
                        kButtonRow * static_cast<double>(buttons.size()) + 30;
  const double top = 480 - height / 2;
  auto panel = d.newRoundedRect(group_.get(), 320, 480, kWidth, height, 16);
  panel->fill = {0.08, 0.12, 0.22, 0.94};
  panel->stroke = {1, 1, 1, 1};
  panel->strokeWidth = 4;
  d.newText(group_.get(), {.text = title, .x = 320, .y = top + kTitleRow / 2 + 10, .font = kFont, .fontSize = 40});
  double y = top + kTitleRow + kLineRow / 2;
  for (const std::string& line : lines) {
    d.newText(group_.get(), {.text = line, .x = 320, .y = y, .font = kFont, .fontSize = 32});
    y += kLineRow;
  }
  y += kButtonRow / 2 - kLineRow / 2;
  for (BoxButton& b : buttons) {
    auto shape = d.newRoundedRect(group_.get(), 320, y, kButtonWidth, kButtonHeight, 12);
    shape->fill = {0.93, 0.55, 0.12, 1};
    shape->name = b.name;
    d.newText(group_.get(), {.text = b.label, .x = 320, .y = y, .font = kFont, .fontSize = 30});
    shape->setTouchListener([act = std::move(b.act)](const plat::TouchEvent& e) {
      if (e.phase == plat::Phase::Ended) act();
      return false;  // the board below sees the same touch
    });
    y += kButtonRow;
  }
}

void BoxModule::click(int channel) {
  if (!click_) click_ = p_.audio.loadSound("audio/touch2.mp3");
  p_.audio.play(click_, {.channel = channel});
}

void BoxModule::closeBox(int channel) {
  click(channel);
  box_.close();
  shared_.activeCheck1 = true;
}

void Box::close() {
  if (!group_) return;
  group_->removeSelf();
  group_.reset();
}

}  // namespace zelvora::overlays
