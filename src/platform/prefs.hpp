// App preferences: booleans under a group and a key, kept in one JSON file of the documents folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/jsonstore.hpp"

namespace plat {

class Prefs {
 public:
  static constexpr const char* kFileName = ".prefs.json";  // {"group": {"key": true}}

  explicit Prefs(std::filesystem::path documents, FileWriter* writer = nullptr)
      : file_(std::move(documents), writer) {}

  void setBool(const std::string& group, const std::string& key, bool value);
  // Nothing when never set; a damaged file or a value of another type reads as never set (with a message).
  std::optional<bool> getBool(const std::string& group, const std::string& key) const;

 private:
  JsonStore file_;
};

}  // namespace plat
