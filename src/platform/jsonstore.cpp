// JSON files in the documents folder.
#include "platform/jsonstore.hpp"

#include <fstream>
#include <iostream>
#include <system_error>

namespace plat {

bool JsonStore::save(const std::string& name, const nlohmann::json& value) {
  auto path = files_.pathOf(name);
  if (!path) return false;
  std::string bytes;
  try {
    bytes = value.dump();
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "zelvora: could not encode \"" << name << "\": " << e.what() << "\n";
    return false;
  }
  return atomicfile::write(*path, bytes);
}

std::optional<nlohmann::json> JsonStore::load(const std::string& name) const {
  auto path = files_.pathOf(name);
  if (!path) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::exists(*path, ec)) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in || !std::filesystem::is_regular_file(*path, ec)) {
    std::cerr << "zelvora: could not read " << *path << "\n";
    return std::nullopt;
  }
  auto value = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded()) {
    std::cerr << "zelvora: " << *path << " is damaged (not JSON); ignored\n";
    return std::nullopt;
  }
  return value;
}

}  // namespace plat
