#pragma once

#include <string>

#include "platform/core/options.h"
#include "platform/core/result.h"

namespace tolv::platform {

class Session;

// Both are empty while nobody is signed in.
struct Player {
  std::string id;
  std::string name;
  bool newKey = false;  // The sign-in gave a key that nobody had given before, which is now this player's.
};

// The game service's local user, on whom slots, achievements and the platform boards depend. Each installation is a
// user of its own unless the setting `user_key` joins it with others, so signing in asks the player nothing.
class SignIn {
 public:
  SignIn(Session& session, const Options& options) : session_(session), options_(options) {}

  Pending<Player> Authenticate();
  // Signs in again as the user that `key` names, as the setting `user_key` would: how a player whose installation
  // became a new one gets back to the cloud slots. A key that nobody gave before makes it this player's.
  Pending<Player> SignInWithKey(const std::string& key);
  bool IsAuthenticated() const;
  const Player& User() const;

  // A fresh one-time code for Accounts. Never log it.
  Pending<std::string> RequestServerCode();

 private:
  Session& session_;
  const Options& options_;
};

// The account service, on which the cloud boards depend.
class Accounts {
 public:
  explicit Accounts(Session& session) : session_(session) {}

  Pending<Player> SignInWithCode(const std::string& code);
  Pending<Player> SignInAnonymously();
  bool IsSignedIn() const;

  // Ties the signed-in account to the code's user. Fails as kAlreadyLinked if either is tied to another.
  PendingStatus Link(const std::string& code);
  PendingStatus SetName(const std::string& name);

 private:
  Session& session_;
};

}  // namespace tolv::platform
