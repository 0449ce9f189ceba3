// Level validation: one level file's JSON through every checker, and the whole tree of level files with the
// rules between them. The checkers are format_check, plan_check, content_check, the text and vocabulary checks,
// and collection_check.
#include "levels/level_check.hpp"

#include <fstream>
#include <sstream>

#include "levels/kept_findings.hpp"
#include "levels/text_check.hpp"
#include "levels/vocabulary_check.hpp"

namespace zelvora::levels {

std::vector<Violation> check_level_table(const LevelTable& table, ModuleId id, const LevelPlan* plan) {
  auto out = check_table(table, id);
  auto figures = plan ? check_plan(table, id, *plan) : check_plan(table, id);
  out.insert(out.end(), figures.begin(), figures.end());
  auto content = check_content(table, id);
  out.insert(out.end(), content.begin(), content.end());
  auto texts = check_texts(table, id);
  out.insert(out.end(), texts.begin(), texts.end());
  return out;
}

std::vector<Violation> check_level_json(const nlohmann::ordered_json& json, ModuleId id) {
  const std::string name = module_name(id).value_or("?");
  auto parsed = parse_level_table(json, name, id.category);
  if (!parsed.table) return parsed.violations;
  return without_kept(check_level_table(*parsed.table, id));
}

namespace {

std::vector<Violation> check_tree(const std::filesystem::path& root, const KnownWords& known,
                                  const Vocabulary* vocabulary);

// Every finding, the kept ones among them; then the kept ones taken out and any kept entry found no more added.
std::vector<Violation> check_tree_keeping(const std::filesystem::path& root, const KnownWords& known,
                                          const Vocabulary* vocabulary) {
  std::vector<Violation> found = check_tree(root, known, vocabulary);
  auto stale = vocabulary ? stale_kept(found) : std::vector<Violation>{};
  auto out = without_kept(std::move(found));
  out.insert(out.end(), stale.begin(), stale.end());
  return out;
}

std::vector<Violation> check_tree(const std::filesystem::path& root, const KnownWords& known,
                                  const Vocabulary* vocabulary) {
  namespace fs = std::filesystem;
  std::vector<Violation> out;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    out.push_back({root.string(), "file", "no such levels folder"});
    return out;
  }
  std::vector<std::pair<ModuleId, fs::path>> files;
  std::vector<std::pair<ModuleId, LevelTable>> tables;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    const fs::path rel = it->path().lexically_relative(root);
    std::optional<ModuleId> id;
    if (std::distance(rel.begin(), rel.end()) == 2)
      id = parse_module_name(rel.begin()->string() + "." + rel.stem().string());
    if (!id || module_file(*id) != rel) {
      out.push_back({rel.generic_string(), "name", "the file is named after no level module"});
      continue;
    }
    files.emplace_back(*id, it->path());
  }
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return std::pair(a.first.category, a.first.level) < std::pair(b.first.category, b.first.level);
  });
  for (const auto& [id, path] : files) {
    const std::string name = *module_name(id);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto json = nlohmann::ordered_json::parse(text.str(), nullptr, false);
    if (!in || json.is_discarded()) {
      out.push_back({name, "json", path.string() + " is not valid JSON"});
      continue;
    }
    auto parsed = parse_level_table(json, name, id.category);
    const auto v = parsed.table ? check_level_table(*parsed.table, id) : parsed.violations;
    out.insert(out.end(), v.begin(), v.end());
    if (parsed.table) tables.emplace_back(id, std::move(*parsed.table));
  }
  // Every level the board may open, not only the hand-laid ones; a folder under a level's name is no level.
  for (const CategoryModules& c : kCategoryModules)
    for (int level = 1; level <= c.count; ++level) {
      const ModuleId id{c.number, level};
      if (!fs::is_regular_file(root / module_file(id), ec))
        out.push_back({*module_name(id), "file", "the level file is missing or is not a file"});
    }
  auto between = check_collection(tables, known);
  out.insert(out.end(), between.begin(), between.end());
  if (vocabulary) {
    auto words = check_vocabulary(tables, *vocabulary);
    out.insert(out.end(), words.begin(), words.end());
  }
  return out;
}

}  // namespace

std::vector<Violation> check_directory(const std::filesystem::path& root, const KnownWords& known) {
  return check_tree_keeping(root, known, nullptr);
}

std::vector<Violation> check_directory(const std::filesystem::path& root, const Vocabulary& vocabulary) {
  return check_tree_keeping(root, everyday_words(vocabulary), &vocabulary);
}

}  // namespace zelvora::levels
