// The connectivity probe: a lookup that may be abandoned, then a non-blocking connect with poll.
#include "platform/net.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace plat {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Gives the addresses of a host in the system's order, as text that `numeric` parses again. An
// empty list means the lookup failed or no address could be written out.
std::vector<std::string> systemResolve(const std::string& host) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  // One socket type is asked for, since `getaddrinfo` otherwise lists the same address once for
  // each type.
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  std::vector<std::string> out;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return out;
  for (addrinfo* a = found; a; a = a->ai_next) {
    char text[NI_MAXHOST];
    // NI_NUMERICHOST makes this plain formatting; without it each address could start a reverse
    // lookup.
    if (::getnameinfo(a->ai_addr, a->ai_addrlen, text, sizeof text, nullptr, 0, NI_NUMERICHOST) == 0)
      out.emplace_back(text);
  }
  ::freeaddrinfo(found);
  return out;
}

// A numeric address needs no lookup.
std::optional<sockaddr_storage> numeric(const std::string& text, int port, socklen_t& len) {
  // Zeroed, so that the fields not set below, such as the IPv6 scope and flow, are 0. `len` is
  // written only on success and must go to `connect` with the address, as the two families differ
  // in size.
  sockaddr_storage ss{};
  auto* v4 = reinterpret_cast<sockaddr_in*>(&ss);
  if (::inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<uint16_t>(port));
    len = sizeof(sockaddr_in);
    return ss;
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&ss);
  if (::inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<uint16_t>(port));
    len = sizeof(sockaddr_in6);
    return ss;
  }
  return std::nullopt;
}

// Runs the resolver in a helper thread and waits for it until the deadline. A lookup that is still
// running then is abandoned: the thread owns its share of the result and finishes on its own.
std::optional<std::vector<std::string>> resolveBy(const Net::Resolver& resolver, const std::string& host,
                                                  SteadyClock::time_point deadline) {
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
    std::vector<std::string> addresses;
  };
  // Held by this call and by the thread, so whichever ends last frees it. The resolver and the
  // host are copied into the thread for the same reason: the caller may be gone by then.
  auto shared = std::make_shared<Shared>();
  try {
    std::thread([shared, resolver, host] {
      std::vector<std::string> found;
      // An exception that left the thread would end the program. Here it becomes an empty list,
      // and `done` is still set, so the caller learns of the failure at once instead of waiting
      // for the deadline.
      try {
        found = resolver(host);
      } catch (...) {
      }
      std::lock_guard lock(shared->m);
      shared->addresses = std::move(found);
      shared->done = true;
      shared->cv.notify_all();
    }).detach();
  } catch (const std::system_error&) {
    std::cerr << "zelvora: could not start the name lookup\n";
    return std::nullopt;
  }
  std::unique_lock lock(shared->m);
  // The predicate covers a lookup that ended before the wait began, and spurious wake-ups.
  if (!shared->cv.wait_until(lock, deadline, [&] { return shared->done; })) return std::nullopt;
  return std::move(shared->addresses);
}

// Rounds down to whole milliseconds, so 0.9 ms left counts as 0. Never negative, because `poll`
// takes a negative time-out as "wait forever".
int remainingMs(SteadyClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool connectWithin(const sockaddr_storage& addr, socklen_t len, SteadyClock::time_point deadline) {
  int fd = ::socket(addr.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  bool connected = false;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) {
    connected = true;
  } else if (errno == EINPROGRESS) {
    // The connection is under way; the socket becomes writable when it is made or has failed.
    pollfd p{fd, POLLOUT, 0};
    int ready;
    do {
      // The time left is worked out again on each pass, so a signal that interrupts the wait does
      // not extend it.
      ready = ::poll(&p, 1, remainingMs(deadline));
    } while (ready < 0 && errno == EINTR && remainingMs(deadline) > 0);
    if (ready > 0) {
      int err = 0;
      socklen_t errLen = sizeof err;
      // Writable alone does not mean connected: a refused connection wakes `poll` too, and
      // SO_ERROR tells the two apart.
      connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &errLen) == 0 && err == 0;
    }
  }
  ::close(fd);
  return connected;
}

}  // namespace

Net::Net(const Settings& settings)
    : host_(settings.probeHost),
      port_(settings.probePort),
      timeoutMs_(settings.probeTimeoutMs),
      resolver_(systemResolve) {}

bool Net::probe() { return probe(host_, port_, timeoutMs_); }

bool Net::probe(const std::string& host, int port, int timeoutMs) {
  // The range matters because the port is later cut to 16 bits: 65616 would turn into 80.
  if (host.empty() || port < 1 || port > 65535 || timeoutMs <= 0) return false;
  // One deadline serves the lookup and all the connects: if a lookup takes 1500 of 2000 ms, the
  // addresses share the remaining 500.
  const auto deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);

  std::vector<std::string> addresses;
  socklen_t len = 0;
  // Only tests the form here; the loop below parses the text again, together with the resolved
  // addresses.
  if (numeric(host, port, len)) {
    addresses.push_back(host);
  } else {
    auto found = resolveBy(resolver_, host, deadline);
    if (!found) return false;  // the lookup took the whole time-out
    addresses = std::move(*found);
  }
  for (const auto& a : addresses) {
    if (remainingMs(deadline) <= 0) break;
    auto addr = numeric(a, port, len);
    if (addr && connectWithin(*addr, len, deadline)) return true;
  }
  return false;
}

}  // namespace plat
