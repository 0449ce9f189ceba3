// The connectivity probe, on the loopback interface only.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>

#include "platform/net.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// A socket bound to 127.0.0.1 on a port the system picks; listening when asked.
struct LoopbackSocket {
  int fd = -1;
  int port = 0;
  explicit LoopbackSocket(bool listening, int backlog = 8) {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0) return;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
    if (listening) ::listen(fd, backlog);
  }
  ~LoopbackSocket() { ::close(fd); }
};

long long msSince(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

TEST(Net, ConnectsToAListeningPort) {
  LoopbackSocket server(true);
  ASSERT_GT(server.port, 0);
  plat::Settings s;
  s.probeHost = "127.0.0.1";
  s.probePort = server.port;
  plat::Net net(s);
  EXPECT_TRUE(net.probe());
}

TEST(Net, AClosedPortIsRefusedWellBeforeTheTimeOut) {
  int port;
  {
    LoopbackSocket bound(false);  // bound but not listening: nothing accepts there
    port = bound.port;
    plat::Net net(plat::Settings{});
    auto start = Clock::now();
    EXPECT_FALSE(net.probe("127.0.0.1", port, 10000));
    EXPECT_LT(msSince(start), 5000);  // refused, not timed out
  }
}

TEST(Net, AConnectionThatNeverCompletesGivesUpAtTheTimeOut) {
  LoopbackSocket server(true, 0);
  // Fill the listener's only queue slot; further handshakes get no answer and hang.
  LoopbackSocket filler(false);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(server.port));
  ASSERT_EQ(::connect(filler.fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  plat::Net net(plat::Settings{});
  auto start = Clock::now();
  EXPECT_FALSE(net.probe("127.0.0.1", server.port, 300));
  auto took = msSince(start);
  EXPECT_GE(took, 250);
  EXPECT_LT(took, 2000);
}

TEST(Net, TheTimeOutCoversALookupThatHangs) {
  LoopbackSocket server(true);
  plat::Net net(plat::Settings{});
  std::promise<void> release;
  auto released = release.get_future().share();
  net.setResolver([released](const std::string&) {
    released.wait();  // a resolver that answers only when the test lets it
    return std::vector<std::string>{"127.0.0.1"};
  });
  auto start = Clock::now();
  EXPECT_FALSE(net.probe("probe.invalid", server.port, 200));
  auto took = msSince(start);
  EXPECT_GE(took, 150);
  EXPECT_LT(took, 2000);
  release.set_value();  // the abandoned lookup finishes on its own

  net.setResolver([](const std::string& host) {
    return host == "probe.invalid" ? std::vector<std::string>{"::1", "127.0.0.1"}
                                   : std::vector<std::string>{};
  });
  EXPECT_TRUE(net.probe("probe.invalid", server.port, 2000));  // the first address that connects wins
  EXPECT_FALSE(net.probe("unknown.invalid", server.port, 2000));
}

TEST(Net, BadArgumentsProbeNothing) {
  plat::Net net(plat::Settings{});
  EXPECT_FALSE(net.probe("", 80, 2000));
  EXPECT_FALSE(net.probe("127.0.0.1", 0, 2000));
  EXPECT_FALSE(net.probe("127.0.0.1", 80, 0));
}

}  // namespace
