// The words a player knows, as the level check tells rare words: the commonness list and the glossary.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace zelvora::levels {

// Lines "WORD N": how often the word stands as a translation in an English-to-Greek dictionary.
std::map<std::string, int> read_common(const std::filesystem::path& file);

// The words of the commonness list with a count above 0, and the "word" of every glossary entry; nullopt (with
// the reason) when either file cannot be read.
std::optional<std::set<std::string>> read_known_words(const std::filesystem::path& common,
                                                      const std::filesystem::path& glossary, std::string& error);

}  // namespace zelvora::levels
