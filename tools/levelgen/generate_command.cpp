// "zelvora-levels generate": every level that is not hand-laid, from the answer words, the banks and one seed.
//
//   zelvora-levels generate --answers build/default/data/answers.txt --out resources/levels
//   zcat /usr/share/dictd/freedict-eng-ell.dict.dz | zelvora-levels common --answers ... > tools/levelgen/common.txt
//
// A change of a bank, the glossary, the vocabulary, the deny list or the commonness list changes the levels:
// regenerate and commit them together (the generated-levels test compares the committed files with a fresh run).
#include "levelgen/generate_command.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "levelgen/curve.hpp"
#include "levelgen/generator.hpp"
#include "levelgen/lexicon.hpp"
#include "levels/greek_text.hpp"
#include "levels/level_loader.hpp"
#include "levels/level_plans.hpp"
#include "levels/level_table.hpp"
#include "levels/module_name.hpp"

namespace zelvora::levelgen {

namespace {

namespace fs = std::filesystem;

// The seed of the committed levels.
constexpr std::uint64_t kDefaultSeed = 20261226;

struct BankFile {
  int category;
  const char* file;
};
constexpr BankFile kBanks[] = {{2, "ns.json"}, {3, "nh.json"}, {4, "np.json"}, {5, "nf.json"}, {6, "ng.json"}};

bool parse_options(const std::vector<std::string>& args, std::map<std::string, std::string>& opt) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--verbose") {
      opt[args[i]] = std::string(1, '1');  // not = "1", which GCC 12 at -O3 warns on falsely (-Wrestrict)
      continue;
    }
    if (args[i].rfind("--", 0) != 0 || i + 1 >= args.size()) return false;
    opt[args[i]] = args[i + 1];
    ++i;
  }
  return true;
}

bool write_levels(const CategoryResult& r, const fs::path& out, bool verbose) {
  bool ok = true;
  for (const auto& l : r.levels) {
    const fs::path file = out / levels::module_file(l.id);
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream f(file, std::ios::binary);
    f << levels::to_json(l.table).dump(1) << "\n";
    if (!f) {
      std::cerr << "zelvora-levels generate: cannot write " << file << "\n";
      ok = false;
    }
    if (verbose) {
      std::cout << *levels::module_name(l.id) << " ";
      for (const auto& b : l.table.wheel_letters()) std::cout << b;
      for (const auto& w : l.table.words()) std::cout << " " << w;
      std::cout << "  box " << l.table.sizeofbox << "\n";
    }
  }
  return ok;
}

}  // namespace

int generate_command(const std::vector<std::string>& args) {
  std::map<std::string, std::string> opt;
  if (!parse_options(args, opt) || !opt.count("--answers") || !opt.count("--out")) {
    std::cerr << "usage: zelvora-levels generate --answers FILE --out DIR [--seed N] [--banks DIR] [--common FILE]"
                 " [--deny FILE] [--vocabulary FILE] [--levels DIR] [--category N] [--verbose]\n";
    return 2;
  }
  const std::uint64_t seed = opt.count("--seed") ? std::stoull(opt["--seed"]) : kDefaultSeed;
  const fs::path banks = opt.count("--banks") ? fs::path(opt["--banks"]) : fs::path("tools/levelgen/banks");
  const fs::path common = opt.count("--common") ? fs::path(opt["--common"]) : fs::path("tools/levelgen/common.txt");
  const fs::path deny = opt.count("--deny") ? fs::path(opt["--deny"]) : fs::path("tools/levelgen/deny.txt");
  const fs::path vocabulary_file =
      opt.count("--vocabulary") ? fs::path(opt["--vocabulary"]) : fs::path("tools/levelgen/vocabulary.txt");
  // The hand-laid levels the made ones must not repeat (wheels, word 1, rare words) and whose curve they go on.
  const fs::path levels_dir = opt.count("--levels") ? fs::path(opt["--levels"]) : fs::path("resources/levels");
  const int only = opt.count("--category") ? std::stoi(opt["--category"]) : 0;
  const bool verbose = opt.count("--verbose") > 0;
  std::cout << "zelvora-levels generate: seed " << seed << "\n";

  auto answers = read_lines(opt["--answers"]);
  answers.erase(std::remove(answers.begin(), answers.end(), std::string()), answers.end());
  if (answers.empty()) {
    std::cerr << "zelvora-levels generate: no answer words in " << opt["--answers"] << "\n";
    return 1;
  }
  std::string vocabulary_error;
  const auto vocabulary = levels::read_vocabulary(vocabulary_file, vocabulary_error);
  if (!vocabulary) {
    std::cerr << "zelvora-levels generate: " << vocabulary_error << "\n";
    return 1;
  }
  if (!fs::exists(common)) std::cerr << "zelvora-levels generate: warning: no commonness list " << common << "\n";
  std::vector<std::string> errors;
  auto glossary = read_glossary(banks / "glossary.json", errors);
  std::map<int, std::vector<BankEntry>> bank_entries;
  // Everyday words our glossary explains count as common ones. The question banks' answers do not: a bank that
  // grows must not change the levels of the other categories.
  std::set<std::string> glossed;
  for (const auto& g : glossary) glossed.insert(g.word);
  for (const BankFile& b : kBanks) {
    if (!fs::exists(banks / b.file)) {
      errors.push_back((banks / b.file).string() + ": no bank yet");
      continue;
    }
    bank_entries[b.category] = read_bank(banks / b.file, errors);
  }
  for (const auto& e : errors) std::cout << "  " << e << "\n";

  const Lexicon lexicon(answers, *vocabulary, read_common(common), glossed, read_word_set(deny));
  std::vector<levels::NumberedTable> hand_laid;
  for (auto& [id, t] : levels::read_level_tables(levels_dir))
    if (levels::in_fixed_range(id.category, id.level)) hand_laid.emplace_back(id, std::move(t));
  std::cout << "hand-laid levels read from " << levels_dir.string() << ": " << hand_laid.size() << "\n";
  Generator generator(lexicon, std::move(glossary), seed, std::move(hand_laid));
  if (!generator.measures_fact_lines()) {
    std::cerr << "zelvora-levels generate: the board's font for fact lines cannot be opened to measure them\n";
    return 1;
  }
  const fs::path out = opt["--out"];
  bool ok = true;
  std::vector<CategoryResult> results;
  if (!only || only == 1) results.push_back(generator.general());
  for (const BankFile& b : kBanks)
    if (!only || only == b.category) results.push_back(generator.from_bank(b.category, bank_entries[b.category]));
  for (const auto& r : results) {
    std::cout << "category " << r.category << ": " << r.levels.size() << " levels generated\n";
    for (const auto& n : r.notes) std::cout << "  " << n << "\n";
    ok = write_levels(r, out, verbose) && ok;
    if (r.category == 1) {
      std::vector<levels::NumberedTable> all(generator.hand_laid().begin(), generator.hand_laid().end());
      for (const auto& l : r.levels) all.emplace_back(l.id, l.table);
      std::cout << "curve of category 1, by bands of " << levels::kCurveBand << " levels:\n"
                << levels::curve_text(levels::curve_bands(all, 1));
    }
  }
  const auto& given = generator.levels_repeating();
  std::cout << "levels that let a word stand in more levels: " << given[0]
            << "; that let a long word come back soon and a headword gloss again: " << given[1] << "\n";
  return ok ? 0 : 1;
}

int common_command(const std::vector<std::string>& args) {
  std::map<std::string, std::string> opt;
  if (!parse_options(args, opt) || !opt.count("--answers")) {
    std::cerr << "usage: zelvora-levels common --answers FILE < DICTIONARY-TEXT > common.txt\n";
    return 2;
  }
  std::map<std::string, int> count;
  for (const auto& a : read_lines(opt["--answers"])) count[a] = 0;
  // Every run of Greek letters in the text, brought to the form of the grid words.
  std::ostringstream all;
  all << std::cin.rdbuf();
  auto text = levels::decode_utf8(all.str()).value_or(std::u32string{});
  std::u32string word;
  auto flush = [&] {
    if (word.empty()) return;
    auto it = count.find(levels::encode_utf8(levels::to_grid_form(word)));
    if (it != count.end()) ++it->second;
    word.clear();
  };
  for (char32_t c : text) {
    if ((c >= 0x0370 && c <= 0x03FF) || (c >= 0x1F00 && c <= 0x1FFF))
      word += c;
    else
      flush();
  }
  flush();
  for (const auto& [w, n] : count)
    if (n > 0) std::cout << w << " " << n << "\n";
  return 0;
}

}  // namespace zelvora::levelgen
