// The rule between the levels and the reviewed vocabulary: no grid word stands unread, and none whose verdict
// its level may not show.
#pragma once

#include <utility>
#include <vector>

#include "levels/level_table.hpp"
#include "levels/module_name.hpp"
#include "levels/violation.hpp"
#include "levels/vocabulary.hpp"

namespace zelvora::levels {

// Every grid word but a themed level's answer (its word 1, which the question asks for): "unread-word" when the
// vocabulary does not hold it, "word-verdict" when it is learned, odd, unsuitable or a name. Everyday and rare
// words pass; the rule on rare words says where a rare one may stand. A name passes where a hand-laid level's
// glossary must explain a proper name and explains it.
std::vector<Violation> check_vocabulary(const std::vector<std::pair<ModuleId, LevelTable>>& levels,
                                        const Vocabulary& vocabulary);

}  // namespace zelvora::levels
