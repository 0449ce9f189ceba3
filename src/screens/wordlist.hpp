// The dictionary: the word list's text cut into `wordTable` entries, and a lookup built once from them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zelvora {

// One entry per line of the file, in file order, duplicates and empty lines included. A line ends at each
// LF; its CR, when it has one, is dropped with it. A last line without a line end keeps its whole word
// (cutting a byte blindly would break its last letter), and text that ends in LF has no entry after it.
std::vector<std::string> readWordTable(std::string_view fileText);

// Whether a traced word is in the table: byte-for-byte equality with some entry, as a search from the
// first entry would answer, in constant time.
class WordLookup {
 public:
  WordLookup() = default;
  explicit WordLookup(const std::vector<std::string>& wordTable);
  bool contains(std::string_view word) const;
  std::size_t size() const { return words_.size(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_set<std::string, Hash, std::equal_to<>> words_;
};

}  // namespace zelvora
