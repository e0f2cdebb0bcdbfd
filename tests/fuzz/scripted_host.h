#pragma once

#include <mutex>

#include "fuzz/fuzzer.h"
#include "platform/core/result.h"
#include "platform/platform.h"
#include "platform/scripted_server.h"

namespace tolv::fuzz {

// A platform whose host answers every request with the same bytes, over real HTTP.
class ScriptedHost {
 public:
  ScriptedHost();

  void ReplyWith(const std::string& body) { SendRaw(platform::ScriptedServer::Ok(body).bytes); }
  // Status line and headers included.
  void SendRaw(std::string bytes);

  platform::Platform& GetPlatform() { return platform_; }
  const std::string& Address() const { return server_.Address(); }
  std::vector<std::string> TakeRequests() { return server_.TakeRequests(); }

  template <class T>
  T Await(const engine::Operation<T>& operation) {
    while (!platform_.IsIdle()) {
      platform_.Settle();
      platform_.Pump();
    }
    Require(operation.IsDone(), "every request is answered");
    return operation.Result();
  }

 private:
  std::mutex mutex_;
  std::string reply_;
  platform::ScriptedServer server_;
  platform::Platform platform_;
};

}  // namespace tolv::fuzz
