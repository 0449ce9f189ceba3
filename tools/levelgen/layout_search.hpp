// Lays a hand-laid level's words anew where its figures fix the word lengths and the rows and columns it spans but
// not the cells: each wheel's words are placed crossing one another, clear of the board's furniture.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "levelgen/filler.hpp"
#include "levels/level_plans.hpp"

namespace zelvora::levelgen {

struct LaidLevel {
  std::string layout;  // as a plan's layout: "LENGTH:FIRSTCELL" and "a" or "d", slot by slot
  FilledLevel fill;
};

// What the visitor makes of a layout: try more layouts of the same words, take no other layout of these words, or
// stop the search.
enum class Taken { TryAgain, Settled, Stop };

// Every layout found for each wheel (each word of the lists as long as the wheel), given to visit. A wheel is searched
// once for each of `orders` orders of laying the slots (the longest first, then random ones; word 1 always first),
// each time until node_budget nodes or per_wheel settled sets of words.
SearchFigures every_laid_fill(const levels::LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers,
                              const Overrides& overrides, std::uint64_t node_budget, std::size_t per_wheel,
                              std::size_t orders, const std::function<Taken(const LaidLevel&)>& visit);

}  // namespace zelvora::levelgen
