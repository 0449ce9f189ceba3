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

const char* const kEmpty = "empty";

void report(const std::string& what, const fs::path& path, int err) {
  std::cerr << "zelvora: " << what << " " << path << ": " << std::strerror(err) << "\n";
}

// Hidden, beside the target, so that the rename stays inside one file system.
fs::path tempPathFor(const fs::path& target) {
  // Appended rather than joined with +, which GCC 12 at -O3 warns on falsely (-Wrestrict).
  std::string name = ".";
  name += target.filename().string();
  name += ".tmp";
  return target.parent_path() / name;
}

bool writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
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
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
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
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool write(const fs::path& target, const std::string& bytes) {
  std::error_code ec;
  if (!target.parent_path().empty()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    report("could not create", target.parent_path(), ec.value());
    return false;
  }
  auto temp = writeTemp(target, bytes);
  return temp && commit(*temp, target);
}

}  // namespace atomicfile

Store::Store(fs::path documents) : documents_(std::move(documents)) {}

bool Store::validName(const std::string& name) {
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
  if (auto path = pathOf(name)) atomicfile::write(*path, value);
}

void Store::save(const std::string& name, long long value) { save(name, std::to_string(value)); }

std::string Store::load(const std::string& name) const {
  auto path = pathOf(name);
  if (!path) return kEmpty;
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
