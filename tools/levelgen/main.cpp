// zelvora-levels: "check [DIR]" validates every level file; "fill ..." makes the hand-laid levels from the answer
// words; "generate ..." makes the others; "curve [DIR]" prints the general category's difficulty by band and what repeats.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levelgen/fill_command.hpp"
#include "levelgen/generate_command.hpp"
#include "levelgen/search_command.hpp"
#include "levels/known_words.hpp"
#include "levels/level_check.hpp"
#include "levels/level_curve.hpp"
#include "levels/level_loader.hpp"
#include "levels/repetition_check.hpp"
#include "levels/vocabulary.hpp"

namespace {

namespace fs = std::filesystem;

int usage() {
  std::cerr << "usage: zelvora-levels check [DIR] [--vocabulary FILE]\n"
               "       zelvora-levels curve [DIR]\n"
               "       zelvora-levels fill [--lexicon FILE...] --out DIR [--seed N] [--overrides FILE]"
               " [--facts FILE] [--level N]\n"
               "       zelvora-levels search --level N [--rare] [--show K] [--budget NODES]\n"
               "       zelvora-levels generate --answers FILE --out DIR [--seed N] ...\n";
  return 2;
}

struct CheckArgs {
  fs::path dir = "resources/levels";
  fs::path vocabulary = "tools/levelgen/vocabulary.txt";
};

std::optional<CheckArgs> parse_check(const std::vector<std::string>& args) {
  CheckArgs c;
  bool dir_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--vocabulary" && i + 1 < args.size()) {
      c.vocabulary = args[++i];
    } else if (!dir_given && args[i].rfind("--", 0) != 0) {
      c.dir = args[i];
      dir_given = true;
    } else {
      return std::nullopt;
    }
  }
  return c;
}

int check(const CheckArgs& a) {
  std::string error;
  auto vocabulary = zelvora::levels::read_vocabulary(a.vocabulary, error);
  if (!vocabulary) {
    std::cerr << "zelvora-levels check: " << error << "\n";
    return 2;
  }
  auto violations = zelvora::levels::check_directory(a.dir, *vocabulary);
  for (const auto& v : violations) std::cout << v.module << ": " << v.rule << ": " << v.detail << "\n";
  std::size_t files = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(a.dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec))
    files += it->is_regular_file() && it->path().extension() == ".json" ? 1 : 0;
  std::cout << "zelvora-levels: " << files << " level files checked, " << violations.size() << " violations\n";
  return violations.empty() ? 0 : 1;
}

int curve(const fs::path& dir) {
  using namespace zelvora::levels;
  const auto tables = read_level_tables(dir);
  std::cout << curve_text(curve_bands(tables, 1));
  // How far the set is from not repeating itself.
  std::map<std::string, std::map<std::string, int>> found;  // rule -> module's folder -> findings
  for (const auto& v : check_repetition(tables)) ++found[v.rule][v.module.substr(0, v.module.find('.'))];
  for (const auto& [rule, by_category] : found) {
    std::cout << rule << ":";
    for (const auto& [category, n] : by_category) std::cout << " " << category << " " << n;
    std::cout << "\n";
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  if (args[0] == "check") {
    auto a = parse_check({args.begin() + 1, args.end()});
    return a ? check(*a) : usage();
  }
  if (args[0] == "curve") {
    if (args.size() > 2) return usage();
    return curve(args.size() == 2 ? fs::path(args[1]) : fs::path("resources/levels"));
  }
  if (args[0] == "fill") return zelvora::levelgen::fill_command({args.begin() + 1, args.end()});
  if (args[0] == "search") return zelvora::levelgen::search_command({args.begin() + 1, args.end()});
  if (args[0] == "generate") return zelvora::levelgen::generate_command({args.begin() + 1, args.end()});
  if (args[0] == "common") return zelvora::levelgen::common_command({args.begin() + 1, args.end()});
  return usage();
}
