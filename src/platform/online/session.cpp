#include "platform/online/session.h"

#include "engine/core/log.h"
#include "platform/core/dispatcher.h"
#include "platform/packs/pack_check.h"
#include "platform/web/json_reply.h"

namespace tolv::platform {
namespace {

constexpr int kUnauthorized = 401;

}  // namespace

Pending<Player> Session::Open(const std::string& address, const Form& form) {
  const auto read = [this](const engine::Value& json) -> std::optional<Result<Player>> {
    // The token goes back in a header, where a line break would add headers of its own.
    if (!IsPlainName(json["session"].Text()) || json["id"].Text().empty()) return std::nullopt;
    token_ = json["session"].Text();
    player_ = {json["id"].Text(), json["name"].Text(), json["newKey"].AsBool(false)};
    // Whoever gives a key first owns its user, so a mistyped one is worth knowing of.
    if (player_.newKey) engine::Log::Warning("Nobody had given this player key before: it is now this player's");
    return player_;
  };
  return ReadJson<Player>(web_.Post(service_ + address, form), this, read);
}

engine::Operation<WebReply> Session::Send(WebRequest request) {
  if (!IsOpen()) return dispatcher_.Answer(WebReply{{Failure::kNotSignedIn, "User is not authenticated."}});
  request.address.insert(0, service_);
  request.session = token_;
  return web_.Send(std::move(request)).Then(this, [this, sent = token_](const WebReply& reply) {
    // The host no longer knows the session, so the game must offer to sign in again.
    if (reply.status == kUnauthorized && token_ == sent) {
      token_.clear();
      player_ = {};
    }
  });
}

}  // namespace tolv::platform
