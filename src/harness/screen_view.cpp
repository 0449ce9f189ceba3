// Finding the wheel, the level in play and the chooser buttons as a player would.
#include "harness/screen_view.hpp"

#include <functional>

#include "board/rules.hpp"
#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "state/progress.hpp"

namespace zelvora::view {

// Turns the display tree and the save values into things a test can act on: points to touch,
// letters, words and buttons. A trace starts with wheelOnScreen, which gives the tile centres;
// wordPath then picks the tiles for a word and tracePath turns them into finger points. Tiles are
// numbered from 1 in object names and in the result of tiles_for_word, but from 0 in Wheel and
// tracePath.
Harness::Point centreOf(const plat::DisplayObject& o) {
  plat::Bounds b = o.contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

std::optional<Wheel> wheelOnScreen(const Harness& h) {
  if (h.currentScene() != "game") return std::nullopt;
  auto base = h.named("wheelbase");
  if (!base) return std::nullopt;
  Wheel w{{}, {}, centreOf(*base)};
  for (int k = 1; k <= board::kTiles; ++k) {
    auto tile = h.named("wheeltile" + std::to_string(k));
    auto letter = h.named("wheelletter" + std::to_string(k));
    // The first tile that is missing or hidden ends the wheel, which keeps tiles and letters the
    // same length and in step.
    if (!tile || !letter || !tile->effectivelyShown()) break;
    w.tiles.push_back(centreOf(*tile));
    w.letters.push_back(static_cast<const plat::Text&>(*letter).text);
  }
  // A trace needs two tiles, so a smaller wheel counts as none.
  if (w.tiles.size() < 2) return std::nullopt;
  return w;
}

// The list must not be empty. Tiles 0, 2, 1 give five points: tile 0, centre, tile 2, centre, tile
// 1.
std::vector<Harness::Point> tracePath(const Wheel& w, const std::vector<int>& tiles) {
  std::vector<Harness::Point> path{w.tiles[static_cast<size_t>(tiles.front())]};
  for (size_t i = 1; i < tiles.size(); ++i) {
    path.push_back(w.centre);
    path.push_back(w.tiles[static_cast<size_t>(tiles[i])]);
  }
  return path;
}

std::optional<std::vector<Harness::Point>> wordPath(const Wheel& w, const std::string& word) {
  auto tiles = levels::tiles_for_word(w.letters, word);
  if (!tiles) return std::nullopt;
  std::vector<int> from0;
  for (int t : *tiles) from0.push_back(t - 1);
  return tracePath(w, from0);
}

// Goes by the stored category and level, not by what is drawn, so the caller has to know that the
// board is up. A level that cannot be loaded gives an empty list, as an invalid category does.
std::vector<std::string> levelWordsInPlay(Harness& h) {
  const plat::Store& store = h.platform().store;
  const long long k = progress::read(store, progress::kChosenCategoryFile);
  if (!progress::validCategory(k)) return {};
  const progress::Category& c = progress::category(static_cast<int>(k));
  const int level = board::levelChoice(static_cast<int>(progress::read(store, c.currentFile)), c.count);
  try {
    return levels::read_level(h.app().levels().root(), c.prefix + std::to_string(level))->words();
  } catch (const levels::LevelError&) {
    return {};
  }
}

std::shared_ptr<plat::Button> chooser(const Harness& h, int number) {
  std::shared_ptr<plat::Button> found;
  // Walks the whole tree, going down into groups, and does not stop at a match: if two buttons
  // share the id, the last one visited is returned.
  std::function<void(const plat::ObjectPtr&)> visit = [&](const plat::ObjectPtr& o) {
    if (auto b = std::dynamic_pointer_cast<plat::Button>(o); b && b->id() == std::to_string(number)) found = b;
    if (o->kind == plat::Kind::Group)
      for (auto& c : static_cast<const plat::Group&>(*o).children()) visit(c);
  };
  visit(h.platform().display.stagePtr());
  return found;
}

}  // namespace zelvora::view
