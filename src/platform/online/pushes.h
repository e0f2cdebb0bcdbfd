#pragma once

#include <map>
#include <string>

#include "engine/core/event.h"
#include "platform/core/result.h"
#include "platform/web/web_client.h"

namespace tolv::platform {

// A message that the host's push relay delivered to this installation.
struct PushMessage {
  std::map<std::string, std::string> data;  // the kind of message under "Type"
  std::string title, body;                  // what the tray shows; an empty title means none
  bool openedApp = false;                   // it waited while the game was closed
};

// Push messaging. Each installation has one push address on the host, which the game registers for its player with
// the social service; whatever other players send there arrives here, and only here, since taking it needs the
// installation's secret. The address is an address only: it is never logged.
//
//   pushes.RequestToken().Then(this, [](const Result<std::string>& token) { ... });
//   pushes.onMessageReceived.Add(this, [](const PushMessage& message) { ... });
class Pushes : public engine::Lifetime {
 public:
  explicit Pushes(WebClient& web) : web_(web) {}

  // This installation's address; asks the host the first time. Messages are looked for once it is known.
  Pending<std::string> RequestToken();
  const std::string& Token() const { return token_; }
  // Raised when the address is first known, and whenever it changes.
  engine::Event<const std::string&> onTokenReceived;
  engine::Event<const PushMessage&> onMessageReceived;

  // Asks the host for messages every so many frames once the address is known. The platform calls it once a frame.
  void Pump();

 private:
  void Poll();

  WebClient& web_;
  std::string token_;
  bool polling_ = false;
  bool firstPoll_ = true;
  int framesToPoll_ = 0;
};

}  // namespace tolv::platform
