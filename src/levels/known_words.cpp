// Reading the commonness list and the glossary's words.
#include "levels/known_words.hpp"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace zelvora::levels {

// Builds the set of known words from two files. read_common parses the word counts line by line,
// skipping lines that do not fit, and read_known_words joins the words counted above 0 with those
// of the glossary.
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

std::optional<std::set<std::string>> read_known_words(const std::filesystem::path& common,
                                                      const std::filesystem::path& glossary, std::string& error) {
  std::ifstream g(glossary, std::ios::binary);
  // read_common gives an empty map for a file it cannot open, so a missing list has to be caught
  // here.
  if (!std::filesystem::exists(common) || !g) {
    error = "the commonness list " + common.string() + " and the glossary " + glossary.string() + " are needed";
    return std::nullopt;
  }
  std::ostringstream text;
  text << g.rdbuf();
  auto entries = nlohmann::json::parse(text.str(), nullptr, false);
  // Parsing runs without exceptions; a syntax error gives a discarded value, which is no array and
  // ends here too.
  if (!entries.is_array()) {
    error = glossary.string() + " is not a JSON array";
    return std::nullopt;
  }
  std::set<std::string> known;
  for (const auto& [word, n] : read_common(common))
    if (n > 0) known.insert(word);
  for (const auto& e : entries)
    if (e.is_object() && e.contains("word") && e["word"].is_string()) known.insert(e["word"].get<std::string>());
  return known;
}

}  // namespace zelvora::levels
