// "zelvora-levels fill": makes the level files of the hand-laid levels from the lexicon, the overrides and the facts.
#include "levelgen/fill_command.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "levelgen/filler.hpp"
#include "levelgen/lexicon.hpp"
#include "levels/greek_text.hpp"
#include "levels/level_check.hpp"
#include "levels/level_table.hpp"

namespace zelvora::levelgen {

namespace fs = std::filesystem;
using levels::LevelPlan;
using levels::LevelTable;

namespace {

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

// Lines: "deny W...", "allow W...", "slot LEVEL SLOT W...", "wheel LEVEL LETTERS"; "#" starts a comment.
Overrides read_overrides(const fs::path& file) {
  Overrides o;
  for (std::string line : read_lines(file)) {
    // Cutting at the first '#' lets a comment follow data on the same line; a line left with no
    // words is skipped below.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    auto w = words_of(line);
    if (w.empty()) continue;
    if (w[0] == "deny") o.deny.insert(w.begin() + 1, w.end());
    if (w[0] == "allow") o.allow.insert(w.begin() + 1, w.end());
    // Level and slot both count from 1 here; the filler takes 1 off the slot. A later line for the
    // same slot replaces its list, while deny and allow lines add up.
    if (w[0] == "slot" && w.size() >= 4) o.slots[std::stoi(w[1])][std::stoi(w[2])].assign(w.begin() + 3, w.end());
    // "pin LEVEL W..." gives the slots from 1 on one word each: in "pin 12 A B", A is at i = 2 and
    // goes to slot 1, B at i = 3 to slot 2.
    if (w[0] == "pin" && w.size() >= 3)
      for (std::size_t i = 2; i < w.size(); ++i) o.slots[std::stoi(w[1])][static_cast<int>(i) - 1] = {w[i]};
    if (w[0] == "wheel" && w.size() == 3) o.wheels[std::stoi(w[1])] = w[2];
  }
  return o;
}

// "[N]" starts the fact lines of level N; lines up to the next header are its lines, blank lines ignored.
std::map<int, std::vector<std::string>> read_facts(const fs::path& file) {
  std::map<int, std::vector<std::string>> facts;
  // Level 0 means no header has been read yet, so text before the first one is dropped.
  int level = 0;
  for (const auto& line : read_lines(file)) {
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      level = std::stoi(line.substr(1, line.size() - 2));
      // Naming the entry creates it, so a header without lines still gives its level an empty
      // list. A repeated header adds to the lines already there.
      facts[level];
      continue;
    }
    if (level > 0 && !line.empty() && line[0] != '#') facts[level].push_back(line);
  }
  return facts;
}

LevelTable make_table(const LevelPlan& plan, const FilledLevel& filled, const std::vector<std::string>& facts) {
  LevelTable t;
  // The filler builds its slots from the same planned_words() call, so filled.words[w] belongs to
  // slots[w]. Changing the order on one side would put words on the wrong cells.
  const auto slots = plan.planned_words();
  for (std::size_t w = 0; w < filled.words.size(); ++w) {
    t.correctword[w] = filled.words[w];
    auto letters = *levels::split_capitals(filled.words[w]);
    for (std::size_t k = 0; k < letters.size(); ++k) {
      t.hidenletters[w][k] = letters[k];
      // A step is one cell across or one grid row down. With gridwidth 8 and first_cell 10, the
      // third letter (k = 2) lands on cell 12 across or on cell 26 down.
      t.positionletters[w][k] =
          slots[w].first_cell + static_cast<int>(k) * (slots[w].across ? 1 : plan.gridwidth);
    }
  }
  // The one level that keeps the letters of word 5 in the empty slot 9, with no cells.
  if (plan.leftover_word9) {
    auto letters = *levels::split_capitals(filled.words[4]);
    for (std::size_t k = 0; k < letters.size(); ++k) t.hidenletters[8][k] = letters[k];
  }
  for (std::size_t k = 0; k < filled.wheel.size(); ++k) t.boxletter[k] = filled.wheel[k];
  // Fact lines beyond kFactLines are dropped, and missing ones leave the table's own defaults.
  for (std::size_t k = 0; k < facts.size() && k < levels::kFactLines; ++k) t.fact[k] = facts[k];
  t.wantedwordsnumber = plan.words;
  t.maxlength = plan.wheel;
  t.minlength = plan.minlength;
  t.sizeofbox = plan.sizeofbox;
  t.sizeofletter = plan.sizeofletter;
  t.moveleftrigh = plan.moveleftrigh;
  t.moveupdown = plan.moveupdown;
  return t;
}

int fill_command(const std::vector<std::string>& args) {
  std::map<std::string, std::string> opt;
  std::vector<std::vector<std::string>> tiers;
  // Arguments are read as name and value pairs. A repeated option keeps its last value, except
  // --lexicon, where each file adds a tier; their order matters, as the filler charges more for
  // words of later tiers.
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
    opt[args[i]] = args[i + 1];
    if (args[i] == "--lexicon") tiers.push_back(read_lines(args[i + 1]));
  }
  // Without a lexicon only the levels whose words are pinned in the overrides can be made.
  if (!opt.count("--out") || args.size() % 2) {
    std::cerr << "zelvora-levels fill: --out DIR is required\n";
    return 2;
  }
  // The seed is printed even when it is the default, so that a run can be repeated with the same
  // words.
  const std::uint64_t seed = opt.count("--seed") ? std::stoull(opt["--seed"]) : 1;
  std::cout << "zelvora-levels fill: seed " << seed << "\n";
  for (const auto& tier : tiers)
    if (tier.empty()) {
      std::cerr << "zelvora-levels fill: a lexicon is empty or missing\n";
      return 1;
    }
  const Overrides overrides = opt.count("--overrides") ? read_overrides(opt["--overrides"]) : Overrides{};
  const auto facts = opt.count("--facts") ? read_facts(opt["--facts"]) : std::map<int, std::vector<std::string>>{};
  // 0 stands for no filter, and every planned level is made.
  const int only = opt.count("--level") ? std::stoi(opt["--level"]) : 0;

  int failed = 0;
  for (const LevelPlan& plan : levels::level_plans()) {
    if (only && plan.level != only) continue;
    auto filled = fill_level(plan, tiers, overrides, seed);
    // A level without a fill writes no file and does not stop the others; it shows in the exit
    // code at the end.
    if (!filled) {
      std::cout << "level " << plan.level << ": no fill found\n";
      ++failed;
      continue;
    }
    auto it = facts.find(plan.level);
    const LevelTable table = make_table(plan, *filled, it == facts.end() ? std::vector<std::string>{} : it->second);
    const levels::ModuleId id{1, plan.level};
    const fs::path file = fs::path(opt["--out"]) / levels::module_file(id);
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the checks below run.
    std::ofstream(file) << levels::to_json(table).dump(1) << "\n";
    std::cout << "level " << plan.level << " wheel ";
    for (const auto& l : filled->wheel) std::cout << l;
    std::cout << " words";
    for (const auto& w : filled->words) std::cout << " " << w;
    std::cout << "  (" << filled->tries << " wheels)\n";
    // The check comes after the file is written. What it finds is printed under the level and
    // leaves the exit code as it is.
    for (const auto& v : levels::check_level_json(levels::to_json(table), id))
      std::cout << "  " << v.module << ": " << v.rule << ": " << v.detail << "\n";
  }
  return failed ? 1 : 0;
}

}  // namespace zelvora::levelgen
