// Friend challenges on the social service: the record of each challenge for its whole life, with the receiver's
// status, the challenges a player has sent, won and lost, and each player's count of won challenges not yet claimed.
// The challenge itself travels through the receiver's inbox in the document store.

#include <fmt/format.h>

#include "host/services/social_forms.h"

namespace tolv::host {
namespace {

using namespace forms;  // NOLINT

constexpr size_t kLongestChallengeId = 64;
constexpr size_t kLongestTarget = 96;
constexpr std::int64_t kMostLevel = 100'000;
constexpr std::int64_t kMostSeconds = 10'000'000;

// A document id of the store: letters and digits.
std::string ChallengeId(const Request& request) {
  const std::string id = request.Text("ChallengeID", kLongestChallengeId);
  const bool plain = std::ranges::all_of(id, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
  if (id.empty() || !plain) throw Refusal(Status::kBadRequest, "'ChallengeID' must be letters and digits");
  return id;
}

// What the receiver may make of a challenge, once it is played or declined.
bool IsSettled(std::string_view status) {
  return status == "Victory" || status == "Defeat" || status == "Quit" || status == "Declined";
}

// A challenge counts for its challenger once, when its receiver has both said that it lost (a defeat or a quit) and
// asked for the count ("Add"), and only while the two are friends of different installations. One statement moves it
// from marked (2) to counted (1), so that the add and the status, written at once through two hosts, count it once.
void CreditIfOwed(Transaction& transaction, const std::string& id) {
  const auto challenger = transaction.Find(
      "UPDATE social_challenges SET credited = 1 WHERE id = ? AND credited = 2 AND status IN ('Defeat', 'Quit') "
      "AND EXISTS (SELECT 1 FROM social_friends WHERE player = challenger AND friend = receiver) "
      "AND NOT EXISTS (SELECT 1 FROM owners a JOIN owners b ON a.installation = b.installation "
      "WHERE a.player = challenger AND b.player = receiver) RETURNING challenger",
      {id});
  if (!challenger) return;
  transaction.Run(
      "INSERT INTO social_claims (player, count) VALUES (?, 1) ON CONFLICT (player) DO UPDATE SET count = "
      "social_claims.count + 1",
      {*challenger});
}

// The challenger sends it, so it is the challenger who must be the caller.
Reply AddChallenge(const Context& context, const Request& request) {
  const std::string id = ChallengeId(request);
  const std::string receiver = Id(request, "PlayerID");
  const std::int64_t level = request.Integer("LevelNo", 1, kMostLevel);
  const std::string target = Name(request, "TargetName", kLongestTarget);
  const std::int64_t seconds = request.Integer("TargetTimer", 0, kMostSeconds);
  const std::string type = Name(request, "TargetType");
  const std::string description = Name(request, "ChallengeDescription");
  if (request.Text("ChallengeStatus", 16) != "Pending") {
    throw Refusal(Status::kBadRequest, "'ChallengeStatus' of a new challenge is Pending");
  }
  Transaction transaction = context.database.Write();
  const std::string challenger = Owned(transaction, request, "ChallengerID");
  if (receiver == challenger || !Exists(transaction, receiver)) {
    throw Refusal(Status::kBadRequest, "'PlayerID' must be another player");
  }
  // A challenge sent again is there already; one that another player sent under this id is theirs.
  if (const auto earlier = transaction.Find("SELECT challenger FROM social_challenges WHERE id = ?", {id})) {
    if (*earlier != challenger) throw Refusal(Status::kForbidden, "");
    return Text("Successful");
  }
  // A challenge is between two friends, of two installations, and a friend is challenged so often a day at most.
  if (Identity::Owns(transaction, request.caller.installation, receiver)) {
    throw Refusal(Status::kForbidden, "not to a player of your own");
  }
  if (!transaction.Find("SELECT 1 FROM social_friends WHERE player = ? AND friend = ?", {challenger, receiver})) {
    throw Refusal(Status::kForbidden, "a challenge is between friends");
  }
  if (!CountToday(transaction, context, "challenge", challenger + "_" + receiver,
                  context.Bounds().challengesPerPairPerDay)) {
    throw Refusal(Status::kTooManyRequests,
                  fmt::format("{} challenges a day to one friend at most", context.Bounds().challengesPerPairPerDay));
  }
  if (!transaction
           .Query("INSERT INTO social_challenges (id, receiver, challenger, level, target_name, target_timer, "
                  "target_type, description, status, serial) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Pending', ?) "
                  "ON CONFLICT (id) DO NOTHING RETURNING id",
                  {id, receiver, challenger, level, target, seconds, type, description,
                   transaction.Next(Serial::kChallenges)})
           .Next()) {
    if (transaction.Find("SELECT challenger FROM social_challenges WHERE id = ?", {id}) != challenger) {
      throw Refusal(Status::kForbidden, "");
    }
    return Text("Successful");
  }
  transaction.Commit();
  return Text("Successful");
}

// The status is the receiver's, so it is the receiver who must be the caller.
Reply UpdateChallenge(const Context& context, const Request& request) {
  const std::string id = ChallengeId(request);
  const std::string status = request.Text("ChallengeStatus", 16);
  if (!IsSettled(status))
    throw Refusal(Status::kBadRequest, "'ChallengeStatus' must be Victory, Defeat, Quit or Declined");
  Transaction transaction = context.database.Write();
  const std::string receiver = Owned(transaction, request, "PlayerID");
  transaction.Run("UPDATE social_challenges SET status = ? WHERE id = ? AND receiver = ? AND status != 'Declined'",
                  {status, id, receiver});
  CreditIfOwed(transaction, id);
  transaction.Commit();
  return Text("Successful");
}

// The challenges that the player sent, newest first: the receiver, the target, its seconds and the receiver's status.
Reply GetChallenges(const Context& context, const Request& request) {
  Transaction transaction = context.database.Read();
  const std::string player = Owned(transaction, request, "PlayerID");
  const std::vector<std::string> records =
      Records(transaction.Query("SELECT receiver, target_name, target_timer, status FROM social_challenges "
                                "WHERE challenger = ? ORDER BY serial DESC LIMIT ?",
                                {player, kMostRows}),
              4);
  return Text(records.empty() ? "No Challenge Records" : Join(records));
}

// Won and lost, from the player's side: a receiver wins by beating the time, a challenger when it was not beaten.
Reply GetChallengeStatus(const Context& context, const Request& request) {
  const std::string player = Id(request, "PlayerID");
  Transaction transaction = context.database.Read();
  RequireKnown(transaction, request.caller.installation);
  const std::string won = transaction
                              .Find(
                                  "SELECT count(*) FROM social_challenges WHERE (receiver = ?1 AND status = "
                                  "'Victory') OR (challenger = ?1 AND status IN ('Defeat', 'Quit'))",
                                  {player})
                              .value();
  const std::string lost = transaction
                               .Find(
                                   "SELECT count(*) FROM social_challenges WHERE (challenger = ?1 AND status = "
                                   "'Victory') OR (receiver = ?1 AND status IN ('Defeat', 'Quit'))",
                                   {player})
                               .value();
  if (won == "0" && lost == "0") return Text("No Data");
  return Text(won + std::string(kRecords) + lost);
}

Reply GetClaimCount(const Context& context, const Request& request) {
  Transaction transaction = context.database.Read();
  const std::string player = Owned(transaction, request, "PlayerID");
  if (!Exists(transaction, player)) return Text("Player does not exist");
  return Text(transaction.Find("SELECT count FROM social_claims WHERE player = ?", {player}).value_or("0"));
}

// "Reset" is the challenger's, once paid. "Add" comes from a receiver who did not beat the time, once for each
// challenge that the caller's player received from the challenger; since the add and the status are sent together
// and may arrive in either order, the add marks the challenge, and whichever of the two comes last credits it.
Reply UpdateClaimCount(const Context& context, const Request& request) {
  const std::string player = Id(request, "PlayerID");
  const std::string how = request.Text("SetCount", 8);
  Transaction transaction = context.database.Write();
  if (how == "Reset") {
    Identity::RequireOwner(transaction, request.caller.installation, player);
    transaction.Run("DELETE FROM social_claims WHERE player = ?", {player});
  } else if (how == "Add") {
    // A lost challenge first, then one still in play, so that the add goes to the challenge that it is about whether
    // it comes before or after its status; one that its receiver won or declined last. The statement that finds it
    // still unmarked marks it; one that an add at the same time took is passed over for the next.
    for (;;) {
      const auto challenge = transaction.Find(
          "SELECT id FROM social_challenges WHERE challenger = ? AND credited = 0 AND receiver IN "
          "(SELECT player FROM owners WHERE installation = ?) "
          "ORDER BY CASE WHEN status IN ('Defeat', 'Quit') THEN 0 WHEN status = 'Pending' THEN 1 ELSE 2 END, serial "
          "LIMIT 1",
          {player, request.caller.installation});
      if (!challenge) throw Refusal(Status::kForbidden, "");
      if (transaction
              .Query("UPDATE social_challenges SET credited = 2 WHERE id = ? AND credited = 0 RETURNING id",
                     {*challenge})
              .Next()) {
        CreditIfOwed(transaction, *challenge);
        break;
      }
    }
  } else {
    throw Refusal(Status::kBadRequest, "'SetCount' is Add or Reset");
  }
  transaction.Commit();
  return Text("Successful");
}

}  // namespace

void AddChallenges(Router& router, Context context) {
  const std::pair<const char*, Reply (*)(const Context&, const Request&)> routes[] = {
      {"addchallenge", AddChallenge},
      {"updatechallenge", UpdateChallenge},
      {"getchallenges", GetChallenges},
      {"getchallengestatus", GetChallengeStatus},
      {"getplayerchallengeclaimcount", GetClaimCount},
      {"updateplayerchallengeclaimcount", UpdateClaimCount},
  };
  for (const auto& [name, handler] : routes) {
    router.Add("POST", fmt::format("/sembrin/new/{}.php", name), Access::kInstallation,
               std::bind_front(handler, context));
  }
}

}  // namespace tolv::host
