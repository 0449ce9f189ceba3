// Every scene of the game by name, defined on the platform in one place, and the start that uses them.
#pragma once

namespace zelvora {

class App;

void registerScenes(App& app);
// Every scene registered, then the start-up in its order: what a process does once with its app.
void startGame(App& app);

}  // namespace zelvora
