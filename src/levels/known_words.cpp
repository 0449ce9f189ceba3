// Reading the commonness list.
#include "levels/known_words.hpp"

#include <fstream>
#include <sstream>

namespace zelvora::levels {

std::map<std::string, int> read_common(const std::filesystem::path& file) {
  std::map<std::string, int> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    std::string word;
    int n = 0;
    if (fields >> word >> n) out[word] = n;
  }
  return out;
}
}  // namespace zelvora::levels
