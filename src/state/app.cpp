// The app: its shared values and its level loader.
#include "state/app.hpp"

#include <iostream>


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


}  // namespace zelvora
