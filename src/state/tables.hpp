// The app's JSON tables in the documents folder, rewritten at every start; nothing depends on them.
#pragma once

#include <string>

namespace zelvora {

inline const std::string kGameConfigFile = "gameConfig.json";
inline const std::string kCategoriesDataFile = "categoriesData.json";
inline const std::string kCategoryStarsFile = "categoryStars1.json";
inline const std::string kMaxLevelsFile = "maxLevelsCats.json";

}  // namespace zelvora
