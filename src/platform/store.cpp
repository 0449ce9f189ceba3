// The text-value store and the atomic file replacement it shares with the JSON files.
#include "platform/store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <iostream>
#include <random>
#include <set>
#include <system_error>

namespace plat {

namespace fs = std::filesystem;

namespace {

// Store turns a name into a path and hands the value either straight to atomicfile::write or to a
// FileWriter, whose single thread drains its queue through that same function. The queue, guarded
// by mutex_, is what the callers and the thread share: an entry leaves it only once its write has
// been tried, and loads look there before the disk. wake_ signals work or stopping, done_ an empty
// queue.
const char* const kEmpty = "empty";

void report(const std::string& what, const fs::path& path, int err) {
  std::cerr << "zelvora: " << what << " " << path << ": " << std::strerror(err) << "\n";
}

// A file that the game will not read or replace is said once a run, not at every save of it.
bool firstWordOn(const fs::path& path) {
  static std::mutex mutex;
  static std::set<fs::path> told;
  std::lock_guard lock(mutex);
  return told.insert(path).second;
}

void refuse(const fs::path& path, const std::string& why) {
  if (firstWordOn(path)) std::cerr << "zelvora: " << path << " " << why << "; it is left as it is\n";
}

// Temporary names: hidden, beside the target (so that the rename stays inside one file system), and
// fresh each time, so that nothing planted at a known name is ever written through or reused.
std::string tempName(const fs::path& target) {
  static std::mutex mutex;
  static std::mt19937_64 rng{std::random_device{}()};
  std::uint64_t r;
  {
    std::lock_guard lock(mutex);
    r = rng();
  }
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  // Appended rather than joined with +, which GCC 12 at -O3 warns on falsely (-Wrestrict).
  std::string name = ".";
  name += target.filename().string();
  name += '.';
  for (int i = 0; i < 8; ++i, r /= 36) name += kDigits[r % 36];
  name += ".tmp";
  return name;
}

bool isTempName(const std::string& name) {
  return name.size() > 5 && name.front() == '.' && name.ends_with(".tmp");
}

bool writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // write() may take only part of the bytes, so the loop goes on from where it stopped; a signal
    // before any byte was taken just means trying again.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

enum class Read { Done, Missing, Refused };

// The whole of a save file. Only a regular file is read: a FIFO or a device at a save's name could
// block the game for ever, so nothing is opened before it is known not to be one, and the open
// itself does not wait (O_NONBLOCK) for what was swapped in meanwhile.
Read readRegular(const fs::path& path, std::string& out, std::string& why) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return Read::Missing;
    why = std::string("could not be read: ") + std::strerror(errno);
    return Read::Refused;
  }
  if (!S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "is a folder" : "is not a regular file";
    return Read::Refused;
  }
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = std::string("could not be read: ") + std::strerror(errno);
    return Read::Refused;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = "is not a regular file";
    return Read::Refused;
  }
  out.clear();
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("could not be read: ") + std::strerror(errno);
      ::close(fd);
      return Read::Refused;
    }
    if (n == 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return Read::Done;
}

}  // namespace

namespace atomicfile {

std::optional<fs::path> writeTemp(const fs::path& target, const std::string& bytes, bool quiet) {
  fs::path temp;
  int fd = -1;
  // O_EXCL with O_NOFOLLOW: a name that exists already, link or not, is never opened; another is drawn.
  for (int tries = 0; fd < 0 && tries < 16; ++tries) {
    temp = target.parent_path() / tempName(target);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    if (!quiet) report("could not write", temp, errno);
    return std::nullopt;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    if (!quiet) report("could not write", temp, err);
    ::unlink(temp.c_str());
    return std::nullopt;
  }
  return temp;
}

void removeLeftovers(const fs::path& folder) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const fs::path path = it->path();
    if (!isTempName(path.filename().string())) continue;
    // Whatever stands at such a name is no save of the game's: a file, a link (never followed), a FIFO.
    // A folder is left, with what it holds: no write ever goes into one.
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    if (::unlink(path.c_str()) != 0) report("could not remove", path, errno);
  }
}

bool commit(const fs::path& temp, const fs::path& target, bool quiet) {
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    if (!quiet) report("could not replace", target, errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk too, or a crash could bring back the old name.
  syncFolder(target.parent_path());
  return true;
}

void syncFolder(const fs::path& folder) {
  const fs::path f = folder.empty() ? fs::path(".") : folder;
  int dir = ::open(f.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

Outcome check(const fs::path& target, const std::string& bytes) {
  struct stat st {};
  if (::lstat(target.c_str(), &st) != 0) return Outcome::Failed;  // nothing there yet: write it
  // A link at the name is replaced by the rename, never written through.
  if (S_ISLNK(st.st_mode) || S_ISDIR(st.st_mode)) return Outcome::Failed;
  std::string held, why;
  // A file the game cannot read may hold what the player earned: it is never replaced by a guess.
  if (readRegular(target, held, why) != Read::Done) {
    refuse(target, why);
    return Outcome::Refused;
  }
  return held == bytes ? Outcome::Written : Outcome::Failed;
}

namespace {

// The first step of one replacement: the check, the folder and the temporary file. The temporary file to
// rename, or nothing with the outcome (in place already, refused, or failed).
std::optional<fs::path> stage(const fs::path& target, const std::string& bytes, bool quiet, Outcome& outcome) {
  outcome = check(target, bytes);
  if (outcome != Outcome::Failed) return std::nullopt;
  std::error_code ec;
  if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    if (!quiet) report("could not create", target.parent_path(), ec.value());
    return std::nullopt;
  }
  return writeTemp(target, bytes, quiet);
}

}  // namespace

Outcome replace(const fs::path& target, const std::string& bytes, bool quiet) {
  Outcome outcome;
  auto temp = stage(target, bytes, quiet, outcome);
  if (!temp) return outcome;
  return commit(*temp, target, quiet) ? Outcome::Written : Outcome::Failed;
}

bool write(const fs::path& target, const std::string& bytes) { return replace(target, bytes) == Outcome::Written; }

}  // namespace atomicfile

FolderLock::FolderLock(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path file = folder / kFileName;
  // Never through a link, and never waiting on a FIFO planted at the name.
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat st {};
  if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = fd_ < 0 ? errno : EINVAL;
    if (fd_ >= 0) ::close(fd_);
    throw std::runtime_error("cannot lock the documents folder with " + file.string() + ": " + std::strerror(err));
  }
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int err = errno;
    ::close(fd_);
    if (err == EWOULDBLOCK)
      throw FolderInUse("the game is already running on the folder " + folder.string() + "; this copy leaves it alone");
    throw std::runtime_error("cannot lock the documents folder " + folder.string() + ": " + std::strerror(err));
  }
}

FolderLock::~FolderLock() { ::close(fd_); }

// thread_ is the last member declared, so the mutex, conditions, queue and stop_ exist before
// run() can touch them.
FileWriter::FileWriter() : thread_([this] { run(); }) {}

FileWriter::~FileWriter() {
  {
    // The flag is set under the lock so that the thread cannot miss it between testing its
    // condition and going to sleep.
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void FileWriter::write(const fs::path& target, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    if (groupDepth_ > 0) {
      open_.emplace_back(target, std::move(bytes));
      return;
    }
    // The same value queued last for this file: the file will hold it anyway.
    if (auto last = queuedLocked(target); last && *last == bytes) return;
    queue_.push_back({{target, std::move(bytes)}});
  }
  wake_.notify_one();
}

void FileWriter::beginGroup() {
  std::lock_guard lock(mutex_);
  ++groupDepth_;
}

void FileWriter::endGroup() {
  {
    std::lock_guard lock(mutex_);
    if (--groupDepth_ > 0 || open_.empty()) return;
    // A file saved twice in the group is written once, with its last value, where that value was saved.
    std::vector<File> group;
    for (size_t i = 0; i < open_.size(); ++i) {
      bool later = false;
      for (size_t j = i + 1; j < open_.size() && !later; ++j) later = open_[j].first == open_[i].first;
      if (!later) group.push_back(std::move(open_[i]));
    }
    open_.clear();
    queue_.push_back(std::move(group));
  }
  wake_.notify_one();
}

std::optional<std::string> FileWriter::queuedLocked(const fs::path& target) const {
  for (auto it = open_.rbegin(); it != open_.rend(); ++it)
    if (it->first == target) return it->second;
  for (auto entry = queue_.rbegin(); entry != queue_.rend(); ++entry)
    for (auto it = entry->rbegin(); it != entry->rend(); ++it)
      if (it->first == target) return it->second;
  return std::nullopt;
}

std::optional<std::string> FileWriter::pending(const fs::path& target) const {
  std::lock_guard lock(mutex_);
  return queuedLocked(target);
}

void FileWriter::flush() {
  std::unique_lock lock(mutex_);
  done_.wait(lock, [this] { return queue_.empty() || failing_; });
}

bool FileWriter::failing() const {
  std::lock_guard lock(mutex_);
  return failing_;
}

namespace {

// A group of replacements as close to one step as renames allow: every temporary file written and synced
// first, then the renames back to back, then one sync of the folder. A failure before the renames leaves
// every file as it was; one among them leaves the earlier ones done, which a retry then finds in place.
atomicfile::Outcome replaceAll(const std::vector<std::pair<fs::path, std::string>>& files, bool quiet) {
  using atomicfile::Outcome;
  if (files.size() == 1) return atomicfile::replace(files.front().first, files.front().second, quiet);
  std::vector<std::pair<fs::path, fs::path>> staged;  // temporary file, target
  auto drop = [&staged](size_t from) {
    for (size_t i = from; i < staged.size(); ++i) ::unlink(staged[i].first.c_str());
  };
  for (const auto& [target, bytes] : files) {
    Outcome outcome;
    auto temp = atomicfile::stage(target, bytes, quiet, outcome);
    if (!temp && outcome != Outcome::Failed) continue;  // in place already, or left alone
    if (!temp) {
      drop(0);
      return Outcome::Failed;
    }
    staged.emplace_back(*temp, target);
  }
  for (size_t i = 0; i < staged.size(); ++i)
    if (::rename(staged[i].first.c_str(), staged[i].second.c_str()) != 0) {
      if (!quiet) report("could not replace", staged[i].second, errno);
      drop(i);
      if (i > 0) atomicfile::syncFolder(staged.front().second.parent_path());
      return Outcome::Failed;
    }
  if (!staged.empty()) atomicfile::syncFolder(staged.front().second.parent_path());
  return Outcome::Written;
}

}  // namespace

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  auto backoff = kFirstRetry;
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to write
    const std::vector<File> head = queue_.front();
    const bool quiet = failing_;  // a failure is said once, not at every try
    lock.unlock();
    const atomicfile::Outcome outcome = replaceAll(head, quiet);
    lock.lock();
    if (outcome == atomicfile::Outcome::Failed) {
      // The save keeps its place: a later one written before it would put on disk a state the game never had.
      failing_ = true;
      done_.notify_all();
      if (stop_) {
        std::set<std::string> names;
        for (const auto& entry : queue_)
          for (const auto& [path, unused] : entry) names.insert(path.filename().string());
        std::string list;
        for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
        std::cerr << "zelvora: at exit these files could not be saved and keep their older values: " << list << "\n";
        return;
      }
      wake_.wait_for(lock, backoff, [this] { return stop_; });
      backoff = std::min(backoff * 2, kLastRetry);
      continue;
    }
    if (failing_) std::cerr << "zelvora: saves reach the disk again\n";
    failing_ = false;
    backoff = kFirstRetry;
    queue_.pop_front();
    if (queue_.empty()) done_.notify_all();
  }
}

Store::Store(fs::path documents, FileWriter* writer) : documents_(std::move(documents)), writer_(writer) {}

bool Store::validName(const std::string& name) {
  // Keeps a name from leading out of the documents folder. The ".." test refuses it anywhere, so
  // "a..b" fails too, and an embedded zero would cut the path short in the system calls.
  return !name.empty() && name != "." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos && name.find("..") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::optional<fs::path> Store::pathOf(const std::string& name) const {
  if (!validName(name)) {
    std::cerr << "zelvora: refused the save-file name \"" << name << "\"\n";
    return std::nullopt;
  }
  if (documents_.empty()) {
    std::cerr << "zelvora: no documents folder for \"" << name << "\"\n";
    return std::nullopt;
  }
  return documents_ / name;
}

void Store::save(const std::string& name, const std::string& value) {
  auto path = pathOf(name);
  if (!path) return;
  if (observer_) observer_(name, load(name), value);
  if (writer_) writer_->write(*path, value);
  else atomicfile::write(*path, value);
}

void Store::save(const std::string& name, long long value) { save(name, std::to_string(value)); }

std::string Store::load(const std::string& name) const {
  auto path = pathOf(name);
  if (!path) return kEmpty;
  if (writer_)
    if (auto queued = writer_->pending(*path)) return *queued;
  std::string text, why;
  switch (readRegular(*path, text, why)) {
    case Read::Done: return text;
    case Read::Missing: return kEmpty;
    case Read::Refused: break;
  }
  // A folder, a special file or an unreadable file where a value should be reads as missing, and says so.
  if (firstWordOn(*path)) std::cerr << "zelvora: " << *path << " " << why << "; read as missing\n";
  return kEmpty;
}

}  // namespace plat
