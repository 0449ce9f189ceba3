// Placeholder until the filler lands.
#include "levelgen/fill_command.hpp"

#include <iostream>

namespace zelvora::levelgen {

int fill_command(const std::vector<std::string>&) {
  std::cerr << "zelvora-levels fill: not built yet\n";
  return 2;
}

}  // namespace zelvora::levelgen
