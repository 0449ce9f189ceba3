// The settings box over the board: back to the level, or leave it for the category chooser.
#include "overlays/modulesettings.hpp"

namespace zelvora::overlays {

namespace {
constexpr int kClickChannel = 3;
}  // namespace

void ModuleSettings::click() {
  if (!click_) click_ = p_.audio.loadSound("audio/touch2.mp3");
  p_.audio.play(click_, {.channel = kClickChannel});
}

void ModuleSettings::setbox() {
  box_.open("setbox", "Ρυθμίσεις", {},
            {{"Πίσω στην πίστα", "backtolevel",
              [this] {
                click();
                box_.close();
                shared_.activeCheck1 = true;
              }},
             {"Πίσω στις κατηγορίες", "gotoMenu", [this] {
                click();
                box_.close();
                shared_.activeCheck1 = true;
                // The board acts on it with this same touch.
                shared_.tomenufrommodule = true;
              }}});
}

}  // namespace zelvora::overlays
