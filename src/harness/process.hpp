// Child processes for tests that drive the built program (and an X server) from outside.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zelvora::process {

struct Options {
  std::filesystem::path cwd;                                  // empty: ours
  std::map<std::string, std::optional<std::string>> env;      // set, or unset with nothing
  std::filesystem::path out, err;                             // empty: /dev/null
};

// A running child, started from an argument list (never through a shell); killed and reaped when dropped.
class Child {
 public:
  // argv[0] is a path or a name on PATH. Nothing when it could not be started.
  static std::optional<Child> start(const std::vector<std::string>& argv, const Options& options = {});
  Child(Child&& o) noexcept : pid_(o.pid_), status_(o.status_) { o.pid_ = -1; }
  Child& operator=(Child&&) = delete;
  ~Child();

  int pid() const { return pid_; }
  // Its exit code (128 + the signal when a signal ended it), or nothing while it runs past timeoutMs.
  std::optional<int> wait(int timeoutMs);
  bool running();
  void signal(int sig);

 private:
  explicit Child(int pid) : pid_(pid) {}
  int pid_ = -1;
  std::optional<int> status_;
};

struct Result {
  int code = -1;  // -1: not started, or killed for running too long
  std::string out, err;
};

// Runs to the end (at most timeoutMs) and returns what it printed.
Result run(const std::vector<std::string>& argv, Options options = {}, int timeoutMs = 60000);

std::string readFile(const std::filesystem::path& file);

}  // namespace zelvora::process
