#pragma once

#include <memory>
#include <string>

#include "host/host.h"
#include "host/http/router.h"

namespace tolv::host {

// The largest body that a request may have.
inline constexpr size_t kLargestBody = 4 << 20;

// Speaks HTTP on one port and hands each request to the router. One thread holds every connection while it is idle or
// a request is on its way in, and closes it when it runs over its time; workers take only requests that have come in.
class Listener {
 public:
  // Throws std::runtime_error if the port cannot be had.
  Listener(const std::string& address, int port, const Limits& limits, const Router& router);
  ~Listener();

  int Port() const { return port_; }

 private:
  class Server;
  std::unique_ptr<Server> server_;
  int port_;
};

}  // namespace tolv::host
