// The rules between levels: rare words once, no wheel again too soon, no word 1 twice in a category, and the
// general category's rising curve.
#include "levels/level_check.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "levels/check_support.hpp"
#include "levels/grid_layout.hpp"
#include "levels/kept_findings.hpp"
#include "levels/level_curve.hpp"
#include "levels/level_plans.hpp"

namespace zelvora::levels {

using detail::join;

std::vector<Violation> check_collection(const std::vector<std::pair<ModuleId, LevelTable>>& levels,
                                        const KnownWords& known) {
  std::vector<Violation> out;
  auto report = [&](ModuleId id, std::string rule, std::string detail) {
    out.push_back({module_name(id).value_or("?"), std::move(rule), std::move(detail)});
  };
  std::vector<const std::pair<ModuleId, LevelTable>*> order;
  for (const auto& l : levels) order.push_back(&l);
  std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
    return std::pair(a->first.category, a->first.level) < std::pair(b->first.category, b->first.level);
  });

  std::map<std::string, ModuleId> rare_seen;
  std::map<int, std::map<std::string, ModuleId>> first_words;
  std::map<int, std::map<std::string, std::vector<int>>> wheels;  // category -> sorted wheel -> levels
  for (const auto* l : order) {
    const auto& [id, t] = *l;
    const auto words = t.words();
    // Rare words. The answer of a themed level is what its question asks for, not a word chosen for the grid.
    const std::set<std::string> glossed = glossed_words(t);
    const bool must_gloss = id.category == 1 && !in_fixed_range(id.category, id.level);
    for (std::size_t i = id.category == 1 ? 0 : 1; i < words.size(); ++i) {
      const std::string& w = words[i];
      if (known.count(w)) continue;
      auto [it, first] = rare_seen.emplace(w, id);
      if (!first)
        report(id, "rare-word", "the rare word " + w + " stands in " + module_name(it->second).value_or("?") + " too");
      if (must_gloss && !glossed.count(w)) report(id, "rare-word", "the rare word " + w + " is not glossed");
    }
    if (!words.empty()) {
      auto [it, fresh] = first_words[id.category].emplace(words.front(), id);
      if (!fresh)
        report(id, "word1", "word 1 " + words.front() + " is word 1 of " + module_name(it->second).value_or("?") + " too");
    }
    auto wheel = t.wheel_letters();
    wheel.erase(std::remove(wheel.begin(), wheel.end(), std::string()), wheel.end());
    std::sort(wheel.begin(), wheel.end());
    auto& same = wheels[id.category][join(wheel)];
    for (int other : same)
      if (id.level - other <= kWheelRepeatDistance)
        report(id, "same-wheel", "the wheel letters of level " + std::to_string(other) + " again, " +
                                     std::to_string(id.level - other) + " levels later");
    same.push_back(id.level);
  }

  // The curve of the general category, once all its levels are there.
  const int general = kCategoryModules[0].count;
  if (std::count_if(order.begin(), order.end(), [](const auto* l) { return l->first.category == 1; }) == general) {
    const auto bands = curve_bands(levels, 1);
    for (std::size_t i = 1; i < bands.size(); ++i)
      if (bands[i].letters < bands[i - 1].letters) {
        char detail[160];
        std::snprintf(detail, sizeof detail, "levels %d to %d have %.2f letters to trace per level, fewer than the %.2f of levels %d to %d",
                      bands[i].first, bands[i].last, bands[i].letters, bands[i - 1].letters, bands[i - 1].first,
                      bands[i - 1].last);
        report({1, bands[i].first}, "curve", detail);
      }
  }
  return out;
}

}  // namespace zelvora::levels
