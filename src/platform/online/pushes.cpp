/*
 * Keeps the installation's push address and turns the messages waiting at the host into events.
 * RequestToken stores the address in token_; until then Pump does nothing, and afterwards it
 * counts frames and starts Poll, whose reply raises onMessageReceived for each message.
 */
#include "platform/online/pushes.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/value.h"

namespace tolv::platform {
namespace {

using engine::Value;

constexpr int kPollFrames = 60;

}  // namespace

Pending<std::string> Pushes::RequestToken() {
  Pending<std::string> pending;
  web_.Send({.method = "POST", .address = "/push/token"}).Then(this, [this, pending](const WebReply& reply) {
    if (!reply.Ok()) return pending.Complete(Status(reply));
    const std::string token = Value::ParseJson(reply.body).value_or(Value())["token"].Text();
    if (token.empty()) return pending.Complete(Status{Failure::kBadReply, "the host gave no push address"});
    // The new address is stored before the event is raised, so a listener calling Token() already
    // sees it.
    if (token != std::exchange(token_, token)) onTokenReceived.Raise(token_);
    pending.Complete(token);
  });
  return pending;
}

void Pushes::Pump() {
  // The count stands still while a poll is under way. It starts at 0, so the first frame with an
  // address polls at once.
  if (token_.empty() || polling_ || --framesToPoll_ > 0) return;
  framesToPoll_ = kPollFrames;
  Poll();
}

void Pushes::Poll() {
  polling_ = true;
  web_.Send({.method = "POST", .address = "/push/poll"}).Then(this, [this](const WebReply& reply) {
    // Cleared before the reply is checked, or one failed poll would end all polling.
    polling_ = false;
    const std::optional<Value> json = reply.Ok() ? Value::ParseJson(reply.body) : std::nullopt;
    if (!json || !json->IsMap()) return;  // asked again at the next turn
    // What waited from before this run would have been what opened the game.
    const bool opened = std::exchange(firstPoll_, false);
    for (const Value& each : (*json)["messages"].Items()) {
      PushMessage message{.title = each["title"].Text(), .body = each["body"].Text(), .openedApp = opened};
      for (const auto& [key, value] : each["data"].Members()) message.data[key] = value.Text();
      engine::Guarded([&] { onMessageReceived.Raise(message); });
    }
  });
}

}  // namespace tolv::platform
