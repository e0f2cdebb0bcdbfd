/*
 * Serves loopback connections one at a time on a background thread, recording what it reads and
 * sending the bytes a callback picks. The socket is already listening when the constructor
 * returns, so a test can use the address at once. The callback runs on the server's thread, and
 * the recorded requests pass to the test under a lock.
 */
#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tolv::platform {

// A web server that sends whatever bytes a test wants, and then hangs up or falls silent.
class ScriptedServer {
 public:
  struct Script {
    std::string bytes;
    bool stall = false;
  };

  static Script Ok(const std::string& body) {
    return {"HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
            body};
  }

  explicit ScriptedServer(std::function<Script(const std::string& request)> answer) {
    // The port is left at 0, so the system picks a free one and getsockname reads it back.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    bind(socket_, reinterpret_cast<sockaddr*>(&address), size);
    getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size);
    listen(socket_, 16);
    address_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    thread_ = std::thread([this, answer] {
      for (int peer; (peer = accept(socket_, nullptr, nullptr)) >= 0;) Serve(peer, answer);
    });
  }
  ~ScriptedServer() {
    // Makes the waiting accept fail, which ends the thread's loop; otherwise the join would not
    // return.
    shutdown(socket_, SHUT_RDWR);
    thread_.join();
    for (const int peer : stalled_) close(peer);
    close(socket_);
  }

  const std::string& Address() const { return address_; }
  std::vector<std::string> Requests() {
    const std::lock_guard lock(mutex_);
    return requests_;
  }
  std::vector<std::string> TakeRequests() {
    const std::lock_guard lock(mutex_);
    return std::exchange(requests_, {});
  }

 private:
  void Serve(int peer, const std::function<Script(const std::string&)>& answer) {
    std::string request(8192, '\0');
    // A failed read gives -1, which is turned into an empty request.
    request.resize(std::max<ssize_t>(recv(peer, request.data(), request.size(), 0), 0));
    {
      // Recorded before the answer goes out, so a client that has its reply finds its request
      // listed.
      const std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    const Script script = answer(request);
    send(peer, script.bytes.data(), script.bytes.size(), MSG_NOSIGNAL);
    if (script.stall) {
      stalled_.push_back(peer);
    } else {
      close(peer);
    }
  }

  int socket_ = socket(AF_INET, SOCK_STREAM, 0);
  std::string address_;
  std::thread thread_;
  // Used by the server's thread alone until the destructor has joined it, so it needs no lock.
  std::vector<int> stalled_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace tolv::platform
