#pragma once

#include <functional>
#include <map>
#include <string>

#include "host/http/message.h"

namespace tolv::host {

// What a caller must show to use a route.
enum class Access {
  kAnyone,
  kInstallation,  // an installation's secret
  kUser,          // that, and a game-service session given to the same installation
  kAccount,       // that, and an account session given to the same installation
};

// The table of routes. No handler runs before its caller has been admitted.
class Router {
 public:
  using Handler = std::function<Reply(const Request&)>;
  using Gate = std::function<Caller(const Request&, Access)>;

  Router(Gate gate, std::function<void(const std::string&)> log);

  // A path that ends in "/*" takes one more component: letters, digits, '_', '-' and, after the first, '.'.
  void Add(const std::string& method, const std::string& path, Access access, Handler handler);

  // Any thread may call this once the routes are in. Every failure becomes a reply.
  Reply Serve(Request request) const;

 private:
  struct Route {
    Access access;
    Handler handler;
  };

  const Route& Find(Request& request) const;

  Gate gate_;
  std::function<void(const std::string&)> log_;
  std::map<std::string, std::map<std::string, Route>> routes_;  // by path, then by method
};

}  // namespace tolv::host
