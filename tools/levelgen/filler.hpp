// Fills a hand-laid level's layout with words from the answer lexicon so that every crossing agrees,
// every word comes from the wheel and the level's relations hold.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "levels/level_plans.hpp"

namespace zelvora::levelgen {

// Hand-kept choices: words never to use, words to allow beside the lexicon, candidates fixed per slot
// and wheel orders fixed per level.
struct Overrides {
  std::set<std::string> deny;
  std::set<std::string> allow;
  std::map<int, std::map<int, std::vector<std::string>>> slots;  // level -> slot -> candidates
  std::map<int, std::string> wheels;                             // level -> tile order
};

struct FilledLevel {
  std::vector<std::string> words;  // grid words in slot order
  std::vector<std::string> wheel;  // wheel letters in tile order
  std::uint64_t tries = 0;         // wheels tried before this one fitted
};

// Word lists in order of preference: words of a later list are tried after those of the lists before, and
// of the fills found the one with the fewest words from later lists is kept. nullopt when none fits.
std::optional<FilledLevel> fill_level(const levels::LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers,
                                      const Overrides& overrides, std::uint64_t seed);

// A tile order for the wheel of key's letters that keeps the level's doubled-letter figures with these grid
// words and spells none of them; empty when there is none.
std::vector<std::string> tile_order(const levels::LevelPlan& plan, const Overrides& overrides, const std::string& key,
                                    const std::vector<std::string>& words, std::uint64_t seed);

// How far a search over every fill went.
struct SearchFigures {
  std::size_t wheels = 0;    // words of the wheel's length, each a wheel
  std::size_t searched = 0;  // wheels with the level's count of distinct letters and a candidate for every slot
  std::size_t cut = 0;       // wheels whose search ran out of its node budget
  std::size_t fills = 0;     // layouts filled
  std::size_t visited = 0;   // fills that also keep the doubled letters and found a tile order
};

// Every fill of the level's layout, each wheel in turn (every word of the lists as long as the wheel), given to
// visit until it returns true.
SearchFigures every_fill(const levels::LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers,
                         const Overrides& overrides, std::uint64_t node_budget,
                         const std::function<bool(const FilledLevel&)>& visit);

}  // namespace zelvora::levelgen
