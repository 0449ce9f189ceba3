// The dictionary's reader and lookup; the platform reads the file, this only cuts its text.
#include "screens/wordlist.hpp"

namespace zelvora {

std::vector<std::string> readWordTable(std::string_view fileText) {
  std::vector<std::string> table;
  while (!fileText.empty()) {
    const std::size_t lf = fileText.find('\n');
    std::string_view line = fileText.substr(0, lf);
    fileText.remove_prefix(lf == std::string_view::npos ? fileText.size() : lf + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    table.emplace_back(line);
  }
  return table;
}

WordLookup::WordLookup(const std::vector<std::string>& wordTable) : words_(wordTable.begin(), wordTable.end()) {}

bool WordLookup::contains(std::string_view word) const { return words_.find(word) != words_.end(); }

}  // namespace zelvora
