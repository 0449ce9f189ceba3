// The values that the scenes and overlays share, owned by the app and reached through it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "levels/module_name.hpp"
#include "platform/ads.hpp"
#include "platform/audio.hpp"
#include "platform/display.hpp"
#include "state/config.hpp"
#include "state/wordlist.hpp"

namespace zelvora {

// Audio channels: music on the one that start-up reserves, each kind of effect on its own.
namespace channels {
inline constexpr int kMusic = 1, kButtonClick = 2, kCloseClick = 3, kTileAdded = 4, kWrongWord = 5,
                     kLevelSolved = 6, kWordFound = 7, kExtraWord = 8;
}  // namespace channels
// The music channel's volume as start-up sets it, and as the menu sets it with music on.
inline constexpr double kMusicVolume = 0.5;

struct Shared {
  // Screen size for layout.
  double _W = config::kContentWidth, _H = config::kContentHeight;

  // Level counts of categories 1 to 6, from the level code's one table.
  int helpnextl = levels::kCategoryModules[0].count, helpnexts = levels::kCategoryModules[1].count,
      helpnexth = levels::kCategoryModules[2].count, helpnextp = levels::kCategoryModules[3].count,
      helpnextf = levels::kCategoryModules[4].count, helpnextg = levels::kCategoryModules[5].count;

  // Input gate of the board and the completion screen.
  bool activeCheck1 = true;
  // The settings box's request to leave the level for the category chooser.
  bool tomenufrommodule = false;
  // The dictionary has been loaded in this run.
  bool firswordsload = false;

  // The advertising service, for the board's interstitial and the hint box's rewarded video.
  plat::Ads* tervanix = nullptr;

  // The coin balance in memory; no value until something first reads it in a run.
  std::optional<long long> coinsstackedG;

  // The dictionary, in file order, with the lookup the word check uses.
  WordTable wordTable;

  // The hint box's coin caption and balance; they exist only while the box is open.
  std::shared_ptr<plat::Text> coinspng, coinstxt;

  // Hint letters bought in the hint box: list w (1 to 14), slots 1 to 8.
  std::array<std::array<std::shared_ptr<plat::Text>, 8>, 14> correctlettersh{};

  // Edge of a grid cell of the level in play.
  double boxsize = 0;

  // The board's click, opened by the board; its next-level disc plays it.
  plat::SoundPtr buttonsound;
};

}  // namespace zelvora
