// "zelvora-levels search": every fill of one hand-laid level over the reviewed vocabulary, wheel included, with
// what each fill breaks. It is how a level's refused word is replaced, or shown to have no replacement.
//
//   zelvora-levels search --level 117 [--rare | --any] [--show 40] [--budget NODES]
//                         [--layouts [--per-wheel N] [--orders N] [--keep-words | --free SLOT...]]
//
// Everyday words first; --rare adds the rare ones, --any every word of the vocabulary (to see that the search
// finds the level as it stands). --layouts lays the words anew, for the levels whose cells may move; with
// --keep-words it lays the level's own words, and with --free SLOT (again for more) all but those slots' words.
#include "levelgen/search_command.hpp"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "levelgen/fill_command.hpp"
#include "levelgen/layout_search.hpp"
#include "levels/kept_findings.hpp"
#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "levels/vocabulary.hpp"
#include "levels/vocabulary_check.hpp"

namespace zelvora::levelgen {

namespace {

namespace fs = std::filesystem;
using levels::Violation;

// Rules on the fact lines: a new fill gets new lines, written after the words are chosen.
bool about_fact_lines(const std::string& rule) {
  static const std::set<std::string> rules = {"headword", "special-lines", "definition", "glossary-entry",
                                              "glossary", "fact-length"};
  return rules.count(rule) > 0;
}

std::string line_of(const Violation& v) { return v.module + ": " + v.rule + ": " + v.detail; }

struct Found {
  FilledLevel fill;
  std::string layout;              // a new layout, where the level's figures leave its cells free
  int rare = 0;                    // words that are not everyday
  std::vector<std::string> notes;  // what it breaks between levels
  std::vector<std::string> kept{};  // findings kept today, which refuse no fill
};

}  // namespace

int search_command(const std::vector<std::string>& args) {
  std::map<std::string, std::string> opt = {{"--vocabulary", "tools/levelgen/vocabulary.txt"},
                                            {"--levels", "resources/levels"},
                                            {"--overrides", "tools/levelgen/overrides.txt"},
                                            {"--facts", "tools/levelgen/facts.txt"},
                                            {"--show", "40"},
                                            {"--per-wheel", "200"},
                                            {"--orders", "1"},
                                            {"--budget", "5000000"}};
  bool rare = false, any = false, layouts = false, keep_words = false;
  std::set<int> free_slots;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--free" && i + 1 < args.size()) {
      keep_words = true;
      free_slots.insert(std::atoi(args[i + 1].c_str()));
      ++i;
    } else if (args[i] == "--keep-words") {
      keep_words = true;
    } else if (args[i] == "--layouts") {
      layouts = true;
    } else if (args[i] == "--rare") {
      rare = true;
    } else if (args[i] == "--any") {
      any = rare = true;
    } else if (args[i].rfind("--", 0) == 0 && i + 1 < args.size() && opt.count(args[i])) {
      opt[args[i]] = args[i + 1];
      ++i;
    } else if (args[i] == "--level" && i + 1 < args.size()) {
      opt["--level"] = args[i + 1];
      ++i;
    } else {
      std::cerr << "zelvora-levels search: unknown argument " << args[i] << "\n";
      return 2;
    }
  }
  const int level = opt.count("--level") ? std::atoi(opt["--level"].c_str()) : 0;
  const levels::LevelPlan* plan = levels::level_plan(level);
  if (!plan) {
    std::cerr << "zelvora-levels search: --level N names no hand-laid level\n";
    return 2;
  }
  std::string error;
  auto vocabulary = levels::read_vocabulary(opt["--vocabulary"], error);
  if (!vocabulary) {
    std::cerr << "zelvora-levels search: " << error << "\n";
    return 2;
  }
  std::vector<std::vector<std::string>> tiers(rare ? 2 : 1);
  for (const auto& [word, entry] : *vocabulary) {
    if (entry.verdict == levels::Verdict::Everyday) tiers[0].push_back(word);
    else if (any || (rare && entry.verdict == levels::Verdict::Rare)) tiers[1].push_back(word);
  }
  Overrides overrides = read_overrides(opt["--overrides"]);
  if (!keep_words) overrides.slots.erase(level);
  for (int slot : free_slots) overrides.slots[level].erase(slot);
  overrides.wheels.erase(level);
  const auto facts = read_facts(opt["--facts"]);
  const auto level_facts = facts.count(level) ? facts.at(level) : std::vector<std::string>{};

  const levels::ModuleId id{1, level};
  const std::string name = *levels::module_name(id);
  auto tables = levels::read_level_tables(opt["--levels"]);
  auto self = std::find_if(tables.begin(), tables.end(), [&](const auto& t) { return t.first == id; });
  if (self == tables.end()) {
    std::cerr << "zelvora-levels search: " << name << " is not under " << opt["--levels"] << "\n";
    return 2;
  }
  const auto known = levels::everyday_words(*vocabulary);
  // What the other levels break among themselves, without this one.
  std::multiset<std::string> others;
  {
    auto rest = tables;
    rest.erase(rest.begin() + (self - tables.begin()));
    for (const auto& v : levels::check_collection(rest, known)) others.insert(line_of(v));
  }

  std::map<std::string, std::size_t> refused;  // first rule broken -> fills
  std::vector<Found> found;
  std::map<std::string, std::size_t> by_words;  // a word set's best fill so far, in found
  // Whether the fill keeps the level's own figures.
  auto judge = [&](const levels::LevelPlan& laid, const FilledLevel& f, const std::string& layout) {
    const levels::LevelTable table = make_table(laid, f, level_facts);
    std::vector<Violation> faults = levels::check_level_table(table, id, &laid);
    for (auto& v : levels::check_vocabulary({{id, table}}, *vocabulary)) faults.push_back(v);
    std::erase_if(faults, [](const Violation& v) { return about_fact_lines(v.rule); });
    // What the level keeps today (a cell its plan puts on the furniture) refuses no fill; it is shown with it.
    std::vector<std::string> kept_faults;
    for (const auto& v : faults)
      if (levels::is_kept(v)) kept_faults.push_back(line_of(v));
    std::erase_if(faults, [](const Violation& v) { return levels::is_kept(v); });
    if (!faults.empty()) {
      ++refused[faults.front().rule];
      return false;
    }
    Found k{f, layout, 0, {}, kept_faults};
    for (const auto& w : f.words) k.rare += known.count(w) ? 0 : 1;
    self->second = table;
    auto left = others;
    for (const auto& v : levels::check_collection(tables, known)) {
      auto it = left.find(line_of(v));
      if (it != left.end())
        left.erase(it);
      else if (levels::is_kept(v))
        k.kept.push_back(line_of(v));  // a finding another level keeps today: no worse than now
      else
        k.notes.push_back(line_of(v));
    }
    if (!k.notes.empty()) ++refused["between levels"];
    auto words = f.words;
    std::sort(words.begin(), words.end());
    std::string set;
    for (const auto& w : words) set += w + " ";
    auto [it, fresh] = by_words.emplace(set, found.size());
    if (fresh)
      found.push_back(std::move(k));
    else if (k.notes.size() < found[it->second].notes.size())
      found[it->second] = std::move(k);
    return true;
  };
  SearchFigures figures;
  if (layouts) {
    levels::LevelPlan laid = *plan;
    figures = every_laid_fill(*plan, tiers, overrides, std::stoull(opt["--budget"]), std::stoul(opt["--per-wheel"]),
                              std::stoul(opt["--orders"]), [&](const LaidLevel& l) {
                                laid.layout = l.layout;
                                return judge(laid, l.fill, l.layout) ? Taken::Settled : Taken::TryAgain;
                              });
  } else {
    figures = every_fill(*plan, tiers, overrides, std::stoull(opt["--budget"]), [&](const FilledLevel& f) {
      judge(*plan, f, {});
      return false;
    });
  }

  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return std::pair(a.notes.size(), a.rare) < std::pair(b.notes.size(), b.rare);
  });
  std::cout << name << ": " << figures.wheels << " wheel words, " << figures.searched << " wheels searched, "
            << figures.cut << " cut at the node budget, " << figures.fills << " layouts filled, " << figures.visited
            << " with a tile order, " << found.size() << " keep the level's own figures\n";
  for (const auto& [rule, n] : refused) std::cout << "  refused by " << rule << ": " << n << "\n";
  const std::size_t show = std::stoul(opt["--show"]);
  for (std::size_t i = 0; i < found.size() && i < show; ++i) {
    const auto& k = found[i];
    std::cout << (!k.notes.empty() ? "breaks" : k.kept.empty() ? "clear" : "kept") << " rare " << k.rare << " wheel ";
    for (const auto& l : k.fill.wheel) std::cout << l;
    std::cout << " words";
    for (const auto& w : k.fill.words) std::cout << " " << w;
    if (!k.layout.empty()) std::cout << " layout " << k.layout;
    std::cout << "\n";
    for (const auto& n : k.notes) std::cout << "    " << n << "\n";
    for (const auto& n : k.kept) std::cout << "    " << n << " (kept today)\n";
  }
  return 0;
}

}  // namespace zelvora::levelgen
