// The app: its shared values, its level loader, and the order in which it starts.
#include "startup/app.hpp"

#include <iostream>

#include "startup/main.hpp"
#include "startup/scene_registry.hpp"

namespace zelvora {

namespace {

const char* const kLevelsFolder = "levels";

std::filesystem::path levelsRoot(const plat::Resources& resources) {
  if (auto folder = resources.findFolder(kLevelsFolder)) return *folder;
  std::cerr << "zelvora: no folder \"" << kLevelsFolder << "\" among the resources; no level can be loaded\n";
  return resources.roots().empty() ? std::filesystem::path(kLevelsFolder) : resources.roots().front() / kLevelsFolder;
}

}  // namespace

App::App(plat::Platform& platform) : platform_(platform), levels_(levelsRoot(platform.resources)) {}

void App::start() {
  registerScenes(*this);
  runMain(*this);
  platform_.settle();
}

}  // namespace zelvora
