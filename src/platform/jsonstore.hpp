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
  // With a writer, saves are queued on it like the text-value store's (see Store).
  explicit JsonStore(std::filesystem::path documents, FileWriter* writer = nullptr)
      : files_(std::move(documents), writer) {}

  // Replaces the named file with the encoded value; false (with a message on stderr) when it could not
  // (a queued save reports a failure of its own later, on stderr).
  bool save(const std::string& name, const nlohmann::json& value);
  // The decoded file; nothing when it is missing, or damaged (then with a message on stderr).
  std::optional<nlohmann::json> load(const std::string& name) const;

 private:
  Store files_;  // its names, folder and writes
};

}  // namespace plat
