// Starts Xvfb on a display nobody uses and waits until it takes connections.
#include "harness/xserver.hpp"

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace zelvora {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whether a server listens on the Unix socket (a file left by a dead one does not count).
bool accepts(const fs::path& socket) {
  int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket.c_str());
  bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

// A display is taken when its lock file names a process that still runs; Xvfb clears a stale lock.
bool displayTaken(int n) {
  std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
  if (!lock) return false;
  long pid = 0;
  if (!(lock >> pid) || pid <= 0) return true;
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

// ":N", for DISPLAY; appended, not joined with +, which GCC 12 at -O3 warns on falsely (-Wrestrict).
std::string displayName(int n) {
  std::string s = ":";
  s += std::to_string(n);
  return s;
}

}  // namespace

XServer::~XServer() {
  if (child && child->running()) {
    child->signal(SIGTERM);
    child->wait(5000);
  }
}

std::string XServer::name() const { return displayName(display); }

XServer startXvfb(std::string& why) {
  why = "no free display";
  for (int n = 90 + getpid() % 40, tries = 0; tries < 20; ++n, ++tries) {
    fs::path socket = "/tmp/.X11-unix/X";
    socket += std::to_string(n);
    if (displayTaken(n)) continue;
    auto x = process::Child::start({"Xvfb", displayName(n), "-screen", "0", "720x1280x24", "-nolisten", "tcp"});
    if (!x) {
      why = "Xvfb could not be started";
      return {};
    }
    // A stale socket of a dead server may still be there: wait until the socket takes a connection.
    bool up = within(10s, [&] { return accepts(socket) || !x->running(); });
    if (up && x->running()) return {std::move(x), n};
    auto code = x->wait(0);
    if (code && *code == 127) {
      why = "Xvfb is not installed";
      return {};
    }
    why = "Xvfb did not come up";  // the display may have been taken meanwhile: try the next
  }
  return {};
}

}  // namespace zelvora
