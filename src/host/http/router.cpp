#include "host/http/router.h"

#include "host/store/database.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "host/store/database.h"

namespace tolv::host {
namespace {

constexpr size_t kLongestName = 128;
// Tries of a request whose writes collided with another's, which are rare and end in one more try.
constexpr int kMostTries = 8;

// Writes that collided are undone whole, and the request begins again once the other has had a moment to commit.
Reply Retried(const std::function<Reply(const Request&)>& handler, const Request& request) {
  for (int tried = 1;; ++tried) {
    try {
      return handler(request);
    } catch (const Contention&) {
      if (tried == kMostTries) throw;
      thread_local std::minstd_rand random(std::random_device{}());
      std::this_thread::sleep_for(std::chrono::microseconds(random() % (500 << tried)));
    }
  }
}
constexpr size_t kMostRepeats = 1024;  // kinds of failure whose repeats are counted

bool IsPlainName(std::string_view name) {
  const auto plain = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  };
  return !name.empty() && name.size() <= kLongestName && name.front() != '.' && std::ranges::all_of(name, plain);
}

}  // namespace

Router::Router(Gate gate, Database& database, const Limits& limits, std::function<std::time_t()> now,
               std::function<void(const std::string&)> log)
    : gate_(std::move(gate)),
      sign_ins_(database, "sign-in", limits.signInsPerMinute, std::move(now)),
      log_(std::move(log)) {}

void Router::Add(const std::string& method, const std::string& path, Access access, Handler handler, Pace pace) {
  routes_[path][method] = {access, std::move(handler), pace};
}

const Router::Route& Router::Find(Request& request) const {
  const size_t last = request.path.rfind('/') + 1;
  request.name = request.path.substr(last);
  if (!IsPlainName(request.name)) throw Refusal(Status::kNotFound, "no such page");

  auto methods = routes_.find(request.path);
  if (methods == routes_.end()) methods = routes_.find(request.path.substr(0, last) + '*');
  if (methods == routes_.end()) throw Refusal(Status::kNotFound, "no such page");

  const auto route = methods->second.find(request.method == "HEAD" ? "GET" : request.method);
  if (route == methods->second.end()) throw Refusal(Status::kMethodNotAllowed, "wrong method for this page");
  return route->second;
}

Reply Router::Serve(Request request) const {
  try {
    const Route& route = Find(request);
    if (route.pace == Pace::kSignIn && !sign_ins_.Admit(request.address)) {
      throw Refusal(Status::kTooManyRequests, "too many sign-ins from here; try again in a minute");
    }
    request.caller = gate_(request, route.access);
    return Retried(route.handler, request);
  } catch (const Refusal& refusal) {
    return {.status = refusal.status, .body = refusal.what()};
  } catch (const Unavailable& failure) {
    Log(fmt::format("{} {} failed: {}", request.method, request.path, failure.what()), failure.what());
    return {.status = Status::kServiceUnavailable, .body = "the database does not answer; try again soon"};
  } catch (const std::exception& failure) {
    Log(fmt::format("{} {} failed: {}", request.method, request.path, failure.what()), failure.what());
    return {.status = Status::kInternalError, .body = "the host failed"};
  }
}

// While the database is away every request fails alike, so each failure is logged at once, and the same one again
// only after a second, with how often it came in between.
void Router::Log(const std::string& line, const std::string& failure) const {
  const auto now = std::chrono::steady_clock::now();
  std::string said;
  {
    const std::lock_guard lock(log_mutex_);
    Repeated& repeated = repeats_[failure];
    if (now - repeated.logged < std::chrono::seconds(1)) {
      ++repeated.since;
      return;
    }
    said = repeated.since == 0 ? line : fmt::format("{} (and {} more like it since)", line, repeated.since);
    repeated = {.logged = now, .since = 0};
    if (repeats_.size() > kMostRepeats) {
      std::erase_if(repeats_, [&](const auto& each) { return now - each.second.logged > std::chrono::minutes(1); });
    }
  }
  log_(said);
}

}  // namespace tolv::host
