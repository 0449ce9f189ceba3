// The entry module: what runs once per process before the first scene, and the handlers it leaves in place.
#pragma once

#include <string>

namespace zelvora {

class App;

// The app's JSON tables in the documents folder, rewritten at every start; nothing depends on them.
inline const std::string kGameConfigFile = "gameConfig.json";
inline const std::string kCategoriesDataFile = "categoriesData.json";
inline const std::string kCategoryStarsFile = "categoryStars1.json";
inline const std::string kMaxLevelsFile = "maxLevelsCats.json";

// Start-up in its order, ending in the consent question or the services scene.
void runMain(App& app);

}  // namespace zelvora
