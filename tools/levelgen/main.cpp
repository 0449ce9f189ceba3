// zelvora-levels: "check [DIR]" validates every level file; "fill ..." makes the hand-laid levels from the answer words.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "levelgen/fill_command.hpp"
#include "levelgen/generate_command.hpp"
#include "levels/level_check.hpp"

namespace {

int usage() {
  std::cerr << "usage: zelvora-levels check [DIR]\n"
               "       zelvora-levels fill [--lexicon FILE...] --out DIR [--seed N] [--overrides FILE]"
               " [--facts FILE] [--level N]\n";
  return 2;
}

int check(const std::filesystem::path& dir) {
  auto violations = zelvora::levels::check_directory(dir);
  for (const auto& v : violations) std::cout << v.module << ": " << v.rule << ": " << v.detail << "\n";
  std::size_t files = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    files += it->is_regular_file() && it->path().extension() == ".json" ? 1 : 0;
  std::cout << "zelvora-levels: " << files << " level files checked, " << violations.size() << " violations\n";
  return violations.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage();
  if (args[0] == "check") {
    if (args.size() > 2) return usage();
    return check(args.size() == 2 ? std::filesystem::path(args[1]) : std::filesystem::path("resources/levels"));
  }
  if (args[0] == "fill") return zelvora::levelgen::fill_command({args.begin() + 1, args.end()});
  if (args[0] == "generate") return zelvora::levelgen::generate_command({args.begin() + 1, args.end()});
  if (args[0] == "common") return zelvora::levelgen::common_command({args.begin() + 1, args.end()});
  return usage();
}
