// The settings box over the board: back to the level, or leave it for the category chooser.
#include "overlays/modulesettings.hpp"

namespace zelvora::overlays {

namespace {
constexpr int kClickChannel = 3;
}  // namespace

void ModuleSettings::setbox() {
  box_.open("setbox", "Ρυθμίσεις", {},
            {{"Πίσω στην πίστα", "backtolevel", [this] { closeBox(kClickChannel); }},
             {"Πίσω στις κατηγορίες", "gotoMenu", [this] {
                closeBox(kClickChannel);
                // The board acts on it with this same touch.
                shared_.tomenufrommodule = true;
              }}});
}

}  // namespace zelvora::overlays
