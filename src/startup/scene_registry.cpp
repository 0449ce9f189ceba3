// The one table of scenes: name -> factory. Each scene is made afresh at every entry.
#include "startup/scene_registry.hpp"

#include <array>
#include <memory>

#include "board/game.hpp"
#include "screens/consentscreens.hpp"
#include "startup/app.hpp"
#include "startup/mainOriginal.hpp"

namespace zelvora {

namespace {

struct SceneEntry {
  const char* name;
  std::unique_ptr<plat::Scene> (*make)(App&);
};

// The menu-type screens ("menu", "categories", "listlevels", "donelvls", "moreinfo") and the game
// board ("game") take their lines here as they land.
const std::array kScenes{
    SceneEntry{"gdprcheck", makeGdprCheck},
    SceneEntry{"gdpryes", makeGdprYes},
    SceneEntry{"gdprno", makeGdprNo},
    SceneEntry{"mainOriginal", makeMainOriginal},
    SceneEntry{"game", makeGame},
};

}  // namespace

void registerScenes(App& app) {
  for (const SceneEntry& e : kScenes)
    app.platform().scenes.define(e.name, [&app, make = e.make] { return make(app); });
}

}  // namespace zelvora
