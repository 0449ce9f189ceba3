// Findings that some hand-laid levels keep: what their words still hold against the content rules, the rules
// between levels and the vocabulary, where a search over the reviewed vocabulary, wheel included, finds no other
// fill that keeps the level's fixed figures.
#pragma once

#include <vector>

#include "levels/violation.hpp"

namespace zelvora::levels {

// The findings without those kept. Each kept entry lets through one finding only: the level, the rule, and how
// the finding begins.
std::vector<Violation> without_kept(std::vector<Violation> found);

// Whether a kept entry lets this finding through.
bool is_kept(const Violation& v);

// A finding for each kept entry that none of found matches any more: a level mended, its entry left behind.
std::vector<Violation> stale_kept(const std::vector<Violation>& found);

}  // namespace zelvora::levels
