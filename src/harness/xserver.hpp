// A virtual X server (Xvfb) on a display of its own, for runs of the real window from outside.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "harness/process.hpp"
#include "harness/temp_folder.hpp"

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
  std::unique_ptr<TempFolder> folder;  // where the server says which display it took
  std::optional<process::Child> child;
  int display = -1;
  XServer() = default;
  XServer(XServer&&) = default;
  // Asked to stop, Xvfb removes its socket and lock; killed outright it leaves them behind.
  ~XServer();
  // ":N", for DISPLAY.
  std::string name() const;
};

// An X server that picked a free display itself and takes connections on it, or nothing (and why) when
// Xvfb cannot start here.
XServer startXvfb(std::string& why);

}  // namespace zelvora
