// The rules between the levels of one category that keep a set from repeating itself: how often a grid word
// stands, how soon a long one comes back, and how often a headword is glossed.
#pragma once

#include <utility>
#include <vector>

#include "levels/level_table.hpp"
#include "levels/module_name.hpp"
#include "levels/violation.hpp"

namespace zelvora::levels {

// A grid word stands in at most this many levels of the general category, or of one themed category.
inline constexpr int kMostLevelsOfAGeneralWord = 8, kMostLevelsOfAThemedWord = 4;
// A word of kLongWord letters or more does not stand again within kLongWordDistance levels of its category.
inline constexpr int kLongWord = 5, kLongWordDistance = 30;

// "word-repeat", "long-word-repeat" and "gloss-repeat" (a headword glossed a second time in a category). The
// hand-laid levels count, but a finding between two of them is not reported: only a made level can give way.
// These are figures, not rules of the level check: the everyday words and the glossary cannot meet them over
// every level (the generator holds them where a wheel can, and `zelvora-levels curve` prints what is left).
std::vector<Violation> check_repetition(const std::vector<std::pair<ModuleId, LevelTable>>& levels);

}  // namespace zelvora::levels
