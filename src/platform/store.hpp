// The text-value store: one value per named file in the documents folder, replaced atomically.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace plat {

// Replacing a file so that a crash never leaves it torn or empty: the bytes go to a temporary file
// beside it, are flushed to disk, and then renamed over it. Two steps, so that a test can stop between them.
namespace atomicfile {
// Written: the file holds the bytes. Refused: the file is there but is no regular file, or cannot be read,
// and is left as it is (said once). Failed: not written this time (said unless quiet); it may be tried again.
enum class Outcome { Written, Refused, Failed };

// Writes and syncs a temporary file for `target` under a fresh name that it creates itself; its path, or
// nothing (with a message unless quiet) on failure.
std::optional<std::filesystem::path> writeTemp(const std::filesystem::path& target, const std::string& bytes,
                                               bool quiet = false);
// Renames the temporary file over `target` and syncs the folder; false (with a message unless quiet) on failure.
bool commit(const std::filesystem::path& temp, const std::filesystem::path& target, bool quiet = false);
void syncFolder(const std::filesystem::path& folder);
// Before a replacement: Written when the file already holds exactly these bytes (rewriting it would only
// cost two syncs), Refused when it must be left alone, Failed when it is to be written.
Outcome check(const std::filesystem::path& target, const std::string& bytes);
// Both steps after the check; creates the folder when needed. Unless written, the old file stays as it was.
Outcome replace(const std::filesystem::path& target, const std::string& bytes, bool quiet = false);
bool write(const std::filesystem::path& target, const std::string& bytes);
// Removes whatever stands at a temporary name in `folder` (a stopped write's file, a planted link).
void removeLeftovers(const std::filesystem::path& folder);
}  // namespace atomicfile

// Replaces files in the background, one at a time in the order they were asked for, each as
// atomicfile::write does: a solve's saves cost the finger's lift nothing, and after a crash the files on
// disk are still those of some moment of the game, never a later save without an earlier one. A save that
// fails (a full disk, a folder in the way) stays at the head and is tried again, with a growing pause, before
// any later one; a file that is refused (see atomicfile::Outcome) is passed over.
class FileWriter {
 public:
  static constexpr std::chrono::milliseconds kFirstRetry{50}, kLastRetry{2000};

  FileWriter();
  ~FileWriter();  // finishes everything queued first, or says what could not be saved
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void write(const std::filesystem::path& target, std::string bytes);
  // The writes made while a Group lives reach the disk together, as late as its end: their temporary files
  // first, then their renames back to back and one sync of the folder, so that a stop can fall between
  // them only for the moment of the renames. Their order stays as they were made. Groups may nest.
  class Group {
   public:
    explicit Group(FileWriter* writer) : writer_(writer) {
      if (writer_) writer_->beginGroup();
    }
    ~Group() {
      if (writer_) writer_->endGroup();
    }
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    FileWriter* writer_;
  };
  // What the target will hold once the queue is written, when a write of it is still queued.
  std::optional<std::string> pending(const std::filesystem::path& target) const;
  // Returns once everything queued so far is written, or once the head has failed (and is being retried).
  void flush();
  // The head of the queue could not be written at its last try.
  bool failing() const;

 private:
  using File = std::pair<std::filesystem::path, std::string>;
  void run();
  void beginGroup();
  void endGroup();
  std::optional<std::string> queuedLocked(const std::filesystem::path& target) const;

  mutable std::mutex mutex_;
  std::condition_variable wake_, done_;
  // Each entry is one write, or a group; the one being written stays at the front until it is on disk, so
  // that pending() still sees it.
  std::deque<std::vector<File>> queue_;
  std::vector<File> open_;  // the writes of the group still being made
  int groupDepth_ = 0;
  bool stop_ = false, failing_ = false;
  std::thread thread_;
};

// One run to a documents folder: an exclusive lock on a file beside the saves, held for the whole run and let
// go by the kernel however the process ends. Two runs on one folder would overwrite each other's saves.
class FolderLock {
 public:
  static constexpr const char* kFileName = ".zelvora.lock";

  // Makes the folder when needed and takes its lock; throws FolderInUse when another run holds it, and
  // std::runtime_error when the lock file cannot be made.
  explicit FolderLock(const std::filesystem::path& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_ = -1;
};

struct FolderInUse : std::runtime_error {
  using std::runtime_error::runtime_error;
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

  // Called at every save with the file's value before it and the new one (the harness's ledger of the balance).
  using SaveObserver = std::function<void(const std::string& name, const std::string& before, const std::string& after)>;
  void observeSaves(SaveObserver observer) { observer_ = std::move(observer); }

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
  SaveObserver observer_;
};

}  // namespace plat
