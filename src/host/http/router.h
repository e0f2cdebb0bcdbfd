#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "host/host.h"
#include "host/http/message.h"
#include "host/http/throttle.h"

namespace tolv::host {

// What a caller must show to use a route.
enum class Access {
  kAnyone,
  kInstallation,  // an installation's secret
  kUser,          // that, and a game-service session given to the same installation
  kAccount,       // that, and an account session given to the same installation
};

// How often one address may call a route. Whatever makes players, or tests a secret or a key, is a sign-in: each try
// could be a guess.
enum class Pace {
  kFree,
  kSignIn,  // Limits::signInsPerMinute, shared by all such routes
};

// The table of routes. No handler runs before its caller has been admitted.
class Router {
 public:
  using Handler = std::function<Reply(const Request&)>;
  using Gate = std::function<Caller(const Request&, Access)>;

  // The pace of sign-ins is kept in `database`.
  Router(Gate gate, Database& database, const Limits& limits, std::function<std::time_t()> now,
         std::function<void(const std::string&)> log);

  // A path that ends in "/*" takes one more component: letters, digits, '_', '-' and, after the first, '.'.
  void Add(const std::string& method, const std::string& path, Access access, Handler handler, Pace pace = Pace::kFree);

  // Any thread may call this once the routes are in. Every failure becomes a reply.
  Reply Serve(Request request) const;

 private:
  struct Route {
    Access access;
    Handler handler;
    Pace pace;
  };

  const Route& Find(Request& request) const;
  // Logs `line` unless `failure` was logged within the last second; then counts it for the next line.
  void Log(const std::string& line, const std::string& failure) const;

  struct Repeated {
    std::chrono::steady_clock::time_point logged;
    int since = 0;
  };

  Gate gate_;
  mutable Throttle sign_ins_;
  std::function<void(const std::string&)> log_;
  mutable std::mutex log_mutex_;
  mutable std::map<std::string, Repeated> repeats_;             // by failure
  std::map<std::string, std::map<std::string, Route>> routes_;  // by path, then by method
};

}  // namespace tolv::host
