// A libFuzzer target for the readers of outside bytes: the level loader and validator, and the save files'.
// An input is a module name on its first line and a file's bytes after it; every committed level, in this
// form, is the seed corpus.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "levels/level_check.hpp"
#include "levels/level_loader.hpp"
#include "levels/module_name.hpp"
#include "platform/jsonstore.hpp"
#include "platform/store.hpp"
#include "state/progress.hpp"

namespace fs = std::filesystem;
using namespace zelvora;

namespace {

// One folder for the whole run, its files replaced by every input.
const fs::path& workFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "zelvora-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    std::atexit([] { std::error_code ec; fs::remove_all(workFolder(), ec); });
    return fs::path(pattern);
  }();
  return folder;
}

void put(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void levelReaders(std::string_view name, std::string_view body) {
  // Names that are no module go on as the first level, so that their bytes still reach the validator.
  const levels::ModuleId id = levels::parse_module_name(name).value_or(levels::ModuleId{1, 1});
  const auto json = nlohmann::ordered_json::parse(body, nullptr, false);
  if (!json.is_discarded()) (void)levels::check_level_json(json, id);

  const fs::path root = workFolder() / "levels";
  put(root / levels::module_file(id), body);
  try {
    auto table = levels::read_level(root, *levels::module_name(id));
    (void)levels::check_table(*table, id);
  } catch (const levels::LevelError&) {
    // refused, as a damaged level must be
  }
}

void saveReaders(std::string_view body) {
  const fs::path docs = workFolder() / "documents";
  (void)progress::parseWhole(body);
  put(docs / progress::kCoinsFile, body);
  plat::Store store(docs);
  (void)progress::read(store, progress::kCoinsFile);
  (void)progress::filesNeedingDefaults([&](const std::string&) { return std::string(body); });
  put(docs / "gameConfig.json", body);
  (void)plat::JsonStore(docs).load("gameConfig.json");
}

}  // namespace

// The readers name every damaged input on stderr, as they should; here that would only slow the run down.
// The sanitizers' and libFuzzer's own reports do not go through std::cerr.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  std::cerr.rdbuf(nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view in(reinterpret_cast<const char*>(data), size);
  const size_t eol = in.find('\n');
  const std::string_view name = eol == std::string_view::npos ? std::string_view() : in.substr(0, eol);
  const std::string_view body = eol == std::string_view::npos ? in : in.substr(eol + 1);
  levelReaders(name, body);
  saveReaders(body);
  return 0;
}
