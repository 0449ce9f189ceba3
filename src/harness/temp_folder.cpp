// Temporary folders made with mkdtemp, so that two runs at once never share one.
#include "harness/temp_folder.hpp"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace zelvora {

TempFolder::TempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder like " + pattern);
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace zelvora
