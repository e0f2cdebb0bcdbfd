#include "host/http/listener.h"

#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>

#include <deque>
#include <fstream>
#include <set>

namespace tolv::host {
namespace {

constexpr size_t kMostThreads = 512;
constexpr size_t kLargestHead = 64 << 10;
constexpr int kBacklog = 512;
constexpr int kIdleSeconds = 5;
constexpr int kStallSeconds = 15;
constexpr int kRequestsPerConnection = 100000;

// A thread pool that starts empty and grows with the connections, so that an unused host costs nothing.
class GrowingPool : public httplib::TaskQueue {
 public:
  void enqueue(std::function<void()> job) override {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (jobs_.size() > idle_ && threads_.size() < kMostThreads) threads_.emplace_back([this] { Work(); });
    wake_.notify_one();
  }

  void shutdown() override {
    {
      const std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

 private:
  void Work() {
    std::unique_lock lock(mutex_);
    while (true) {
      ++idle_;
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      --idle_;
      if (jobs_.empty()) return;
      const std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

// Fails once a request has run over its size. The library's own limit misses headers and chunked bodies.
class LimitedStream : public httplib::Stream {
 public:
  explicit LimitedStream(httplib::Stream& inner) : inner_(inner) {}

  ssize_t read(char* bytes, size_t size) override {
    const ssize_t count = Overran() ? -1 : inner_.read(bytes, size);
    if (count > 0) taken_ += count;
    return count;
  }
  ssize_t write(const char* bytes, size_t size) override { return inner_.write(bytes, size); }
  bool is_readable() const override { return inner_.is_readable(); }
  bool is_writable() const override { return inner_.is_writable(); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override { inner_.get_remote_ip_and_port(ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { inner_.get_local_ip_and_port(ip, port); }
  socket_t socket() const override { return inner_.socket(); }

  bool Overran() const { return taken_ > kLargestHead + kLargestBody; }

 private:
  httplib::Stream& inner_;
  size_t taken_ = 0;
};

Request Translate(const httplib::Request& from) {
  constexpr std::string_view kBearer = "Bearer ";
  Request request{.method = from.method, .path = from.path, .body = from.body};
  request.fields.insert(from.params.begin(), from.params.end());
  const std::string authorization = from.get_header_value("Authorization");
  if (authorization.starts_with(kBearer)) request.secret = authorization.substr(kBearer.size());
  request.session = from.get_header_value("X-Tolv-Session");
  return request;
}

void SendFile(const Reply& reply, httplib::Response& to) {
  auto file = std::make_shared<std::ifstream>(reply.file, std::ios::binary | std::ios::ate);
  if (!*file) {
    to.status = static_cast<int>(Status::kNotFound);
    return;
  }
  const std::streamoff size = file->tellg();
  if (size <= 0) return;
  to.set_content_provider(size, reply.type, [file](size_t offset, size_t left, httplib::DataSink& sink) {
    std::array<char, 64 << 10> step;
    file->seekg(offset).read(step.data(), std::min(left, step.size()));
    return file->gcount() > 0 && sink.write(step.data(), file->gcount());
  });
}

void Send(const Reply& reply, httplib::Response& to) {
  to.status = static_cast<int>(reply.status);
  if (reply.status == Status::kUnauthorized) to.set_header("WWW-Authenticate", "Bearer");
  if (!reply.file.empty()) {
    SendFile(reply, to);
  } else if (!reply.body.empty()) {
    to.set_content(reply.body, reply.type);
  }
}

}  // namespace

// The library's server with a connection loop of our own: its loop polls, and cannot be woken to stop.
class Listener::Server : public httplib::Server {
 public:
  explicit Server(const Router& router) {
    new_task_queue = [] { return new GrowingPool; };
    set_tcp_nodelay(true);
    set_payload_max_length(kLargestBody);
    set_keep_alive_max_count(kRequestsPerConnection);
    set_keep_alive_timeout(kIdleSeconds);
    // The default would let a second host share the port and take half of the requests.
    set_socket_options([](socket_t socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // A compressed body could unfold far beyond the limit.
    set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
      if (!request.has_header("Content-Encoding")) return HandlerResponse::Unhandled;
      response.status = static_cast<int>(Status::kUnsupportedMediaType);
      return HandlerResponse::Handled;
    });
    const Handler serve = [&router](const httplib::Request& request, httplib::Response& response) {
      Send(router.Serve(Translate(request)), response);
    };
    Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
  }

  ~Server() override {
    const socket_t listening = svr_sock_.exchange(INVALID_SOCKET);
    if (listening != INVALID_SOCKET) ::shutdown(listening, SHUT_RDWR);
    {
      const std::lock_guard lock(mutex_);
      for (const socket_t socket : connections_) ::shutdown(socket, SHUT_RDWR);
    }
    if (acceptor_.joinable()) acceptor_.join();
    if (listening != INVALID_SOCKET) ::close(listening);
  }

  int Start(const std::string& address, int port) {
    const int bound = port == 0 ? bind_to_any_port(address) : bind_to_port(address, port) ? port : -1;
    if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", address, port));
    ::listen(svr_sock_, kBacklog);  // the library asks for a backlog of five
    acceptor_ = std::thread([this] { listen_after_bind(); });
    return bound;
  }

 private:
  bool process_and_close_socket(socket_t socket) override {
    fcntl(socket, F_SETFD, FD_CLOEXEC);
    {
      const std::lock_guard lock(mutex_);
      connections_.insert(socket);
    }
    for (int left = kRequestsPerConnection; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
      pollfd waiting{.fd = socket, .events = POLLIN};
      if (::poll(&waiting, 1, kIdleSeconds * 1000) <= 0 || !ServeOne(socket, /*last=*/left == 1)) break;
    }
    const std::lock_guard lock(mutex_);
    connections_.erase(socket);
    ::close(socket);
    return true;
  }

  // Whether the connection can take another request.
  bool ServeOne(socket_t socket, bool last) {
    return httplib::detail::process_client_socket(socket, kStallSeconds, 0, kStallSeconds, 0, [&](auto& stream) {
      LimitedStream limited(stream);
      bool closed = false;
      const bool served = process_request(limited, last, closed, [&closed](httplib::Request& request) {
        request.ranges.clear();                                     // files are always sent whole
        if (request.has_header("Content-Encoding")) closed = true;  // its body stays unread
      });
      return served && !closed && !limited.Overran();
    });
  }

  std::thread acceptor_;
  std::mutex mutex_;
  std::set<socket_t> connections_;
};

Listener::Listener(const std::string& address, int port, const Router& router)
    : server_(std::make_unique<Server>(router)), port_(server_->Start(address, port)) {}

Listener::~Listener() = default;

}  // namespace tolv::host
