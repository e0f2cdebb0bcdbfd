// Sign-in to the game service (users) and to the account service (accounts), and the code that leads from one to the
// other.

#include <nlohmann/json.hpp>

#include "host/services/services.h"

namespace tolv::host {
namespace {

// Turns an installation into a user or an account and hands back a session for it. Users are found
// by their founding installation or the hash of a key, accounts by their founding installation or
// the user they are tied to. A signed-in user gets a code, which an account sign-in or a link
// redeems to learn the user. Each handler works in one write transaction, and the sign-ins end in
// OpenSession, which commits for them.
constexpr size_t kLongestName = 64;
constexpr size_t kLongestKey = 256;
constexpr int kIdBytes = 12;

// The id is declared first because the name is made from it. Its first six hex digits, modulo 9000
// and plus 1000, give a number from 1000 to 9999: 00ffff is 65535, which leaves 2535 and makes
// "Player 3535".
struct NewPlayer {
  std::string id = RandomHex(kIdBytes);
  std::string name = "Player " + std::to_string(1000 + std::stoi(id.substr(0, 6), nullptr, 16) % 9000);
};

std::string FoundedUser(Transaction& transaction, const std::string& installation) {
  if (auto user = transaction.Find("SELECT id FROM users WHERE founder = ?", {installation})) return *user;
  const NewPlayer user;
  // Of two first sign-ins at once, one makes the user and the other takes it.
  transaction.Run("INSERT INTO users (id, name, founder) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                  {user.id, user.name, installation});
  // Read back instead of returning the new record's id, since the insert does nothing when another
  // sign-in has made the row.
  return transaction.Find("SELECT id FROM users WHERE founder = ?", {installation}).value();
}

// `is_new` tells whether nobody had given this key before: whoever gives a key first owns its user.
std::string KeyedUser(Transaction& transaction, const std::string& installation, const std::string& key, bool& is_new) {
  const std::string key_hash = Hash(key);
  // Asked before the update below, which may store this very hash and would make a new key look
  // known.
  is_new = !transaction.Find("SELECT 1 FROM users WHERE key_hash = ?", {key_hash});
  // A new key goes to the user that the installation has played as so far, who thereby keeps slots and scores.
  transaction.Run(
      "UPDATE users SET key_hash = ?1 WHERE founder = ?2 AND key_hash IS NULL "
      "AND NOT EXISTS (SELECT 1 FROM users WHERE key_hash = ?1)",
      {key_hash, installation});
  if (auto user = transaction.Find("SELECT id FROM users WHERE key_hash = ?", {key_hash})) return *user;
  // Reached when a new key comes from an installation that founded no user, or whose user already
  // has another key. The row gets no founder, so a sign-in without a key does not lead to it.
  const NewPlayer user;
  transaction.Run("INSERT INTO users (id, name, key_hash) VALUES (?, ?, ?)", {user.id, user.name, key_hash});
  return user.id;
}

Reply OpenSession(const Context& context, Transaction& transaction, const Request& request, Grant kind,
                  const std::string& player, bool new_key = false) {
  // Read after the caller's own writes, so that a name given at sign-in is the one in the reply.
  const auto name = kind == Grant::kUserSession ? transaction.Find("SELECT name FROM users WHERE id = ?", {player})
                                                : transaction.Find("SELECT name FROM accounts WHERE id = ?", {player});
  const std::string session = context.identity.Issue(transaction, kind, request.caller.installation, player);
  Identity::AddOwner(transaction, request.caller.installation, player);
  // The player's row, the session and the ownership are stored together, before the reply tells of
  // them.
  transaction.Commit();
  nlohmann::json reply{{"id", player}, {"name", name.value()}, {"session", session}};
  if (new_key) reply["newKey"] = true;
  return Reply::Json(reply.dump());
}

Reply SignInUser(const Context& context, const Request& request) {
  const std::string key = request.Text("key", kLongestKey);
  const std::string name = request.Text("name", kLongestName);
  const std::string& installation = request.caller.installation;
  Transaction transaction = context.database.Write();
  bool new_key = false;
  const std::string user =
      key.empty() ? FoundedUser(transaction, installation) : KeyedUser(transaction, installation, key, new_key);
  // An empty name keeps the stored one.
  if (!name.empty()) transaction.Run("UPDATE users SET name = ? WHERE id = ?", {name, user});
  return OpenSession(context, transaction, request, Grant::kUserSession, user, new_key);
}

Reply IssueCode(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string code =
      context.identity.Issue(transaction, Grant::kCode, request.caller.installation, request.caller.player);
  transaction.Commit();
  return Reply::Json(nlohmann::json{{"code", code}}.dump());
}

Reply SignInWithCode(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string user =
      context.identity.Redeem(transaction, request.caller.installation, request.Text("code", kLongestKey));
  // The account takes the user's name only when it is made; on later sign-ins the insert does
  // nothing, so the two names can differ.
  transaction.Run(
      R"(INSERT INTO accounts (id, name, "user") SELECT ?, name, id FROM users WHERE id = ? ON CONFLICT DO NOTHING)",
      {RandomHex(kIdBytes), user});
  const std::string account = transaction.Find(R"(SELECT id FROM accounts WHERE "user" = ?)", {user}).value();
  return OpenSession(context, transaction, request, Grant::kAccountSession, account);
}

Reply SignInAnonymously(const Context& context, const Request& request) {
  const std::string& installation = request.caller.installation;
  const NewPlayer fresh;
  Transaction transaction = context.database.Write();
  transaction.Run("INSERT INTO accounts (id, name, founder) VALUES (?, ?, ?) ON CONFLICT DO NOTHING",
                  {fresh.id, fresh.name, installation});
  // Linking leaves the founder in place, so this finds the same account after LinkAccount too.
  const std::string account = transaction.Find("SELECT id FROM accounts WHERE founder = ?", {installation}).value();
  return OpenSession(context, transaction, request, Grant::kAccountSession, account);
}

Reply LinkAccount(const Context& context, const Request& request) {
  const std::string& account = request.caller.player;
  Transaction transaction = context.database.Write();
  const std::string user =
      context.identity.Redeem(transaction, request.caller.installation, request.Text("code", kLongestKey));
  // Refuses when the user has another account or the account has another user; a user who signed
  // in with a code before already has one. An account without a user passes, as a comparison with
  // NULL is not true, and so does repeating a link.
  if (transaction.Find(R"(SELECT 1 FROM accounts WHERE ("user" = ?1 AND id != ?2) OR (id = ?2 AND "user" != ?1))",
                       {user, account})) {
    throw Refusal(Status::kConflict, "already linked");
  }
  transaction.Run(R"(UPDATE accounts SET "user" = ? WHERE id = ?)", {user, account});
  transaction.Commit();
  return Reply::Empty();
}

Reply RenameAccount(const Context& context, const Request& request) {
  const std::string name = request.Text("name", kLongestName);
  if (name.empty()) throw Refusal(Status::kBadRequest, "'name' must not be empty");
  Transaction transaction = context.database.Write();
  transaction.Run("UPDATE accounts SET name = ? WHERE id = ?", {name, request.caller.player});
  transaction.Commit();
  return Reply::Empty();
}

}  // namespace

// Routes that open a session ask only for an installation. The others need request.caller.player,
// which is a user under kUser and an account under kAccount.
void AddSignIn(Router& router, Context context) {
  router.Add("POST", "/user/sign-in", Access::kInstallation, std::bind_front(SignInUser, context), Pace::kSignIn);
  router.Add("POST", "/user/code", Access::kUser, std::bind_front(IssueCode, context));
  router.Add("POST", "/account/sign-in", Access::kInstallation, std::bind_front(SignInWithCode, context),
             Pace::kSignIn);
  router.Add("POST", "/account/anonymous", Access::kInstallation, std::bind_front(SignInAnonymously, context),
             Pace::kSignIn);
  router.Add("POST", "/account/link", Access::kAccount, std::bind_front(LinkAccount, context), Pace::kSignIn);
  router.Add("POST", "/account/name", Access::kAccount, std::bind_front(RenameAccount, context));
}

}  // namespace tolv::host
