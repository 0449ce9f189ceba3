// Every scene of the game by name, defined on the platform in one place.
#pragma once

namespace zelvora {

class App;

void registerScenes(App& app);

}  // namespace zelvora
