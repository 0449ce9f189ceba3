// How common a word is: the commonness list.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace zelvora::levels {

// Lines "WORD N": how often the word stands as a translation in an English-to-Greek dictionary.
std::map<std::string, int> read_common(const std::filesystem::path& file);
}  // namespace zelvora::levels
