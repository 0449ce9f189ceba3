// The scene `game` for the scene table: the game board, made afresh at every entry.
#pragma once

#include <memory>

#include "platform/scene.hpp"

namespace zelvora {

class App;

std::unique_ptr<plat::Scene> makeGame(App& app);

}  // namespace zelvora
