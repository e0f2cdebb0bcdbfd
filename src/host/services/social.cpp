// The social service: players, the devices they play on, friendships, friend requests and ranks, as form posts under
// /sembrin/new/. Replies are plain text without a line end, since the game compares them with fixed words. A form that
// names a player may be posted only by an installation that owns that player (docs/social.md gives who may do what).

#include <fmt/format.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>

#include "host/services/social_forms.h"

namespace tolv::host {
namespace {

using namespace forms;  // NOLINT

constexpr int kIdLetters = 8;
constexpr size_t kLongestCode = 64;
constexpr std::int64_t kFriendLinkSeconds = 30 * 24 * 3600;
constexpr std::int64_t kFriendLinksKept = 8;

// Upper-case letters and digits, without those that pass for one another when read out or typed (0 and O, 1, I and
// L): a player gives the id to a friend. Ids made before keep working, as every id of letters and digits does.
std::string NewId() {
  constexpr std::string_view kLetters = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
  // Bytes past the last whole run of the alphabet are drawn again, so that every letter is as likely.
  constexpr unsigned kUsable = 256 - 256 % kLetters.size();
  std::string id;
  while (id.size() < kIdLetters) {
    std::array<unsigned char, kIdLetters> random;
    if (RAND_bytes(random.data(), kIdLetters) != 1) throw std::runtime_error("no source of random bytes");
    for (const unsigned char byte : random) {
      if (byte < kUsable && id.size() < kIdLetters) id += kLetters[byte % kLetters.size()];
    }
  }
  return id;
}

std::string Place(const Request& request, std::string_view field) { return Name(request, field, kLongestPlace); }

// Where a scope of ranks or a search looks: 0 the world, 1 the country, 2 the state, 3 the city.
struct Scope {
  std::int64_t depth = 0;
  std::string country, state, city;
  bool friendsOnly = false;

  static Scope Of(const Request& request, std::int64_t depth) {
    return {depth, Place(request, "PlayerCountry"), Place(request, "PlayerState"), Place(request, "PlayerCity")};
  }
  static Scope FromSearchBy(const Request& request) {
    const std::string code = request.Text("SearchBy", 2);
    if (code.size() != 2 || code[0] < '0' || code[0] > '3' || (code[1] != '0' && code[1] != '1')) {
      throw Refusal(Status::kBadRequest, "'SearchBy' must be two digits");
    }
    Scope scope = Of(request, code[0] - '0');
    scope.friendsOnly = code[1] == '1';
    return scope;
  }
};

// The location that others see of a player who hides it is empty.
constexpr Sql kFriendRecords = R"(
  SELECT id, name, avatar, user_id, stars, levels,
    CASE WHEN shows_country != 0 THEN country ELSE '' END, CASE WHEN shows_country != 0 THEN state ELSE '' END,
    CASE WHEN shows_country != 0 THEN city ELSE '' END
  FROM social_players WHERE id IN (SELECT friend FROM social_friends WHERE player = ?) ORDER BY name, id)";

Reply AddPlayer(const Context& context, const Request& request) {
  const std::string user_id = Name(request, "PlayerUserID");
  const std::string name = Name(request, "PlayerUserName");
  if (name.empty()) throw Refusal(Status::kBadRequest, "'PlayerUserName' must not be empty");
  Transaction transaction = context.database.Write();
  std::string id = NewId();
  while (Exists(transaction, id)) id = NewId();
  transaction.Run("INSERT INTO social_players (id, user_id, name) VALUES (?, ?, ?)", {id, user_id, name});
  Identity::AddOwner(transaction, request.caller.installation, id);
  transaction.Commit();
  return Text(id);
}

// Only the installation that registered the device learns its player: a device id is no proof of anything.
Reply CheckDevice(const Context& context, const Request& request) {
  const std::string device = request.Text("DeviceID", kLongestPlace);
  Transaction transaction = context.database.Read();
  const auto player = transaction.Find(
      "SELECT player FROM social_devices JOIN social_players ON id = player WHERE installation = ? AND device = ?",
      {request.caller.installation, device});
  return Text(player.value_or("ID Does Not Exist"));
}

Reply AddDevice(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string player = Owned(transaction, request, "PlayerID");
  transaction.Run(
      "INSERT INTO social_devices (installation, device, player) VALUES (?, ?, ?) "
      "ON CONFLICT (installation, device) DO UPDATE SET player = excluded.player",
      {request.caller.installation, request.Text("DeviceID", kLongestPlace), player});
  transaction.Commit();
  return Text("Successful");
}

Reply GetPlayer(const Context& context, const Request& request) {
  const std::string player = Id(request, "PlayerID");
  Transaction transaction = context.database.Read();
  RequireKnown(transaction, request.caller.installation);
  const bool own =
      transaction
          .Find("SELECT 1 FROM owners WHERE player = ? AND installation = ?", {player, request.caller.installation})
          .has_value();
  const std::vector<std::string> records =
      Records(transaction.Query(
                  "SELECT id, name, avatar, user_id, stars, levels, admin, "
                  "CASE WHEN shows_country != 0 OR ? != 0 THEN country ELSE '' END FROM social_players WHERE id = ?",
                  {std::int64_t{own}, player}),
              8);
  return Text(records.empty() ? "Player does not exist" : records.front());
}

Reply UpdatePlayer(const Context& context, const Request& request) {
  const std::string name = Name(request, "PlayerUserName");
  if (name.empty()) throw Refusal(Status::kBadRequest, "'PlayerUserName' must not be empty");
  const std::string user_id = Name(request, "PlayerUserID");
  const std::int64_t avatar = request.Integer("PlayerAvatar", 0, 999);
  const std::int64_t stars = request.Integer("PlayerStarCount", 0, kMostCount);
  const std::int64_t levels = request.Integer("PlayerLevelCount", 0, kMostCount);
  Transaction transaction = context.database.Write();
  const std::string player = Owned(transaction, request, "PlayerID");
  transaction.Run("UPDATE social_players SET user_id = ?, name = ?, avatar = ?, stars = ?, levels = ? WHERE id = ?",
                  {user_id, name, avatar, stars, levels, player});
  transaction.Commit();
  return Text("Successful");
}

// Its devices go with it, or the installation could never have an account again.
Reply DeletePlayer(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string player = Owned(transaction, request, "PlayerID");
  transaction.Run("DELETE FROM social_players WHERE id = ?", {player});
  transaction.Run("DELETE FROM social_devices WHERE player = ?", {player});
  transaction.Run("DELETE FROM social_friends WHERE player = ?1 OR friend = ?1", {player});
  transaction.Run("DELETE FROM social_requests WHERE sender = ?1 OR receiver = ?1", {player});
  transaction.Run("DELETE FROM social_challenges WHERE challenger = ?1 OR receiver = ?1", {player});
  transaction.Run("DELETE FROM social_claims WHERE player = ?", {player});
  transaction.Run("DELETE FROM friend_links WHERE player = ?", {player});
  transaction.Commit();
  return Text("Successful");
}

// The balances that the player's gifts are paid from. Keys are optional, for games that report only gold.
Reply UpdateGold(const Context& context, const Request& request) {
  const std::int64_t gold = request.Integer("PlayerGoldCoinCount", 0, kMostCount);
  const std::int64_t keys = request.Integer("PlayerKeyCount", -1, kMostCount, -1);
  Transaction transaction = context.database.Write();
  transaction.Run(
      "UPDATE social_players SET gold = ?1, key_count = CASE WHEN ?2 < 0 THEN key_count ELSE ?2 END WHERE id = ?3",
      {gold, keys, Owned(transaction, request, "PlayerID")});
  transaction.Commit();
  return Text("Successful");
}

Reply UpdateLocation(const Context& context, const Request& request) {
  const Scope place = Scope::Of(request, 3);
  const std::int64_t shown = request.Integer("PlayerCountryVisibility", 0, 1, 1);
  Transaction transaction = context.database.Write();
  transaction.Run("UPDATE social_players SET country = ?, state = ?, city = ?, shows_country = ? WHERE id = ?",
                  {place.country, place.state, place.city, shown, Owned(transaction, request, "PlayerID")});
  transaction.Commit();
  return Text("Successful");
}

Reply UpdateAdBlock(const Context& context, const Request& request) {
  const std::int64_t blocked = request.Integer("AdBlockUser", 0, 1);
  Transaction transaction = context.database.Write();
  transaction.Run("UPDATE social_players SET ad_block = ? WHERE id = ?",
                  {blocked, Owned(transaction, request, "PlayerID")});
  transaction.Commit();
  return Text("Successful");
}

// The players of a scope, best first: by stars, then levels, then id. `named` narrows them to names that hold it.
constexpr Sql kInScope = R"(
  SELECT id, name, avatar, user_id, stars, levels,
    CASE WHEN shows_country != 0 THEN country ELSE '' END, CASE WHEN shows_country != 0 THEN state ELSE '' END,
    CASE WHEN shows_country != 0 THEN city ELSE '' END
  FROM social_players
  WHERE (?1 < 1 OR country = ?2) AND (?1 < 2 OR state = ?3) AND (?1 < 3 OR city = ?4)
    AND (?5 = '' OR instr(lower(name), lower(?5)) > 0)
  ORDER BY stars DESC, levels DESC, id LIMIT ?6)";

Reply FindPlayer(const Context& context, const Request& request) {
  const std::string named = Name(request, "PlayerUserName");
  const Scope scope = Scope::Of(request, request.Integer("SearchIndex", 0, 3));
  if (named.empty()) return Text("ERROR");
  Transaction transaction = context.database.Read();
  RequireKnown(transaction, request.caller.installation);
  const std::vector<std::string> records =
      Records(transaction.Query(kInScope, {scope.depth, scope.country, scope.state, scope.city, named, kMostRows}), 9);
  return Text(records.empty() ? "Player does not exist" : Join(records));
}

Reply FindFriends(const Context& context, const Request& request) {
  const Scope scope = Scope::Of(request, request.Integer("SearchIndex", 0, 3));
  Transaction transaction = context.database.Read();
  Owned(transaction, request, "PlayerID");
  return Text(Join(
      Records(transaction.Query(kInScope, {scope.depth, scope.country, scope.state, scope.city, "", kMostRows}), 9)));
}

Reply GetFriends(const Context& context, const Request& request) {
  const std::string player = Id(request, "PlayerID");
  Transaction transaction = context.database.Read();
  RequireKnown(transaction, request.caller.installation);
  const std::vector<std::string> records = Records(transaction.Query(kFriendRecords, {player}), 9);
  return Text(records.empty() ? "You Have No Friends" : Join(records));
}

bool OwnedByCaller(Transaction& transaction, const Request& request, const std::string& player) {
  return transaction
      .Find("SELECT 1 FROM owners WHERE player = ? AND installation = ?", {player, request.caller.installation})
      .has_value();
}

// Whether `other` asked `player` for friendship and was not turned down: by its record on this service, or by the
// request in the player's inbox.
bool Asked(Transaction& transaction, const std::string& player, const std::string& other) {
  return transaction
             .Find("SELECT 1 FROM social_requests WHERE sender = ? AND receiver = ? AND status != 'Rejected'",
                   {other, player})
             .has_value() ||
         transaction
             .Find("SELECT 1 FROM documents WHERE collection = ? AND sender = ?",
                   {fmt::format("TolvFriendRequest/{}/Requests", player), other})
             .has_value();
}

// Whether `code` is one that the host gave `other` for its friend link, and is still good.
bool IsLinkOf(const Context& context, Transaction& transaction, const std::string& other, const std::string& code) {
  return !code.empty() && transaction
                              .Find("SELECT 1 FROM friend_links WHERE code_hash = ? AND player = ? AND issued > ?",
                                    {Hash(code), other, context.Now() - kFriendLinkSeconds})
                              .has_value();
}

// A friendship needs the other player's consent: its request to this player, or the code of its friend link.
Reply AddFriend(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string player = Owned(transaction, request, "PlayerID");
  const std::string other = request.Text("FriendPlayerID", kLongestId);
  const std::string code = request.Text("FriendLinkCode", kLongestCode);
  if (!IsId(other) || other == player || !Exists(transaction, other) || !Exists(transaction, player) ||
      OwnedByCaller(transaction, request, other)) {
    return Text("Enter valid Friend Player ID");
  }
  if (transaction.Find("SELECT 1 FROM social_friends WHERE player = ? AND friend = ?", {player, other})) {
    return Text("Already Friends");
  }
  if (!Asked(transaction, player, other) && !IsLinkOf(context, transaction, other, code)) {
    throw Refusal(Status::kForbidden, "that player has not asked, and this is not their link");
  }
  // Both directions at once, the smaller id's first whoever asks, so that two adds of one friendship take their rows
  // in the same order: the one that comes second waits for the first and finds them there.
  const auto [first, second] = std::minmax(player, other);
  if (!transaction
           .Query("INSERT INTO social_friends VALUES (?1, ?2), (?2, ?1) ON CONFLICT DO NOTHING RETURNING player",
                  {first, second})
           .Next()) {
    return Text("Already Friends");
  }
  transaction.Commit();
  return Text("Added Friend");
}

// A new code for the player's friend link: whoever has it may befriend the player, for 30 days. The host keeps only
// its hash, and the latest few of each player.
Reply NewFriendLink(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string player = Owned(transaction, request, "PlayerID");
  if (!Exists(transaction, player)) throw Refusal(Status::kBadRequest, "'PlayerID' must be a player");
  const std::string code = RandomHex(16);
  transaction.Run("INSERT INTO friend_links (code_hash, player, issued) VALUES (?, ?, ?)",
                  {Hash(code), player, context.Now()});
  transaction.Run(
      "DELETE FROM friend_links WHERE player = ?1 AND code_hash NOT IN "
      "(SELECT code_hash FROM friend_links WHERE player = ?1 ORDER BY issued DESC, code_hash LIMIT ?2)",
      {player, kFriendLinksKept});
  transaction.Commit();
  return Reply::Json(fmt::format(R"({{"code":"{}"}})", code));
}

Reply RemoveFriend(const Context& context, const Request& request) {
  Transaction transaction = context.database.Write();
  const std::string player = Owned(transaction, request, "PlayerID");
  const std::string other = Id(request, "FriendPlayerID");
  transaction.Run("DELETE FROM social_friends WHERE (player = ?1 AND friend = ?2) OR (player = ?2 AND friend = ?1)",
                  {player, other});
  transaction.Commit();
  return Text("Successful");
}

std::string RequestId(const Request& request) {
  const std::string id = request.Text("FriendRequestID", kLongestId);
  const bool plain = std::ranges::all_of(id, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  if (id.empty() || !plain) throw Refusal(Status::kBadRequest, "'FriendRequestID' must be letters and digits");
  return id;
}

Reply AddFriendRequest(const Context& context, const Request& request) {
  const std::string id = RequestId(request);
  const std::string receiver = Id(request, "FriendPlayerID");
  Transaction transaction = context.database.Write();
  const std::string sender = Owned(transaction, request, "PlayerID");
  if (!Exists(transaction, receiver)) throw Refusal(Status::kBadRequest, "'FriendPlayerID' must be a player");
  if (OwnedByCaller(transaction, request, receiver)) throw Refusal(Status::kForbidden, "not to a player of your own");
  // A request that another player sent under this id stays theirs: the statement changes only the sender's own.
  if (!transaction
           .Query("INSERT INTO social_requests (id, sender, receiver, status, serial) VALUES (?, ?, ?, 'Pending', ?) "
                  "ON CONFLICT (id) DO UPDATE SET receiver = excluded.receiver, status = excluded.status, "
                  "serial = excluded.serial WHERE social_requests.sender = excluded.sender RETURNING id",
                  {id, sender, receiver, transaction.Next(Serial::kFriendRequests)})
           .Next()) {
    throw Refusal(Status::kForbidden, "");
  }
  transaction.Commit();
  return Text("Added Friend Request");
}

Reply GetFriendRequests(const Context& context, const Request& request) {
  Transaction transaction = context.database.Read();
  const std::string sender = Owned(transaction, request, "PlayerID");
  return Text(Join(Records(
      transaction.Query("SELECT receiver, status FROM social_requests WHERE sender = ? ORDER BY serial", {sender}),
      2)));
}

// The receiver answers the request, so it is the receiver who must be the caller.
Reply UpdateFriendRequest(const Context& context, const Request& request) {
  const std::string id = RequestId(request);
  const std::string status = request.Text("RequestStatus", 16);
  if (status != "Accepted" && status != "Rejected") {
    throw Refusal(Status::kBadRequest, "'RequestStatus' must be Accepted or Rejected");
  }
  Transaction transaction = context.database.Write();
  const std::string receiver = Owned(transaction, request, "FriendPlayerID");
  transaction.Run("UPDATE social_requests SET status = ? WHERE id = ? AND sender = ? AND receiver = ?",
                  {status, id, Id(request, "PlayerID"), receiver});
  transaction.Commit();
  return Text("Successful");
}

constexpr Sql kRankOf = R"(
  SELECT count(*) + 1 FROM social_players q, social_players p
  WHERE p.id = ?5 AND q.id != p.id
    AND (?1 < 1 OR q.country = ?2) AND (?1 < 2 OR q.state = ?3) AND (?1 < 3 OR q.city = ?4)
    AND (?6 = 0 OR q.id IN (SELECT friend FROM social_friends WHERE player = ?5))
    AND (q.stars > p.stars OR (q.stars = p.stars AND (q.levels > p.levels OR (q.levels = p.levels AND q.id < p.id)))))";

Reply GetRank(const Context& context, const Request& request) {
  const std::string player = Id(request, "PlayerID");
  const Scope scope = Scope::FromSearchBy(request);
  Transaction transaction = context.database.Read();
  RequireKnown(transaction, request.caller.installation);
  if (!Exists(transaction, player)) return Text("ERROR");
  return Text(
      transaction
          .Find(kRankOf, {scope.depth, scope.country, scope.state, scope.city, player, std::int64_t{scope.friendsOnly}})
          .value());
}

constexpr Sql kRanks = R"(
  SELECT id, name, avatar, user_id, stars, levels, row_number() OVER (ORDER BY stars DESC, levels DESC, id),
    CASE WHEN shows_country != 0 OR id = ?5 THEN country ELSE '' END,
    CASE WHEN shows_country != 0 OR id = ?5 THEN state ELSE '' END,
    CASE WHEN shows_country != 0 OR id = ?5 THEN city ELSE '' END
  FROM social_players
  WHERE (?1 < 1 OR country = ?2) AND (?1 < 2 OR state = ?3) AND (?1 < 3 OR city = ?4)
    AND (?6 = 0 OR id = ?5 OR id IN (SELECT friend FROM social_friends WHERE player = ?5))
  ORDER BY stars DESC, levels DESC, id LIMIT ?7)";

Reply GetRanks(const Context& context, const Request& request) {
  const Scope scope = Scope::FromSearchBy(request);
  Transaction transaction = context.database.Read();
  const std::string player = Owned(transaction, request, "PlayerID");
  return Text(Join(Records(transaction.Query(kRanks, {scope.depth, scope.country, scope.state, scope.city, player,
                                                      std::int64_t{scope.friendsOnly}, kMostRows}),
                           10)));
}

}  // namespace

void AddSocial(Router& router, Context context) {
  const std::pair<const char*, Reply (*)(const Context&, const Request&)> routes[] = {
      {"addplayer", AddPlayer},
      {"checkplayerdeviceid", CheckDevice},
      {"addplayerdeviceid", AddDevice},
      {"getplayer", GetPlayer},
      {"updateplayer", UpdatePlayer},
      {"deleteplayer", DeletePlayer},
      {"updateplayergoldcoincount", UpdateGold},
      {"updateplayerlocation", UpdateLocation},
      {"updateadblockuser", UpdateAdBlock},
      {"findplayer", FindPlayer},
      {"findfriends", FindFriends},
      {"getfriends", GetFriends},
      {"addfriend", AddFriend},
      {"removefriend", RemoveFriend},
      {"addfriendrequest", AddFriendRequest},
      {"getfriendrequest", GetFriendRequests},
      {"updatefriendrequest", UpdateFriendRequest},
      {"getplayerfriendrank", GetRank},
      {"getallplayersfriendsrank", GetRanks},
  };
  for (const auto& [name, handler] : routes) {
    // Each new player is an identity, so making one is paced as a sign-in.
    router.Add("POST", fmt::format("/sembrin/new/{}.php", name), Access::kInstallation,
               std::bind_front(handler, context), name == std::string_view("addplayer") ? Pace::kSignIn : Pace::kFree);
  }
  router.Add("POST", "/friends/link", Access::kInstallation, std::bind_front(NewFriendLink, context));
}

}  // namespace tolv::host
