// The hint box over the board, and the hint letters it leaves on the screen.
#include "overlays/modulehelp.hpp"

namespace zelvora::overlays {

namespace {
constexpr int kClickChannel = 3;
}  // namespace

ModuleHelp::ModuleHelp(plat::Platform& p, Shared& shared) : p_(p), shared_(shared), box_(p) {
  for (auto& list : shared_.correctlettersh) list = {};
}

void ModuleHelp::helpbox() {
  if (!click_) click_ = p_.audio.loadSound("audio/touch2.mp3");
  box_.open("helpbox", "Βοήθεια", {}, {{"Κλείσιμο", "removehelpbox", [this] {
                                          p_.audio.play(click_, {.channel = kClickChannel});
                                          box_.close();
                                          shared_.activeCheck1 = true;
                                        }}});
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
