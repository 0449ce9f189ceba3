// App preferences in one JSON file.
#include "platform/prefs.hpp"

#include <iostream>

namespace plat {

// Reads the whole file, changes one entry and saves it all, so the other groups and keys are kept.
void Prefs::setBool(const std::string& group, const std::string& key, bool value) {
  auto all = file_.load(kFileName);
  if (!all || !all->is_object()) {
    // Missing, or damaged (already reported): start again from what is set now.
    all = nlohmann::json::object();
  }
  // Indexing adds a missing group as null, which the next line turns into an object. `g` refers
  // into `all`, so setting the key changes what is saved.
  auto& g = (*all)[group];
  if (!g.is_object()) g = nlohmann::json::object();
  g[key] = value;
  file_.save(kFileName, *all);
}

std::optional<bool> Prefs::getBool(const std::string& group, const std::string& key) const {
  auto all = file_.load(kFileName);
  if (!all) return std::nullopt;
  if (!all->is_object()) {
    std::cerr << "zelvora: the preferences file holds no object; ignored\n";
    return std::nullopt;
  }
  // A missing group or key is the normal "never set" case and gives no message.
  auto g = all->find(group);
  if (g == all->end() || !g->is_object()) return std::nullopt;
  auto v = g->find(key);
  if (v == g->end()) return std::nullopt;
  if (!v->is_boolean()) {
    std::cerr << "zelvora: the preference " << group << "/" << key << " is not a boolean; ignored\n";
    return std::nullopt;
  }
  return v->get<bool>();
}

}  // namespace plat
