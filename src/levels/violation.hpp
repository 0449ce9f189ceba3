// One broken rule of a level: which module, which rule, and what exactly is wrong.
#pragma once

#include <string>

namespace zelvora::levels {

struct Violation {
  std::string module;
  std::string rule;
  std::string detail;
  friend bool operator==(const Violation&, const Violation&) = default;
};

}  // namespace zelvora::levels
