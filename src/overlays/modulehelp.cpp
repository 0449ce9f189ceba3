// The hint box over the board, and the hint letters it leaves on the screen.
#include "overlays/modulehelp.hpp"

namespace zelvora::overlays {

namespace {
constexpr int kClickChannel = 3;
}  // namespace

ModuleHelp::ModuleHelp(plat::Platform& p, Shared& shared) : BoxModule(p, shared) {
  for (auto& list : shared_.correctlettersh) list = {};
}

void ModuleHelp::helpbox() {
  box_.open("helpbox", "Βοήθεια", {}, {{"Κλείσιμο", "removehelpbox", [this] { closeBox(kClickChannel); }}});
}

void ModuleHelp::removehleft() {
  for (auto& list : shared_.correctlettersh)
    for (auto& letter : list)
      if (letter) {
        letter->removeSelf();
        letter.reset();
      }
}

}  // namespace zelvora::overlays
