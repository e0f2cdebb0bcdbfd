#pragma once

#include <map>
#include <string>

#include "platform/core/result.h"
#include "platform/web/web_client.h"

namespace tolv::platform {

class Session;

// The signed-in user's saved-game slots. They need no opening. Requests for one slot run one after another, so an
// older commit never overtakes a newer one; between installations the last commit wins.
class CloudSlots {
 public:
  explicit CloudSlots(Session& session) : session_(session) {}

  // A slot that was never written reads as empty text.
  Pending<std::string> Read(const std::string& slot);
  PendingStatus Commit(const std::string& slot, std::string bytes, const std::string& description);
  PendingStatus Delete(const std::string& slot);

 private:
  engine::Operation<WebReply> Enqueue(const std::string& slot, WebRequest request);

  Session& session_;
  std::map<std::string, engine::Operation<WebReply>> newest_;
};

}  // namespace tolv::platform
