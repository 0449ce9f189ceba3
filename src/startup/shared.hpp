// The values that the scenes and overlays share, owned by the app and reached through it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/audio.hpp"
#include "platform/display.hpp"

namespace zelvora {

struct Shared {
  // Screen size for layout.
  double _W = 640, _H = 960;

  // Level counts of categories 1 to 6.
  int helpnextl = 433, helpnexts = 135, helpnexth = 85, helpnextp = 33, helpnextf = 100, helpnextg = 35;

  // Input gate of the board and the completion screen.
  bool activeCheck1 = true;
  // The settings box's request to leave the level for the category chooser.
  bool tomenufrommodule = false;
  // The dictionary has been loaded in this run.
  bool firswordsload = false;

  // The coin balance in memory; no value until something first reads it in a run.
  std::optional<long long> coinsstackedG;

  // The dictionary, in file order, and a set over it for the word check.
  std::vector<std::string> wordTable;
  std::unordered_set<std::string> wordSet;

  // The hint box's coin caption and balance; they exist only while the box is open.
  std::shared_ptr<plat::Text> coinspng, coinstxt;

  // Hint letters bought in the hint box: list w (1 to 14), slots 1 to 8.
  std::array<std::array<std::shared_ptr<plat::Text>, 8>, 14> correctlettersh{};

  // Edge of a grid cell of the level in play.
  double boxsize = 0;

  // The board's click, opened by the board and the completion screen.
  plat::SoundPtr buttonsound;
};

}  // namespace zelvora
