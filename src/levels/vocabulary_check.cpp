// Grid words against the reviewed vocabulary.
#include "levels/vocabulary_check.hpp"

#include <algorithm>

#include "levels/level_check.hpp"
#include "levels/level_plans.hpp"

namespace zelvora::levels {

namespace {

// A hand-laid level whose glossary must explain a proper name holds one on its grid.
bool glosses_a_name(ModuleId id) {
  const LevelPlan* plan = id.category == 1 ? level_plan(id.level) : nullptr;
  return plan && std::any_of(plan->glossary.begin(), plan->glossary.end(),
                             [](const GlossEntry& g) { return g.kind == WordKind::ProperName; });
}

}  // namespace

std::vector<Violation> check_vocabulary(const std::vector<std::pair<ModuleId, LevelTable>>& levels,
                                        const Vocabulary& vocabulary) {
  std::vector<Violation> out;
  for (const auto& [id, t] : levels) {
    const std::string module = module_name(id).value_or("?");
    const auto words = t.words();
    const std::set<std::string> names = glosses_a_name(id) ? glossed_words(t) : std::set<std::string>{};
    for (std::size_t i = id.category == 1 ? 0 : 1; i < words.size(); ++i) {
      auto it = vocabulary.find(words[i]);
      if (it == vocabulary.end()) {
        out.push_back({module, "unread-word", words[i] + " is not in the reviewed vocabulary"});
        continue;
      }
      const Verdict v = it->second.verdict;
      if (v == Verdict::Name && names.count(words[i])) continue;
      if (v != Verdict::Everyday && v != Verdict::Rare)
        out.push_back({module, "word-verdict",
                       words[i] + " is " + std::string(verdict_name(v)) + " (" + it->second.reason + ")"});
    }
  }
  return out;
}

}  // namespace zelvora::levels
