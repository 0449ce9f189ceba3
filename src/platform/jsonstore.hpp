// JSON files in the documents folder, written atomically like the text-value store.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store.hpp"

namespace plat {

class JsonStore {
 public:
  explicit JsonStore(std::filesystem::path documents) : files_(std::move(documents)) {}

  // Replaces the named file with the encoded value; false (with a message on stderr) when it could not.
  bool save(const std::string& name, const nlohmann::json& value);
  // The decoded file; nothing when it is missing, or damaged (then with a message on stderr).
  std::optional<nlohmann::json> load(const std::string& name) const;

 private:
  Store files_;  // for its names and folder
};

}  // namespace plat
