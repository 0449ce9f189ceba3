// The text-value store: one value per named file in the documents folder, replaced atomically.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace plat {

// Replacing a file so that a crash never leaves it torn or empty: the bytes go to a temporary file
// beside it, are flushed to disk, and then renamed over it. Two steps, so that a test can stop between them.
namespace atomicfile {
// Writes and syncs the temporary file for `target`; its path, or nothing (with a message) on failure.
std::optional<std::filesystem::path> writeTemp(const std::filesystem::path& target, const std::string& bytes);
// Renames the temporary file over `target` and syncs the folder; false (with a message) on failure.
bool commit(const std::filesystem::path& temp, const std::filesystem::path& target);
// Both steps; creates the folder when needed. On failure the old file stays as it was. A file that
// already holds exactly these bytes is left alone: rewriting it would only cost two syncs.
bool write(const std::filesystem::path& target, const std::string& bytes);
// Removes the temporary files that writes stopped between the two steps left in `folder`.
void removeLeftovers(const std::filesystem::path& folder);
}  // namespace atomicfile

// Replaces files in the background, one at a time in the order they were asked for, each as
// atomicfile::write does: a solve's saves cost the finger's lift nothing, and after a crash the files on
// disk are still those of some moment of the game, never a later save without an earlier one.
class FileWriter {
 public:
  FileWriter();
  ~FileWriter();  // finishes everything queued first
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void write(const std::filesystem::path& target, std::string bytes);
  // What the target will hold once the queue is written, when a write of it is still queued.
  std::optional<std::string> pending(const std::filesystem::path& target) const;
  // Returns once everything queued so far is written, or failed with its message.
  void flush();

 private:
  void run();

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  // The file being written stays at the front until it is on disk, so that pending() still sees it.
  std::deque<std::pair<std::filesystem::path, std::string>> queue_;
  bool stop_ = false;
  std::thread thread_;
};

class Store {
 public:
  // Without a writer every save is written before it returns; with one, saves are queued on it and
  // loads see them at once.
  explicit Store(std::filesystem::path documents, FileWriter* writer = nullptr);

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
  FileWriter* writer_;
};

}  // namespace plat
