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

// Every layout found for each wheel (each word of the lists as long as the wheel), given to visit until it returns
// true. A wheel's search stops at node_budget nodes or after per_wheel layouts.
SearchFigures every_laid_fill(const levels::LevelPlan& plan, const std::vector<std::vector<std::string>>& tiers,
                              const Overrides& overrides, std::uint64_t node_budget, std::size_t per_wheel,
                              const std::function<bool(const LaidLevel&)>& visit);

}  // namespace zelvora::levelgen
