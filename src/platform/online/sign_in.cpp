/*
 * Puts the two kinds of sign-in on top of a Session, which holds the token and the player, so no
 * sign-in state is kept here. A code from RequestServerCode is what SignInWithCode and Link take.
 */
#include "platform/online/sign_in.h"

#include "platform/online/session.h"
#include "platform/web/json_reply.h"

namespace tolv::platform {
namespace {

constexpr int kConflict = 409;

std::optional<Result<std::string>> ReadCode(const engine::Value& json) {
  if (json["code"].Text().empty()) return std::nullopt;
  return json["code"].Text();
}

}  // namespace

Pending<Player> SignIn::Authenticate() {
  return session_.Open("sign-in", {{"key", options_.userKey}, {"name", options_.userName}});
}

Pending<Player> SignIn::SignInWithKey(const std::string& key) {
  // The key serves this call only: options_ is unchanged, so a later Authenticate sends the
  // configured key again.
  return session_.Open("sign-in", {{"key", key}, {"name", options_.userName}});
}

bool SignIn::IsAuthenticated() const { return session_.IsOpen(); }

const Player& SignIn::User() const { return session_.GetPlayer(); }

Pending<std::string> SignIn::RequestServerCode() {
  // Needs an open session; otherwise Session::Send answers kNotSignedIn without asking the host.
  return ReadJson<std::string>(session_.Post("code", {}), &session_, ReadCode);
}

Pending<Player> Accounts::SignInWithCode(const std::string& code) { return session_.Open("sign-in", {{"code", code}}); }

Pending<Player> Accounts::SignInAnonymously() { return session_.Open("anonymous", {}); }

bool Accounts::IsSignedIn() const { return session_.IsOpen(); }

PendingStatus Accounts::Link(const std::string& code) {
  PendingStatus pending;
  session_.Post("link", {{"code", code}}).Then(&session_, [pending](const WebReply& reply) {
    // A 409 alone becomes kAlreadyLinked; other replies, successes included, keep their own
    // status.
    pending.Complete(reply.status == kConflict ? Status{Failure::kAlreadyLinked, "Already linked"} : Status(reply));
  });
  return pending;
}

PendingStatus Accounts::SetName(const std::string& name) {
  return StatusOf(session_.Post("name", {{"name", name}}), &session_)
      .Then(&session_, [this, name](const Status& status) {
        // The local name changes after the host accepts it, so a refusal leaves the old one.
        if (status.Ok()) session_.SetName(name);
      });
}

}  // namespace tolv::platform
