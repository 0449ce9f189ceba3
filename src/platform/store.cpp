// The text-value store and the atomic file replacement it shares with the JSON files.
#include "platform/store.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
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

// Hidden, beside the target, so that the rename stays inside one file system.
fs::path tempPathFor(const fs::path& target) {
  // Appended rather than joined with +, which GCC 12 at -O3 warns on falsely (-Wrestrict).
  std::string name = ".";
  // For example, save/score becomes save/.score.tmp. The name is fixed per target, so two writes
  // of one file must not overlap.
  name += target.filename().string();
  name += ".tmp";
  return target.parent_path() / name;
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

}  // namespace

namespace atomicfile {

std::optional<fs::path> writeTemp(const fs::path& target, const std::string& bytes) {
  const fs::path temp = tempPathFor(target);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    report("could not write", temp, errno);
    return std::nullopt;
  }
  // The bytes must be on disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  // Kept at once, since close() may change errno; it is read only when ok is false.
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    report("could not write", temp, err);
    ::unlink(temp.c_str());
    return std::nullopt;
  }
  return temp;
}

void removeLeftovers(const fs::path& folder) {
  std::error_code ec;
  // The error_code forms do not throw, so a missing or unreadable folder simply ends the sweep.
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code fileEc;
    // The form of tempPathFor: a dot, the target's name, ".tmp".
    if (name.size() <= 5 || name.front() != '.' || !name.ends_with(".tmp") || !it->is_regular_file(fileEc)) continue;
    if (::unlink(it->path().c_str()) != 0) report("could not remove", it->path(), errno);
  }
}

bool commit(const fs::path& temp, const fs::path& target) {
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    report("could not replace", target, errno);
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk too, or a crash could bring back the old name.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  // The new contents are already in place here, so failing to open or sync the folder does not
  // turn the result into false.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool write(const fs::path& target, const std::string& bytes) {
  std::error_code ec;
  if (std::ifstream in(target, std::ios::binary); in && fs::is_regular_file(target, ec)) {
    // One byte more than needed is asked for, so a longer file shows itself: for "12" three bytes
    // are requested, and a file holding "123" returns 3 rather than 2 and is rewritten.
    std::string held(bytes.size() + 1, '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    if (in.gcount() == static_cast<std::streamsize>(bytes.size()) && held.compare(0, bytes.size(), bytes) == 0) return true;
  }
  if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    report("could not create", target.parent_path(), ec.value());
    return false;
  }
  auto temp = writeTemp(target, bytes);
  return temp && commit(*temp, target);
}

}  // namespace atomicfile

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
    // The same value queued last for this file: the file will hold it anyway.
    for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
      if (it->first == target) {
        // Only the newest entry for the target counts. With A then B queued, a new A must still be
        // added, or the file would end up as B.
        if (it->second == bytes) return;
        break;
      }
    queue_.emplace_back(target, std::move(bytes));
  }
  wake_.notify_one();
}

std::optional<std::string> FileWriter::pending(const fs::path& target) const {
  std::lock_guard lock(mutex_);
  // Searched from the back, because the latest of several queued values is the one the file ends
  // with.
  for (auto it = queue_.rbegin(); it != queue_.rend(); ++it)
    if (it->first == target) return it->second;
  return std::nullopt;
}

void FileWriter::flush() {
  std::unique_lock lock(mutex_);
  // Writes added by other threads during the wait are waited for too, as only an empty queue ends
  // it.
  done_.wait(lock, [this] { return queue_.empty(); });
}

void FileWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to write
    // Copied, so that the write can run without the lock and callers can go on queueing and
    // reading meanwhile.
    const auto [target, bytes] = queue_.front();
    lock.unlock();
    atomicfile::write(target, bytes);
    lock.lock();
    // Popped whether or not the write succeeded: a failed one is not retried, and flush() cannot
    // hang on it.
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
  if (writer_) writer_->write(*path, value);
  else atomicfile::write(*path, value);
}

void Store::save(const std::string& name, long long value) { save(name, std::to_string(value)); }

std::string Store::load(const std::string& name) const {
  auto path = pathOf(name);
  if (!path) return kEmpty;
  // A queued value is newer than the file, so it wins over the disk.
  if (writer_)
    if (auto queued = writer_->pending(*path)) return *queued;
  std::error_code ec;
  auto status = fs::status(*path, ec);
  if (!fs::exists(status)) return kEmpty;
  std::ifstream in(*path, std::ios::binary);
  if (!fs::is_regular_file(status) || !in) {
    // A folder or an unreadable file where a value should be reads as missing, and says so.
    std::cerr << "zelvora: could not read " << *path << "\n";
    return kEmpty;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace plat
