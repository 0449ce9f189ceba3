// What the level checkers share: the report they collect and two small helpers over letters.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levels/violation.hpp"

namespace zelvora::levels::detail {

// Placement figures are given to a tenth of a pixel.
constexpr double kEpsilon = 0.05;

struct Reporter {
  std::string module;
  std::vector<Violation> out;
  void operator()(std::string rule, std::string detail) { out.push_back({module, std::move(rule), std::move(detail)}); }
};

inline std::string join(const std::vector<std::string>& parts) {
  std::string s;
  for (const auto& p : parts) s += p;
  return s;
}

inline std::map<std::string, int> letter_counts(const std::vector<std::string>& letters) {
  std::map<std::string, int> m;
  for (const auto& l : letters) ++m[l];
  return m;
}

}  // namespace zelvora::levels::detail
