// A fresh folder under the system's temporary folder, removed with everything in it when dropped.
#pragma once

#include <filesystem>
#include <string>

namespace zelvora {

class TempFolder {
 public:
  // Throws when no folder can be made.
  explicit TempFolder(const std::string& prefix = "zelvora");
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& p) const { return path_ / p; }

 private:
  std::filesystem::path path_;
};

}  // namespace zelvora
