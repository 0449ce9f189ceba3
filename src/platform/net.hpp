// The connectivity probe: can a TCP connection to the probe host be made within the time-out?
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/resources.hpp"

namespace plat {

class Net {
 public:
  // Turns a host name into numeric addresses ("127.0.0.1", "::1"); it may take as long as it likes.
  using Resolver = std::function<std::vector<std::string>(const std::string& host)>;

  explicit Net(const Settings& settings);

  // The probe host and port of the settings. Connects, closes at once and sends nothing; the time-out
  // covers the name lookup too, so the call returns within it whatever the resolver does.
  bool probe();
  bool probe(const std::string& host, int port, int timeoutMs);

  // The system's resolver by default.
  void setResolver(Resolver resolver) { resolver_ = std::move(resolver); }

 private:
  std::string host_;
  int port_, timeoutMs_;
  Resolver resolver_;
};

}  // namespace plat
