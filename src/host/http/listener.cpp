#include "host/http/listener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <set>
#include <utility>

namespace tolv::host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr size_t kLargestHead = 64 << 10;
constexpr int kBacklog = 4096;
constexpr int kRequestsPerConnection = 100000;
constexpr size_t kReadStep = 16 << 10;
// Bodies up to this size are not counted against the budgets of bodies on their way in: forms and documents are
// smaller, and a connection's head may be as large.
constexpr size_t kSmallBody = 64 << 10;

// A thread pool that starts empty and grows with the requests, so that an unused host costs nothing.
class GrowingPool : public httplib::TaskQueue {
 public:
  explicit GrowingPool(int most) : most_(std::max(most, 1)) {}

  void enqueue(std::function<void()> job) override {
    const std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (jobs_.size() > idle_ && threads_.size() < most_) threads_.emplace_back([this] { Work(); });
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

  const size_t most_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  size_t idle_ = 0;
  bool stopping_ = false;
};

Clock::duration Seconds(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

// Whether the socket became ready for `events` before `until`; a closed or failed one counts as ready.
bool WaitFor(int socket, short events, Clock::time_point until) {
  while (true) {
    pollfd waiting{.fd = socket, .events = events};
    const int result = ::poll(&waiting, 1, MillisecondsUntil(until));
    if (result > 0) return true;
    if (result == 0 || errno != EINTR) return false;
  }
}

// The body's length in a head in lower case: 0 if none is given, none if one makes no sense or two differ.
std::optional<size_t> BodyLength(const std::string& lower) {
  constexpr std::string_view kField = "\r\ncontent-length:";
  std::optional<size_t> found;
  for (size_t field = lower.find(kField); field != std::string::npos; field = lower.find(kField, field + 1)) {
    size_t at = field + kField.size();
    while (at < lower.size() && (lower[at] == ' ' || lower[at] == '\t')) ++at;
    size_t length = 0;
    const auto [end, error] = std::from_chars(lower.data() + at, lower.data() + lower.size(), length);
    const char* last = end;
    while (last != lower.data() + lower.size() && (*last == ' ' || *last == '\t')) ++last;
    if (error != std::errc() || (last != lower.data() + lower.size() && *last != '\r')) return std::nullopt;
    if (found && *found != length) return std::nullopt;
    found = length;
  }
  return found.value_or(0);
}

// How a request's head says that its body ends.
struct BodyEnd {
  bool chunked = false;
  std::optional<size_t> length;  // none for a length that makes no sense
};

BodyEnd BodyEndOf(std::string_view head) {
  std::string lower(head);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.find("\r\ntransfer-encoding:") != std::string::npos) return {.chunked = true};
  return {.length = BodyLength(lower)};
}

// The numeric form of a socket address, and its port.
std::string AddressOf(const sockaddr_storage& from, int& port) {
  char text[INET6_ADDRSTRLEN] = "";
  if (from.ss_family == AF_INET6) {
    const auto& ipv6 = reinterpret_cast<const sockaddr_in6&>(from);
    ::inet_ntop(AF_INET6, &ipv6.sin6_addr, text, sizeof text);
    port = ntohs(ipv6.sin6_port);
  } else if (from.ss_family == AF_INET) {
    const auto& ipv4 = reinterpret_cast<const sockaddr_in&>(from);
    ::inet_ntop(AF_INET, &ipv4.sin_addr, text, sizeof text);
    port = ntohs(ipv4.sin_port);
  }
  return text;
}

// A connection while a worker serves a request on it: first the bytes that came in before, then the socket's until
// the request's deadline. What it reads beyond the request stays for the next one.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(int socket, const std::string& address, int port, std::string pending, Clock::time_point deadline,
                   Clock::duration stall)
      : socket_(socket),
        address_(address),
        port_(port),
        pending_(std::move(pending)),
        deadline_(deadline),
        stall_(stall) {}

  ssize_t read(char* bytes, size_t size) override {
    if (offset_ == pending_.size() && !Fill()) return -1;
    const size_t count = std::min(size, pending_.size() - offset_);
    std::memcpy(bytes, pending_.data() + offset_, count);
    offset_ += count;
    taken_ += count;
    return static_cast<ssize_t>(count);
  }

  ssize_t write(const char* bytes, size_t size) override {
    for (size_t sent = 0; sent < size;) {
      if (!WaitFor(socket_, POLLOUT, Clock::now() + stall_)) return -1;
      const ssize_t count = ::send(socket_, bytes + sent, size - sent, MSG_NOSIGNAL);
      if (count < 0 && (errno == EAGAIN || errno == EINTR)) continue;
      if (count <= 0) return -1;
      sent += count;
    }
    return static_cast<ssize_t>(size);
  }

  bool is_readable() const override { return offset_ < pending_.size() || WaitFor(socket_, POLLIN, deadline_); }
  bool is_writable() const override { return WaitFor(socket_, POLLOUT, Clock::now() + stall_); }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = address_;
    port = port_;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage local{};
    socklen_t size = sizeof local;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&local), &size) == 0) ip = AddressOf(local, port);
  }
  int socket() const override { return socket_; }

  bool Overran() const { return taken_ > kLargestHead + kLargestBody; }
  // The bytes that came in after the request.
  std::string Rest() && { return pending_.substr(offset_); }

 private:
  bool Fill() {
    pending_.clear();
    offset_ = 0;
    while (!Overran() && WaitFor(socket_, POLLIN, deadline_)) {
      pending_.resize(kReadStep);
      const ssize_t count = ::recv(socket_, pending_.data(), kReadStep, 0);
      pending_.resize(std::max<ssize_t>(count, 0));
      if (count > 0) return true;
      if (count == 0 || (errno != EAGAIN && errno != EINTR)) return false;
    }
    return false;
  }

  int socket_;
  const std::string& address_;
  int port_;
  std::string pending_;
  size_t offset_ = 0;
  size_t taken_ = 0;
  Clock::time_point deadline_;
  Clock::duration stall_;
};

Request Translate(const httplib::Request& from) {
  constexpr std::string_view kBearer = "Bearer ";
  Request request{.method = from.method, .path = from.path, .body = from.body};
  request.fields.insert(from.params.begin(), from.params.end());
  const std::string authorization = from.get_header_value("Authorization");
  if (authorization.starts_with(kBearer)) request.secret = authorization.substr(kBearer.size());
  request.session = from.get_header_value("X-Tolv-Session");
  request.address = from.remote_addr;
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

// The library's request handling, under a connection loop of our own. The library's loop gives each connection a thread
// from the start, so that a few hundred slow ones would stop it, and it cannot be woken to stop.
class Listener::Server : public httplib::Server {
 public:
  Server(const Limits& limits, const Router& router) : limits_(limits), pool_(limits.workers) {
    set_payload_max_length(kLargestBody);
    set_keep_alive_max_count(kRequestsPerConnection);
    set_keep_alive_timeout(static_cast<time_t>(limits.idleSeconds));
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
    if (::pipe2(wake_.data(), O_CLOEXEC | O_NONBLOCK) != 0) throw std::runtime_error("cannot make a pipe");
  }

  ~Server() override {
    stopping_ = true;
    Wake();
    if (reception_.joinable()) reception_.join();
    {
      const std::lock_guard lock(mutex_);
      for (const int socket : busy_) ::shutdown(socket, SHUT_RDWR);
    }
    pool_.shutdown();
    for (Held& held : returned_) ::close(held.socket);
    if (const socket_t listening = svr_sock_.exchange(INVALID_SOCKET); listening != INVALID_SOCKET) ::close(listening);
    for (const int end : wake_) ::close(end);
  }

  int Start(const std::string& address, int port) {
    const int bound = port == 0 ? bind_to_any_port(address) : bind_to_port(address, port) ? port : -1;
    if (bound < 0) throw std::runtime_error(fmt::format("cannot listen on {}:{}", address, port));
    ::listen(svr_sock_, kBacklog);  // the library asks for a backlog of five
    ::fcntl(svr_sock_, F_SETFL, ::fcntl(svr_sock_, F_GETFL) | O_NONBLOCK);
    reception_ = std::thread([this] { Receive(); });
    return bound;
  }

 private:
  // A connection that no worker has: idle, or with a request on its way in.
  struct Held {
    int socket;
    std::string address;
    int port = 0;
    std::string pending;  // what came in of the next request
    Clock::time_point deadline;
    Clock::time_point started;  // of the request's first byte, if `pending` holds any
    int served = 0;
    bool keep = true;       // whether a worker gives it back for more
    bool recheck = false;   // whether `pending` may hold a whole request already
    size_t reserved = 0;    // of the budgets of bodies on their way in, for the body of this request
    bool draining = false;  // answered and shut for writing: what still comes is read and dropped, for a moment
  };

  // kRefused closes the connection; kAnswered does so once `answer` is sent.
  enum class Progress { kWaiting, kWhole, kRefused, kAnswered };

  void Wake() {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(wake_[1], &byte, 1);
  }

  void Receive() {
    std::vector<Held> held;
    std::vector<pollfd> polled;
    auto accept_again = Clock::now();
    while (!stopping_) {
      TakeReturned(held);
      const auto now = Clock::now();
      // At the most connections, a new caller takes the place of one that waits here (see Accept).
      const bool accepting = (open_ < limits_.connections || !held.empty()) && now >= accept_again;
      polled.assign({{.fd = wake_[0], .events = POLLIN}, {.fd = svr_sock_, .events = short(accepting ? POLLIN : 0)}});
      auto soonest = accepting ? now + std::chrono::hours(1) : accept_again;
      for (const Held& each : held) {
        polled.push_back({.fd = each.socket, .events = POLLIN});
        soonest = std::min(soonest, each.recheck ? now : each.deadline);
      }
      if (::poll(polled.data(), polled.size(), MillisecondsUntil(soonest)) < 0 && errno != EINTR) break;
      if (polled[0].revents) {
        char bytes[256];
        while (::read(wake_[0], bytes, sizeof bytes) > 0) {
        }
      }

      std::vector<Held> kept;
      kept.reserve(held.size() + 1);
      const auto later = Clock::now();
      for (size_t i = 0; i < held.size(); ++i) {
        Held& each = held[i];
        const bool readable = polled[i + 2].revents != 0;
        if (each.draining) {
          if ((readable && !Drain(each)) || later >= each.deadline) {
            Close(each);
          } else {
            kept.push_back(std::move(each));
          }
          continue;
        }
        Progress progress = readable ? Take(each, later) : Progress::kWaiting;
        if (!readable && std::exchange(each.recheck, false)) progress = Check(each);
        if (progress == Progress::kWhole) {
          HandOver(std::move(each));
        } else if (progress == Progress::kAnswered) {
          Answer(each, later);
          kept.push_back(std::move(each));
        } else if (progress == Progress::kRefused || later >= each.deadline) {
          Close(each);
        } else {
          kept.push_back(std::move(each));
        }
      }
      if (polled[1].revents && !Accept(kept, later)) accept_again = later + std::chrono::milliseconds(100);
      held = std::move(kept);
    }
    for (Held& each : held) Close(each);
  }

  // Reads what has come. The deadline of a request starts with its first byte.
  Progress Take(Held& held, Clock::time_point now) {
    std::array<char, kReadStep> bytes;
    const ssize_t count = ::recv(held.socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EINTR)) return Progress::kWaiting;
    if (count <= 0) return Progress::kRefused;
    if (held.pending.empty()) {
      held.started = now;
      held.deadline = now + Seconds(limits_.headSeconds);
    }
    held.pending.append(bytes.data(), count);
    buffered_ += count;
    return Check(held);
  }

  // Whether the request has come in whole; a worker never waits for the rest of one. A chunked body counts as whole at
  // its last chunk, and is given the time of the largest body. A head whose body cannot be taken is answered here, and
  // so is a body of more than kSmallBytes that does not fit in what bodies on their way in may have, from the
  // connection's address and from all of them.
  Progress Check(Held& held) {
    const size_t head_end = held.pending.find("\r\n\r\n");
    if (head_end == std::string::npos) {
      return held.pending.size() > kLargestHead ? Progress::kRefused : Progress::kWaiting;
    }
    const BodyEnd body = BodyEndOf(std::string_view(held.pending).substr(0, head_end + 2));
    if (!body.chunked && !body.length) return Refuse(held, "400 Bad Request", "the body's length is not clear\n");
    const size_t most = body.chunked ? kLargestBody : *body.length;
    if (most > kLargestBody) return Refuse(held, "413 Payload Too Large", "the body is too large\n");
    if (most > kSmallBody && held.reserved == 0) {
      size_t& from_there = reserved_by_address_[held.address];
      if (reserved_ + most > static_cast<size_t>(limits_.bodyBytes) ||
          from_there + most > static_cast<size_t>(limits_.bodyBytesPerAddress)) {
        if (from_there == 0) reserved_by_address_.erase(held.address);
        return Refuse(held, "503 Service Unavailable", "too many large requests on their way in\n");
      }
      held.reserved = most;
      reserved_ += most;
      from_there += most;
    }
    held.deadline = held.started + Seconds(limits_.headSeconds + static_cast<double>(most) / limits_.slowestUpload);
    if (body.chunked) {
      const bool ended = held.pending.find("\r\n0\r\n\r\n", head_end + 2) != std::string::npos;
      if (!ended && held.pending.size() > head_end + 4 + kLargestBody + kLargestHead) {
        return Refuse(held, "413 Payload Too Large", "the body is too large\n");
      }
      return ended ? Progress::kWhole : Progress::kWaiting;
    }
    return held.pending.size() >= head_end + 4 + most ? Progress::kWhole : Progress::kWaiting;
  }

  Progress Refuse(Held& held, std::string_view status, std::string_view text) {
    buffered_ -= held.pending.size();
    held.pending = fmt::format(
        "HTTP/1.1 {}\r\nConnection: close\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: {}\r\n"
        "{}\r\n{}",
        status, text.size(), status.starts_with("503") ? "Retry-After: 10\r\n" : "", text);
    buffered_ += held.pending.size();
    return Progress::kAnswered;
  }

  // Sends what Refuse put in `pending`, as far as the socket takes it at once, and ends the connection's sending. The
  // caller may still be sending its body, which is read and dropped for a second or two before the connection is
  // closed, so that the answer is not lost to a reset.
  void Answer(Held& held, Clock::time_point now) {
    [[maybe_unused]] const ssize_t ignored =
        ::send(held.socket, held.pending.data(), held.pending.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    ::shutdown(held.socket, SHUT_WR);
    buffered_ -= held.pending.size();
    held.pending.clear();
    Release(held);
    held.draining = true;
    held.deadline = now + std::chrono::seconds(2);
  }

  // Whether the connection is still open after dropping what came.
  bool Drain(Held& held) {
    std::array<char, kReadStep> bytes;
    const ssize_t count = ::recv(held.socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
    return count > 0 || (count < 0 && (errno == EAGAIN || errno == EINTR));
  }

  void Release(Held& held) {
    if (held.reserved == 0) return;
    reserved_ -= held.reserved;
    const auto from_there = reserved_by_address_.find(held.address);
    if (from_there != reserved_by_address_.end() && (from_there->second -= held.reserved) == 0) {
      reserved_by_address_.erase(from_there);
    }
    held.reserved = 0;
  }

  // Makes room for a new caller when every connection is taken: the oldest of those that wait here (idle, or with a
  // request on its way in) from the address that has the most goes, so a caller with one connection is served however
  // many slow ones others keep open. Whether there was one.
  bool MakeRoom(std::vector<Held>& held) {
    if (held.empty()) return false;
    const auto busiest = std::ranges::max_element(per_address_, {}, [](const auto& each) { return each.second; });
    auto victim = std::ranges::find_if(held, [&](const Held& each) { return each.address == busiest->first; });
    if (victim == held.end()) victim = held.begin();
    Close(*victim);
    held.erase(victim);
    return true;
  }

  bool Accept(std::vector<Held>& held, Clock::time_point now) {
    while (!stopping_) {
      sockaddr_storage from{};
      socklen_t size = sizeof from;
      const int socket = ::accept4(svr_sock_, reinterpret_cast<sockaddr*>(&from), &size, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (socket < 0) return errno == EAGAIN || errno == EINTR || errno == ECONNABORTED;
      int port = 0;
      std::string address = AddressOf(from, port);
      const bool room =
          open_ < limits_.connections || (per_address_[address] < limits_.connectionsPerAddress && MakeRoom(held));
      int& from_there = per_address_[address];
      if (!room || from_there >= limits_.connectionsPerAddress) {
        if (from_there == 0) per_address_.erase(address);
        constexpr std::string_view kBusy =
            "HTTP/1.1 503 Service Unavailable\r\nConnection: close\r\nRetry-After: 10\r\nContent-Length: 21\r\n\r\n"
            "too many connections\n";
        [[maybe_unused]] const ssize_t ignored =
            ::send(socket, kBusy.data(), kBusy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        ::close(socket);
        continue;
      }
      const int yes = 1;
      setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
      ++from_there;
      ++open_;
      held.push_back({.socket = socket,
                      .address = std::move(address),
                      .port = port,
                      .deadline = now + Seconds(limits_.idleSeconds)});
    }
    return true;
  }

  void HandOver(Held held) {
    buffered_ -= held.pending.size();
    Release(held);
    {
      const std::lock_guard lock(mutex_);
      busy_.insert(held.socket);
    }
    auto job = std::make_shared<Held>(std::move(held));
    pool_.enqueue([this, job] { Serve(std::move(*job)); });
  }

  // On a worker.
  void Serve(Held held) {
    const bool last = ++held.served >= kRequestsPerConnection;
    ConnectionStream stream(held.socket, held.address, held.port, std::move(held.pending), held.deadline,
                            Seconds(limits_.stallSeconds));
    bool closed = false;
    const bool served = !stopping_ && process_request(stream, last, closed, [&closed](httplib::Request& request) {
      request.ranges.clear();                                     // files are always sent whole
      if (request.has_header("Content-Encoding")) closed = true;  // its body stays unread
    });
    held.keep = served && !closed && !last && !stream.Overran();
    held.pending = std::move(stream).Rest();
    {
      const std::lock_guard lock(mutex_);
      busy_.erase(held.socket);
      returned_.push_back(std::move(held));
    }
    Wake();
  }

  // Connections back from the workers wait for their next request, which may have come already.
  void TakeReturned(std::vector<Held>& held) {
    std::vector<Held> returned;
    {
      const std::lock_guard lock(mutex_);
      returned.swap(returned_);
    }
    const auto now = Clock::now();
    for (Held& each : returned) {
      if (!each.keep) {
        Close(each);
        continue;
      }
      buffered_ += each.pending.size();
      each.recheck = !each.pending.empty();
      each.started = now;
      each.deadline = now + Seconds(each.pending.empty() ? limits_.idleSeconds : limits_.headSeconds);
      held.push_back(std::move(each));
    }
  }

  void Close(Held& held) {
    Release(held);
    ::close(held.socket);
    buffered_ -= held.pending.size();
    held.pending.clear();
    --open_;
    if (--per_address_[held.address] <= 0) per_address_.erase(held.address);
  }

  const Limits limits_;
  GrowingPool pool_;
  std::thread reception_;
  std::array<int, 2> wake_{-1, -1};
  std::atomic<bool> stopping_ = false;
  // Only the reception uses these.
  int open_ = 0;
  size_t buffered_ = 0;
  size_t reserved_ = 0;  // of the budgets of bodies on their way in
  std::map<std::string, size_t> reserved_by_address_;
  std::map<std::string, int> per_address_;
  // Shared with the workers.
  std::mutex mutex_;
  std::set<int> busy_;
  std::vector<Held> returned_;
};

Listener::Listener(const std::string& address, int port, const Limits& limits, const Router& router)
    : server_(std::make_unique<Server>(limits, router)), port_(server_->Start(address, port)) {}

Listener::~Listener() = default;

}  // namespace tolv::host
