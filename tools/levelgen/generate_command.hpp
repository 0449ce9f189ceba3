// The "generate" and "common" commands of zelvora-levels.
#pragma once

#include <string>
#include <vector>

namespace zelvora::levelgen {

// Makes every level that is not hand-laid and writes its file under --out.
int generate_command(const std::vector<std::string>& args);

// Reads a dictionary's text on standard input and prints how often each answer word stands in it.
int common_command(const std::vector<std::string>& args);

}  // namespace zelvora::levelgen
