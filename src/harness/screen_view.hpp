// What a player sees and reaches on the screen, found in the display tree: the wheel, the chooser buttons.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/harness.hpp"
#include "platform/widgets.hpp"

namespace zelvora::view {

Harness::Point centreOf(const plat::DisplayObject& o);

// The wheel as the board shows it: the centres of the tiles that take a trace, and their letters.
struct Wheel {
  std::vector<Harness::Point> tiles;
  std::vector<std::string> letters;
  Harness::Point centre;
};
std::optional<Wheel> wheelOnScreen(const Harness& h);

// A finger down on the first tile (0-based), then through the wheel's centre onto each next one.
std::vector<Harness::Point> tracePath(const Wheel& w, const std::vector<int>& tiles);
// The path that spells the word, or nothing when the wheel cannot.
std::optional<std::vector<Harness::Point>> wordPath(const Wheel& w, const std::string& word);

// The grid words of the level the board has in play, as the save files name it; empty when there is none.
std::vector<std::string> levelWordsInPlay(Harness& h);

// The chooser button with this number on the stage, or null.
std::shared_ptr<plat::Button> chooser(const Harness& h, int number);

}  // namespace zelvora::view
