// The rule on a level's texts (fact lines, title, question): Greek writes its own signs, not the typewriter's.
#pragma once

#include <vector>

#include "levels/level_table.hpp"
#include "levels/module_name.hpp"
#include "levels/violation.hpp"

namespace zelvora::levels {

// "ascii-quote": an ASCII double quote anywhere (Greek quotes with « and »), or an ASCII apostrophe that does not
// follow a Latin letter (an English "What's" keeps its own; Greek elides with ’ and marks numerals with ʹ).
std::vector<Violation> check_texts(const LevelTable& table, ModuleId id);

}  // namespace zelvora::levels
