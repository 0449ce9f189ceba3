// The menu-type screens by scene name, for the scene table: each is made afresh at every entry.
#pragma once

#include <memory>

#include "platform/scene.hpp"

namespace zelvora {

class App;

std::unique_ptr<plat::Scene> makeMenu(App& app);        // "menu"
std::unique_ptr<plat::Scene> makeCategories(App& app);  // "categories"
std::unique_ptr<plat::Scene> makeListLevels(App& app);  // "listlevels"
std::unique_ptr<plat::Scene> makeDoneLevels(App& app);  // "donelvls"
std::unique_ptr<plat::Scene> makeMoreInfo(App& app);    // "moreinfo"

}  // namespace zelvora
