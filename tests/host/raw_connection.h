#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>

namespace tolv::host {

// A connection to a loopback port that sends what it is told, when it is told, from any loopback address: the host
// counts connections by address, and all of 127/8 leads to this machine.
class RawConnection {
 public:
  explicit RawConnection(int port, const std::string& from = "127.0.0.1")
      : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {}, .sin_zero = {}};
    ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    sockaddr_in remote{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {}, .sin_zero = {}};
    ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    connected_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 &&
                 ::connect(socket_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
  }
  RawConnection(RawConnection&& other) noexcept
      : socket_(std::exchange(other.socket_, -1)), connected_(other.connected_) {}
  RawConnection(const RawConnection&) = delete;
  ~RawConnection() {
    if (socket_ >= 0) ::close(socket_);
  }

  bool IsConnected() const { return connected_; }

  bool Send(std::string_view bytes) const {
    return ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }

  // What the host sends within `seconds`, and whether it closed the connection by then. Stops early once the heads of
  // `replies` replies are in.
  std::string Receive(double seconds, bool* closed = nullptr, int replies = 1) const {
    std::string received;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    if (closed) *closed = false;
    while (true) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      pollfd waiting{.fd = socket_, .events = POLLIN, .revents = 0};
      if (::poll(&waiting, 1, std::max(0, static_cast<int>(left.count()))) <= 0) return received;
      char bytes[4096];
      const ssize_t count = ::recv(socket_, bytes, sizeof bytes, 0);
      if (count <= 0) {
        if (closed) *closed = true;
        return received;
      }
      received.append(bytes, count);
      if (Count(received, "HTTP/1.1 ") >= replies && Count(received, "\r\n\r\n") >= replies) return received;
    }
  }

 private:
  static int Count(std::string_view text, std::string_view part) {
    int count = 0;
    for (size_t at = 0; (at = text.find(part, at)) != std::string_view::npos; at += part.size()) ++count;
    return count;
  }

  int socket_;
  bool connected_;
};

}  // namespace tolv::host
