// Pushes between players. Each installation has one push address, which its players register; anybody may look a
// player's address up and hand the relay a message for it, but only the installation that owns an address takes the
// messages queued there. An address is only an address: receiving needs the secret.

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "host/services/services.h"

namespace tolv::host {
namespace {

using nlohmann::json;

constexpr size_t kLongestToken = 64;
constexpr size_t kLongestBody = 512;
constexpr size_t kLongestType = 40;
constexpr std::int64_t kDeliveredKeptSeconds = 60;
constexpr std::int64_t kMostDelivered = 50;

Reply Text(std::string text) { return {.body = std::move(text)}; }

bool IsToken(std::string_view token) {
  return token.size() == 2 * 24 &&
         std::ranges::all_of(token, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The caller's own address, made on first asking.
std::string TokenOf(Transaction& transaction, const std::string& installation) {
  if (auto token = transaction.Find("SELECT token FROM push_tokens WHERE installation = ?", {installation})) {
    return *token;
  }
  // Of two first askings at once, one makes the address and the other takes it.
  transaction.Run("INSERT INTO push_tokens (installation, token) VALUES (?, ?) ON CONFLICT (installation) DO NOTHING",
                  {installation, RandomHex(24)});
  return transaction.Find("SELECT token FROM push_tokens WHERE installation = ?", {installation}).value();
}

void RequireKnown(Transaction& transaction, const std::string& installation) {
  if (!transaction.Find("SELECT 1 FROM owners JOIN social_players ON id = player WHERE installation = ?",
                        {installation})) {
    throw Refusal(Status::kForbidden, "");
  }
}

std::string PlayerId(const Request& request) {
  const std::string id = request.Text("PlayerID", 32);
  const bool plain =
      !id.empty() && std::ranges::all_of(id, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
  if (!plain) throw Refusal(Status::kBadRequest, "'PlayerID' must be a player id");
  return id;
}

Reply Token(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string token = TokenOf(transaction, request.caller.installation);
  transaction.Commit();
  return Reply::Json(json{{"token", token}}.dump());
}

// A player's pushes go to the address of an installation that owns the player, and only to its own.
Reply AddUser(const Context& context, const Request& request) {
  const std::string player = PlayerId(request);
  const std::string token = request.Text("TokenID", kLongestToken);
  Transaction transaction = context.database.Write();
  Identity::RequireOwner(transaction, request.caller.installation, player);
  if (token != TokenOf(transaction, request.caller.installation)) throw Refusal(Status::kForbidden, "");
  transaction.Run(
      "INSERT INTO push_players (player, token) VALUES (?, ?) ON CONFLICT (player) DO UPDATE SET token = "
      "excluded.token",
      {player, token});
  transaction.Commit();
  return Text("Successful");
}

Reply GetToken(const Context& context, const Request& request) {
  const std::string player = PlayerId(request);
  Transaction transaction = context.database.Read();
  RequireKnown(transaction, request.caller.installation);
  return Text(transaction.Find("SELECT token FROM push_players WHERE player = ?", {player}).value_or(""));
}

// Every push has a title: the body says what happened, the title that it comes from the game.
Reply Relay(const Context& context, const Request& request) {
  const std::string token = request.Text("TokenID", kLongestToken);
  const std::string body = request.Text("Body", kLongestBody);
  const std::string type = request.Text("Type", kLongestType);
  if (!IsToken(token)) throw Refusal(Status::kBadRequest, "'TokenID' is not a push address");
  if (type.empty()) throw Refusal(Status::kBadRequest, "'Type' is missing");
  const std::int64_t now = context.Now();
  const Limits& limits = context.options.limits;
  Transaction transaction = context.database.Write();
  RequireKnown(transaction, request.caller.installation);
  // The sender's pushes of the last minute are counted, and the receiver's queue bounded, by one push at a time.
  transaction.Lock("SELECT 1 FROM owners WHERE installation = ?", {request.caller.installation}).Next();
  transaction.Run("DELETE FROM push_queue WHERE delivered = 1 AND sent < ?", {now - kDeliveredKeptSeconds});
  const std::int64_t sent = std::stoll(transaction
                                           .Find("SELECT count(*) FROM push_queue WHERE sender = ? AND sent >= ?",
                                                 {request.caller.installation, now - 60})
                                           .value());
  if (sent >= limits.pushesPerMinute) throw Refusal(Status::kTooManyRequests, "too many pushes");
  if (!transaction.Lock("SELECT 1 FROM push_tokens WHERE token = ?", {token}).Next()) return Text("");
  transaction.Run("INSERT INTO push_queue (token, title, body, type, sender, sent) VALUES (?, 'Tolv', ?, ?, ?, ?)",
                  {token, body, type, request.caller.installation, now});
  transaction.Run(
      "UPDATE push_queue SET delivered = 1 WHERE token = ?1 AND delivered = 0 AND serial NOT IN "
      "(SELECT serial FROM push_queue WHERE token = ?1 AND delivered = 0 ORDER BY serial DESC LIMIT ?2)",
      {token, std::int64_t{limits.pushesQueued}});
  transaction.Commit();
  return Text("");
}

// Hands the caller what waits at its address, oldest first, and counts it delivered.
Reply Poll(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string token = TokenOf(transaction, request.caller.installation);
  // Two polls at once hand each push once: the second waits for the first, then finds what is left.
  transaction.Lock("SELECT 1 FROM push_tokens WHERE token = ?", {token}).Next();
  json messages = json::array();
  std::int64_t last = 0;
  Rows rows = transaction.Query(
      "SELECT serial, title, body, type FROM push_queue WHERE token = ? AND delivered = 0 ORDER BY serial LIMIT ?",
      {token, kMostDelivered});
  while (rows.Next()) {
    last = rows.Integer(0);
    messages.push_back({{"title", rows.Text(1)}, {"body", rows.Text(2)}, {"data", {{"Type", rows.Text(3)}}}});
  }
  transaction.Run("UPDATE push_queue SET delivered = 1 WHERE token = ? AND delivered = 0 AND serial <= ?",
                  {token, last});
  transaction.Commit();
  return Reply::Json(json{{"messages", std::move(messages)}}.dump());
}

}  // namespace

void AddPush(Router& router, Context context) {
  router.Add("POST", "/push/token", Access::kInstallation, std::bind_front(Token, context));
  router.Add("POST", "/push/poll", Access::kInstallation, std::bind_front(Poll, context));
  router.Add("POST", "/sembrin/new/adduser.php", Access::kInstallation, std::bind_front(AddUser, context));
  router.Add("POST", "/sembrin/new/getplayertokenid.php", Access::kInstallation, std::bind_front(GetToken, context));
  router.Add("POST", "/sembrin/relay.php", Access::kInstallation, std::bind_front(Relay, context));
}

}  // namespace tolv::host
