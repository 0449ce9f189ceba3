// The text-value store: one value per named file in the documents folder, replaced atomically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace plat {

// Replacing a file so that a crash never leaves it torn or empty: the bytes go to a temporary file
// beside it, are flushed to disk, and then renamed over it. Two steps, so that a test can stop between them.
namespace atomicfile {
// Writes and syncs the temporary file for `target`; its path, or nothing (with a message) on failure.
std::optional<std::filesystem::path> writeTemp(const std::filesystem::path& target, const std::string& bytes);
// Renames the temporary file over `target` and syncs the folder; false (with a message) on failure.
bool commit(const std::filesystem::path& temp, const std::filesystem::path& target);
// Both steps; creates the folder when needed. On failure the old file stays as it was.
bool write(const std::filesystem::path& target, const std::string& bytes);
// Removes the temporary files that writes stopped between the two steps left in `folder`.
void removeLeftovers(const std::filesystem::path& folder);
}  // namespace atomicfile

class Store {
 public:
  explicit Store(std::filesystem::path documents);

  // Replaces the named file's contents. A refused name or a failed write is reported on stderr.
  void save(const std::string& name, const std::string& value);
  void save(const std::string& name, long long value);
  // The whole text of the named file, or "empty" when it does not exist.
  std::string load(const std::string& name) const;

  // A plain file name: not empty, no path separator, no "..".
  static bool validName(const std::string& name);

  const std::filesystem::path& folder() const { return documents_; }
  // Start-up's sweep of the temporary files of interrupted saves.
  void removeLeftovers() const { atomicfile::removeLeftovers(documents_); }
  // Where a name lives, or nothing (with a message) when the name is refused.
  std::optional<std::filesystem::path> pathOf(const std::string& name) const;

 private:
  std::filesystem::path documents_;
};

}  // namespace plat
