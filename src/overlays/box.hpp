// A plain box over the board: a title, a few lines and a column of buttons that act on the end of a touch.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.hpp"
#include "startup/shared.hpp"

namespace zelvora::overlays {

struct BoxButton {
  std::string label;
  std::string name;  // of the button's shape, for finding it
  std::function<void()> act;
};

class Box {
 public:
  explicit Box(plat::Platform& p) : p_(p) {}
  ~Box() { close(); }
  Box(const Box&) = delete;
  Box& operator=(const Box&) = delete;

  // Drawn on the stage above the scene; touches pass through all but the buttons, which do not consume them.
  void open(const std::string& name, const std::string& title, const std::vector<std::string>& lines,
            std::vector<BoxButton> buttons);
  void close();
  bool isOpen() const { return group_ != nullptr; }

 private:
  plat::Platform& p_;
  std::shared_ptr<plat::Group> group_;
};

// What each overlay module holds: the platform, the shared values, its one box and its click.
class BoxModule {
 protected:
  BoxModule(plat::Platform& p, Shared& shared) : p_(p), shared_(shared), box_(p) {}
  void click(int channel);
  // A close button: its click, the box removed, the board's input gate open again.
  void closeBox(int channel);

  plat::Platform& p_;
  Shared& shared_;
  Box box_;

 private:
  plat::SoundPtr click_;
};

}  // namespace zelvora::overlays
