// Starts Xvfb on a display it picks itself, and waits until it says which: then it takes connections.
#include "harness/xserver.hpp"

#include <signal.h>

#include <cctype>

namespace zelvora {

namespace {

using namespace std::chrono_literals;

// ":N", for DISPLAY; appended, not joined with +, which GCC 12 at -O3 warns on falsely (-Wrestrict).
std::string displayName(int n) {
  std::string s = ":";
  s += std::to_string(n);
  return s;
}

// The display number Xvfb wrote, once its line is whole.
std::optional<int> displayWritten(const std::string& text) {
  auto end = text.find('\n');
  if (end == std::string::npos || end == 0) return std::nullopt;
  for (size_t i = 0; i < end; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
  return std::stoi(text.substr(0, end));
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
  XServer x;
  x.folder = std::make_unique<TempFolder>("zelvora-xvfb");
  const auto said = *x.folder / "display";
  // -displayfd: the server takes the first display it can lock and bind, so no other server can win it
  // between a look and a start, and it writes the number only once it listens.
  auto started = process::Child::start(
      {"Xvfb", "-displayfd", "1", "-screen", "0", "720x1280x24", "-nolisten", "tcp"},
      {.out = said, .err = *x.folder / "xvfb.err"});
  if (!started) {
    why = "Xvfb could not be started";
    return {};
  }
  x.child.emplace(std::move(*started));
  std::optional<int> display;
  bool up = within(20s, [&] { return (display = displayWritten(process::readFile(said))) || !x.child->running(); });
  if (up && display && x.child->running()) {
    x.display = *display;
    return x;
  }
  auto code = x.child->wait(0);
  why = code && *code == 127 ? "Xvfb is not installed"
                             : "Xvfb did not come up: " + process::readFile(*x.folder / "xvfb.err");
  return {};
}

}  // namespace zelvora
