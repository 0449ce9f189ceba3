// The services scene: starts the advertising service with the consent flag and goes on to the main menu.
#pragma once

#include <memory>

#include "platform/scene.hpp"

namespace zelvora {

class App;

std::unique_ptr<plat::Scene> makeMainOriginal(App& app);  // "mainOriginal"

}  // namespace zelvora
