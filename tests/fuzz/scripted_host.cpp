/*
 * Starts the server before the platform, which needs its address; one mutex guards the reply that
 * SendRaw swaps and the server's callback copies.
 */
#include "fuzz/scripted_host.h"

namespace tolv::fuzz {

ScriptedHost::ScriptedHost()
    : server_([this](const std::string&) {
        const std::lock_guard lock(mutex_);
        return platform::ScriptedServer::Script{reply_};
      }),
      platform_({.data = Scratch() / "data", .host = server_.Address()}) {}

void ScriptedHost::SendRaw(std::string bytes) {
  const std::lock_guard lock(mutex_);
  reply_ = std::move(bytes);
}

}  // namespace tolv::fuzz
