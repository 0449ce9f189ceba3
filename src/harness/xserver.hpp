// A virtual X server (Xvfb) on a free display, for runs of the real window from outside.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "harness/process.hpp"

namespace zelvora {

// Polls until the condition holds or the time is up.
template <class F>
bool within(std::chrono::milliseconds limit, F&& ok) {
  auto until = std::chrono::steady_clock::now() + limit;
  while (!ok()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

struct XServer {
  std::optional<process::Child> child;
  int display = -1;
  XServer() = default;
  XServer(std::optional<process::Child> c, int d) : child(std::move(c)), display(d) {}
  XServer(XServer&&) = default;
  // Asked to stop, Xvfb removes its socket and lock; killed outright it leaves them behind.
  ~XServer();
  // ":N", for DISPLAY.
  std::string name() const;
};

// An X server on the first display nobody uses, or nothing (and why) when Xvfb cannot start here.
XServer startXvfb(std::string& why);

}  // namespace zelvora
