// Child processes: fork and exec with an argument list, output to files, waiting with a time-out.
#include "harness/process.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "harness/temp_folder.hpp"

// Starts a program with fork and exec, follows it through a Child that owns the process id, and
// collects its exit code and output. run() does it all in one call: it points the output at
// temporary files, waits, lets the Child's destructor kill what is still running, then reads the
// files. Once a Child has stored a status it makes no more system calls on that id, because a
// reaped id can be given to another process.
extern char** environ;

namespace fs = std::filesystem;

namespace zelvora::process {

namespace {

// An exit with 3 gives 3; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
int codeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// A changed name is left out of the inherited entries and added back only if it has a value, so it
// never appears twice.
std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
  }
  for (auto& [name, value] : changes)
    if (value) env.push_back(name + "=" + *value);
  return env;
}

// The pointers lead into the strings' own buffers, so the vector must outlive them unchanged. exec
// needs the null at the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> p;
  for (auto& s : strings) p.push_back(s.data());
  p.push_back(nullptr);
  return p;
}

}  // namespace

std::optional<Child> Child::start(const std::vector<std::string>& argv, const Options& o) {
  if (argv.empty()) return std::nullopt;
  // Everything the child needs is made before the fork: after it only plain system calls run.
  std::vector<std::string> args = argv, env = environmentWith(o.env);
  std::vector<char*> argp = pointers(args), envp = pointers(env);
  std::string cwd = o.cwd.string(), out = o.out.empty() ? "/dev/null" : o.out.string(),
              err = o.err.empty() ? "/dev/null" : o.err.string();

  pid_t pid = fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    int fo = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int fe = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // The copies on 0, 1 and 2 do not inherit close-on-exec, so they stay open in the new program.
    if (in < 0 || fo < 0 || fe < 0 || dup2(in, 0) < 0 || dup2(fo, 1) < 0 || dup2(fe, 2) < 0) _exit(126);
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    execvpe(argp[0], argp.data(), envp.data());
    // Reached only when exec fails. The caller still gets a Child, whose exit code is then 127.
    _exit(127);
  }
  return Child(pid);
}

Child::~Child() {
  // The waitpid after the kill keeps the child from staying behind as a zombie.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    int st = 0;
    waitpid(pid_, &st, 0);
  }
}

std::optional<int> Child::wait(int timeoutMs) {
  if (status_ || pid_ <= 0) return status_;
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
      status_ = codeOf(st);
      return status_;
    }
    if (r < 0) {
      status_ = -1;
      return status_;
    }
    // The deadline is tested after the poll, so a time-out of 0 still looks once; running() relies
    // on that.
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool Child::running() { return !wait(0); }

void Child::signal(int sig) {
  if (pid_ > 0 && !status_) kill(pid_, sig);
}

Result run(const std::vector<std::string>& argv, Options options, int timeoutMs) {
  TempFolder dir("zelvora-run");
  options.out = dir / "out";
  options.err = dir / "err";
  Result r;
  if (auto child = Child::start(argv, options)) {
    auto code = child->wait(timeoutMs);
    r.code = code ? *code : -1;
  }  // a child still running is killed here
  // Read after the child's scope has closed, so it has ended and writes no more.
  r.out = readFile(options.out);
  r.err = readFile(options.err);
  return r;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace zelvora::process
