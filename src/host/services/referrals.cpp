// Referral credit and the pages that shared links open. A node holds the coins that new players have brought the
// device that shared the link; the installation that claims a device's node first owns it, which the game does at
// every start, long before it shares a link. Each installation credits one referrer, once.

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "host/services/services.h"

namespace tolv::host {
namespace {

using nlohmann::json;

constexpr std::int64_t kCoinsPerReferral = 10;
constexpr std::int64_t kMostCoins = 1'000'000'000;
constexpr size_t kLongestDevice = 128;
constexpr size_t kLongestToken = 2048;

// A device id is one path segment of the node: letters, digits, '_' and '-'.
std::string Device(const Request& request, std::string_view field) {
  const std::string device = request.Text(field, kLongestDevice);
  const bool plain = !device.empty() && std::ranges::all_of(device, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
  if (!plain) throw Refusal(Status::kBadRequest, fmt::format("'{}' must be a device id", field));
  return device;
}

std::optional<std::string> OwnerOf(Transaction& transaction, const std::string& device) {
  return transaction.Find("SELECT installation FROM referral_nodes WHERE device = ? AND installation IS NOT NULL",
                          {device});
}

// The node of the caller's device, claimed if nobody has it yet.
void RequireOwnNode(Transaction& transaction, const Request& request, const std::string& device) {
  transaction.Run("INSERT INTO referral_nodes (device) VALUES (?) ON CONFLICT DO NOTHING", {device});
  transaction.Run("UPDATE referral_nodes SET installation = ? WHERE device = ? AND installation IS NULL",
                  {request.caller.installation, device});
  if (OwnerOf(transaction, device) != request.caller.installation) throw Refusal(Status::kForbidden, "");
}

std::int64_t CoinsOf(Transaction& transaction, const std::string& device) {
  return std::stoll(transaction.Find("SELECT coins FROM referral_nodes WHERE device = ?", {device}).value_or("0"));
}

Reply Own(const Context& context, const Request& request) {
  const std::string device = Device(request, "device");
  Transaction transaction = context.database.Write();
  RequireOwnNode(transaction, request, device);
  transaction.Commit();
  return Reply::Json(json{{"coins", CoinsOf(transaction, device)}}.dump());
}

// Whether the installation has played: one of its players has progress that the host has seen (levels on the social
// service, a score on a board or an achievement).
bool HasPlayed(Transaction& transaction, const std::string& installation) {
  return transaction
      .Find(
          "SELECT 1 FROM owners o WHERE o.installation = ?1 AND ("
          "EXISTS (SELECT 1 FROM social_players p WHERE p.id = o.player AND (p.levels > 0 OR p.stars > 0)) OR "
          "EXISTS (SELECT 1 FROM scores s WHERE s.player = o.player) OR "
          "EXISTS (SELECT 1 FROM achievements a WHERE a.\"user\" = o.player))",
          {installation})
      .has_value();
}

// An installation that has played credits the one referrer who brought it, once, and never itself; a referrer is
// credited so often a day, and so often in all. A credit that is refused now may be sent again later.
Reply Credit(const Context& context, const Request& request) {
  const std::string device = Device(request, "referrer");
  const Limits& limits = context.Bounds();
  Transaction transaction = context.database.Write();
  if (OwnerOf(transaction, device) == request.caller.installation) throw Refusal(Status::kForbidden, "");
  if (!HasPlayed(transaction, request.caller.installation)) {
    if (transaction.Find("SELECT 1 FROM referral_credits WHERE installation = ?", {request.caller.installation})) {
      return Reply::Json(json{{"credited", false}}.dump());
    }
    throw Refusal(Status::kConflict, "a new player brings its friend gold once it has played");
  }
  // Whichever of the credits sent at once records it pays; the others find it there.
  if (!transaction
           .Query("INSERT INTO referral_credits (installation, device) VALUES (?, ?) ON CONFLICT DO NOTHING "
                  "RETURNING device",
                  {request.caller.installation, device})
           .Next()) {
    return Reply::Json(json{{"credited", false}}.dump());
  }
  transaction.Run("INSERT INTO referral_nodes (device) VALUES (?) ON CONFLICT DO NOTHING", {device});
  if (!CountToday(transaction, context, "referral", device, limits.referralsPerDay)) {
    throw Refusal(Status::kTooManyRequests, "this link has brought all that it may today");
  }
  if (!transaction.Find("UPDATE referral_nodes SET coins = CASE WHEN coins + ?1 < ?2 THEN coins + ?1 ELSE ?2 END, "
                        "credits = credits + 1 WHERE device = ?3 AND credits < ?4 RETURNING device",
                        {kCoinsPerReferral, kMostCoins, device, std::int64_t{limits.referralsInAll}})) {
    throw Refusal(Status::kConflict, "this link has brought all that it may");
  }
  transaction.Commit();
  return Reply::Json(json{{"credited", true}}.dump());
}

// Takes coins that the game has granted and saved. A take is counted once by its id, so that it may be sent again.
Reply Take(const Context& context, const Request& request) {
  const std::string device = Device(request, "device");
  const std::string id = Device(request, "id");
  const std::int64_t amount = request.Integer("amount", 1, kMostCoins);
  Transaction transaction = context.database.Write();
  RequireOwnNode(transaction, request, device);
  if (transaction
          .Query("INSERT INTO referral_takes (id, device) VALUES (?, ?) ON CONFLICT DO NOTHING RETURNING id",
                 {id, device})
          .Next()) {
    transaction.Run(
        "UPDATE referral_nodes SET coins = CASE WHEN coins > ?1 THEN coins - ?1 ELSE 0 END WHERE device = ?2",
        {amount, device});
  }
  transaction.Commit();
  return Reply::Json(json{{"coins", CoinsOf(transaction, device)}}.dump());
}

bool IsToken(std::string_view token) {
  return !token.empty() && token.size() <= kLongestToken &&
         std::ranges::all_of(token, [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '2' && c <= '7'); });
}

// What a shared link opens in a browser: how to start the game with it. The page fills in its own address.
Reply Landing(const Request& request, std::string_view field, std::string_view path) {
  const std::string token = request.Text(field, kLongestToken);
  if (!IsToken(token)) throw Refusal(Status::kBadRequest, "this is not a link of the game");
  const std::string game = request.Text("gameid", 32);
  if (!std::ranges::all_of(game, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
    throw Refusal(Status::kBadRequest, "this is not a link of the game");
  }
  const std::string query =
      field == "referrer" ? fmt::format("gameid={}&referrer={}", game, token) : fmt::format("{}={}", field, token);
  return {.type = "text/html; charset=utf-8",
          .body = fmt::format(R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Tolv</title></head>
<body style="font-family: sans-serif; max-width: 44em; margin: 3em auto; line-height: 1.5">
<h1>Tolv</h1>
<p>A friend asks you to play. Start the game with this link as its argument, and with this host as its host:</p>
<pre id="start">TOLV_HOST=<span id="host">http://HOST:PORT</span> build/bin/tolv '<span id="link">http://HOST:PORT{0}?{1}</span>'</pre>
<p>{2}</p>
<script>
document.getElementById("host").textContent = location.origin;
document.getElementById("link").textContent = location.origin + "{0}?{1}";
</script>
</body></html>
)",
                              path, query,
                              field == "referrer"
                                  ? "A player who starts the game for the first time with this link brings the friend "
                                    "ten gold."
                                  : "The two of you are then friends in the game.")};
}

}  // namespace

void AddReferrals(Router& router, Context context) {
  router.Add("POST", "/referrals/own", Access::kInstallation, std::bind_front(Own, context));
  router.Add("POST", "/referrals/credit", Access::kInstallation, std::bind_front(Credit, context), Pace::kSignIn);
  router.Add("POST", "/referrals/take", Access::kInstallation, std::bind_front(Take, context));
  router.Add("GET", "/sembrin/Referral/get_referral.php", Access::kAnyone,
             [](const Request&) { return Reply::Json(R"({"invite":""})"); });
  router.Add("GET", "/ip", Access::kAnyone, [](const Request& request) {
    return Reply::Json(json{{"ip", request.address}}.dump());
  });
  router.Add("GET", "/commonrefferal", Access::kAnyone,
             [](const Request& request) { return Landing(request, "referrer", "/commonrefferal"); });
  router.Add("GET", "/join", Access::kAnyone,
             [](const Request& request) { return Landing(request, "addfriends", "/join"); });
}

}  // namespace tolv::host
