// JSON files in the documents folder.
#include "platform/jsonstore.hpp"

#include <iostream>

namespace plat {

bool JsonStore::save(const std::string& name, const nlohmann::json& value) {
  if (!files_.pathOf(name)) return false;
  std::string bytes;
  try {
    bytes = value.dump();
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "zelvora: could not encode \"" << name << "\": " << e.what() << "\n";
    return false;
  }
  files_.save(name, bytes);
  return true;
}

std::optional<nlohmann::json> JsonStore::load(const std::string& name) const {
  if (!files_.pathOf(name)) return std::nullopt;
  // "empty" is the store's word for a missing or unreadable file (it says which); it is no JSON either.
  const std::string text = files_.load(name);
  if (text == "empty") return std::nullopt;
  auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    std::cerr << "zelvora: " << (files_.folder() / name) << " is damaged (not JSON); ignored\n";
    return std::nullopt;
  }
  return value;
}

}  // namespace plat
