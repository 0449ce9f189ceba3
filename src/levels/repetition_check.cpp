// Repetition between the levels of a category.
#include "levels/repetition_check.hpp"

#include <algorithm>
#include <map>
#include <string>

#include "levels/greek_text.hpp"
#include "levels/level_check.hpp"
#include "levels/level_plans.hpp"

namespace zelvora::levels {

std::vector<Violation> check_repetition(const std::vector<std::pair<ModuleId, LevelTable>>& levels) {
  std::vector<const std::pair<ModuleId, LevelTable>*> order;
  for (const auto& l : levels) order.push_back(&l);
  std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
    return std::pair(a->first.category, a->first.level) < std::pair(b->first.category, b->first.level);
  });
  std::vector<Violation> out;
  struct Seen {
    std::vector<int> levels;  // in rising order
    bool hand_laid_only = true;
  };
  std::map<int, std::map<std::string, Seen>> words, glossed;  // category -> word -> where
  for (const auto* l : order) {
    const auto& [id, t] = *l;
    const std::string module = module_name(id).value_or("?");
    const bool made = !in_fixed_range(id.category, id.level);
    const int most = id.category == 1 ? kMostLevelsOfAGeneralWord : kMostLevelsOfAThemedWord;
    for (const auto& w : t.words()) {
      Seen& s = words[id.category][w];
      const bool reported = made || !s.hand_laid_only;
      if (reported && static_cast<int>(s.levels.size()) == most)
        out.push_back({module, "word-repeat",
                       w + " stands in " + std::to_string(most + 1) + " levels of the category, at most " +
                           std::to_string(most) + " allowed"});
      if (reported && static_cast<int>(char_count(w)) >= kLongWord && !s.levels.empty() &&
          id.level - s.levels.back() <= kLongWordDistance)
        out.push_back({module, "long-word-repeat",
                       w + " stands in level " + std::to_string(s.levels.back()) + " too, " +
                           std::to_string(id.level - s.levels.back()) + " levels before"});
      s.levels.push_back(id.level);
      s.hand_laid_only = s.hand_laid_only && !made;
    }
    std::set<std::string> heads;
    for (const auto& f : t.fact) {
      const auto colon = f.find(": (");
      if (colon == std::string::npos || f.empty() || f.back() != ')') continue;
      const std::string head = f.substr(0, colon);
      if (head.empty() || head.find(' ') != std::string::npos || !heads.insert(head).second) continue;
      Seen& s = glossed[id.category][head];
      if (!s.levels.empty() && (made || !s.hand_laid_only))
        out.push_back({module, "gloss-repeat",
                       "\"" + head + "\" is glossed in level " + std::to_string(s.levels.front()) + " too"});
      s.levels.push_back(id.level);
      s.hand_laid_only = s.hand_laid_only && !made;
    }
  }
  return out;
}

}  // namespace zelvora::levels
