// The one table of scenes: name -> factory. Each scene is made afresh at every entry.
#include "startup/scene_registry.hpp"

#include <array>
#include <memory>

#include "board/game.hpp"
#include "screens/consentscreens.hpp"
#include "screens/menuscreens.hpp"
#include "startup/main.hpp"
#include "startup/mainOriginal.hpp"
#include "state/app.hpp"

namespace zelvora {

namespace {

// Pairs each scene name with the function that makes it and defines them all on the platform. This
// has to run before runMain, whose last step goes to a scene by name.
struct SceneEntry {
  const char* name;
  std::unique_ptr<plat::Scene> (*make)(App&);
};

const std::array kScenes{
    SceneEntry{"gdprcheck", makeGdprCheck},
    SceneEntry{"gdpryes", makeGdprYes},
    SceneEntry{"gdprno", makeGdprNo},
    SceneEntry{"mainOriginal", makeMainOriginal},
    SceneEntry{"menu", makeMenu},
    SceneEntry{"categories", makeCategories},
    SceneEntry{"listlevels", makeListLevels},
    SceneEntry{"donelvls", makeDoneLevels},
    SceneEntry{"moreinfo", makeMoreInfo},
    SceneEntry{"game", makeGame},
};

}  // namespace

void registerScenes(App& app) {
  // The factory pointer is copied into the lambda, but the app is held by reference and must
  // outlive the definitions.
  for (const SceneEntry& e : kScenes)
    app.platform().scenes.define(e.name, [&app, make = e.make] { return make(app); });
}

void startGame(App& app) {
  registerScenes(app);
  runMain(app);
  app.platform().settle();
}

}  // namespace zelvora
