// The "search" command of zelvora-levels.
#pragma once

#include <string>
#include <vector>

namespace zelvora::levelgen {

int search_command(const std::vector<std::string>& args);

}  // namespace zelvora::levelgen
