// The entry module: what runs once per process before the first scene, and the handlers it leaves in place.
#pragma once

#include "state/tables.hpp"

namespace zelvora {

class App;

// Start-up in its order, ending in the consent question or the services scene.
void runMain(App& app);

}  // namespace zelvora
