#pragma once

#include <string>

#include "platform/online/sign_in.h"
#include "platform/web/web_client.h"

namespace tolv::platform {

// A sign-in to one of the host's two services, and the requests made under it. Addresses are relative to the service.
class Session : public engine::Lifetime {
 public:
  Session(Dispatcher& dispatcher, WebClient& web, std::string service)
      : dispatcher_(dispatcher), web_(web), service_(std::move(service)) {}

  // A failure leaves an earlier sign-in as it was.
  Pending<Player> Open(const std::string& address, const Form& form);
  bool IsOpen() const { return !token_.empty(); }
  const Player& GetPlayer() const { return player_; }
  void SetName(std::string name) { player_.name = std::move(name); }

  // Fails as kNotSignedIn unless the session is open.
  engine::Operation<WebReply> Send(WebRequest request);
  engine::Operation<WebReply> Get(std::string address) { return Send({.address = std::move(address)}); }
  engine::Operation<WebReply> Post(std::string address, const Form& form) {
    return Send(WebRequest::Post(std::move(address), form));
  }

 private:
  Dispatcher& dispatcher_;
  WebClient& web_;
  std::string service_;
  std::string token_;
  Player player_;
};

}  // namespace tolv::platform
