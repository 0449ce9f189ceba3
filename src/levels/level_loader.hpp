// Loads level tables by module name from a levels folder and keeps each one until it is released.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "levels/level_table.hpp"
#include "levels/module_name.hpp"

namespace zelvora::levels {

// A module that cannot be loaded: an unknown name, a missing file, or a file that breaks a rule.
class LevelError : public std::runtime_error {
 public:
  LevelError(std::string module, std::string rule, std::string detail);
  const std::string& module() const { return module_; }
  const std::string& rule() const { return rule_; }
  const std::string& detail() const { return detail_; }

 private:
  std::string module_;
  std::string rule_;
  std::string detail_;
};

// Reads and checks one module's file under root; throws LevelError.
std::shared_ptr<const LevelTable> read_level(const std::filesystem::path& root, std::string_view module);

// Every level file under root that parses as a table, by module, whatever rules it breaks (for the tools).
std::vector<std::pair<ModuleId, LevelTable>> read_level_tables(const std::filesystem::path& root);

class LevelLoader {
 public:
  explicit LevelLoader(std::filesystem::path root);

  // The table of a module; the same table while it stays loaded. Throws LevelError.
  std::shared_ptr<const LevelTable> load(std::string_view module);
  // Drops the cache entry; a table still held elsewhere stays valid. Unknown or unloaded names are ignored.
  void unload(std::string_view module);
  bool is_loaded(std::string_view module) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::map<std::string, std::shared_ptr<const LevelTable>, std::less<>> cache_;
};

}  // namespace zelvora::levels
