/*
 * Posts forms to the social service about friends and challenges, and sends push notices to the
 * other player. Post carries the friend and challenge requests; the callers that need the reply
 * text hand it a callback, and the others ignore it. A friend link passes from TakeLink through a
 * wait for the player's id to AddFriendInDB, which notifies the friend once the service confirms.
 * Leaving a challenge sends its requests at once but resets the run only at the next single-mode
 * scene load, with leavingChallenge_ bridging the two.
 */
#include "services/social_requests.h"

#include "data/data_manager.h"
#include "level/core/meta_game.h"
#include "platform/device/device.h"
#include "platform/online/documents.h"
#include "platform/online/social_service.h"
#include "platform/platform.h"
#include "services/link_token.h"
#include "social/profile_data.h"

namespace tolv::services {
namespace {

using platform::DatabaseLink;
using platform::Platform;
using platform::WebReply;

// Reads the store anew at each call, so a routine that waits on the player's id sees it change.
const data::UserData& User() { return data::DataManager::Get().userData; }

}  // namespace

TOLV_COMPONENT(SocialRequests);

void SocialRequests::OnCreate() {
  Platform::Get().GetDevice().onLinkActivated.Add(this, [this](const std::string& link) { TakeLink(link); });
  // The link that started the game came before anybody listened.
  if (const std::string& link = Platform::Get().GetDevice().LastLink(); !link.empty()) TakeLink(link);
  // The exchange clears the flag, so one departure resets the run once. A scene loaded in another
  // mode leaves the flag set, because the mode is tested first.
  World::Get().sceneLoaded.Add(this, [this](const std::string&, World::Mode mode) {
    if (mode == World::Mode::kSingle && std::exchange(leavingChallenge_, false)) {
      level::MetaGame& run = level::MetaGame::Get();
      run.IsInChallenge = false;
      run.IsRetry = false;
    }
  });
}

void SocialRequests::OnStart() {
  if (User().IsPlayerUserCreated) GetFriendsListFromDB();
}

// `what` is kept as a bare pointer until the reply comes, so it must outlive the request; the
// callers here pass string literals. On failure `answered` is not called.
void SocialRequests::Post(const std::string& endpoint, const platform::Form& form, const char* what,
                          std::function<void(const std::string&)> answered) {
  // An endpoint with a leading slash is used as it stands; otherwise "friends/add" would become
  // "/social/friends/add".
  const std::string address = endpoint.starts_with('/') ? endpoint : "/social/" + endpoint;
  Platform::Get()
      .GetSocial()
      .Post(address.c_str(), form)
      .Then(this, [what, answered](const platform::SocialReply& reply) {
        if (!reply.Ok()) return platform::SocialService::LogFailure(reply, what);
        if (answered) answered(reply.text);
      });
}

void SocialRequests::SendNotification(const std::string& receiverId, social::NotificationRequestType type,
                                      const std::string& targetName) {
  // The explicit string picks the public overload, which turns the name back into a type. A type
  // whose name did not convert back would send nothing.
  SendNotification(receiverId, std::string(social::NameOf(type)), targetName);
}

void SocialRequests::SendNotification(const std::string& receiverId, const std::string& kind,
                                      const std::string& detail) {
  // An unknown kind or an empty receiver ends here without a log entry. The detail follows the
  // name directly, so it must bring its own space: "Mia" with " (Stars)" reads "Mia (Stars)".
  const std::optional<social::NotificationRequestType> type = social::NotificationRequestTypeNamed(kind);
  if (receiverId.empty() || !type || !social::TolvPushManager::Exists()) return;
  social::TolvPushManager::Get().SendNotification(
      {.ReceiverPlayerID = receiverId, .SenderPlayerName = User().PlayerUserName + detail, .RequestType = *type});
}

// A new player has no social id yet; the friendship waits for it.
void SocialRequests::TakeLink(const std::string& link) {
  const std::optional<std::string> other = FriendOfLink(link);
  if (!other) return;
  // The id and code are captured as copies, since `link` is only a reference and the wait can
  // outlast this call.
  StartRoutine([this, other = *other, code = FriendLinkCodeOf(link)]() -> Routine {
    co_await WaitUntil([] { return !User().PlayerID.empty(); });
    AddFriendInDB(other, code);
  });
}

void SocialRequests::AddFriendInDB(const std::string& otherPlayerId, const std::string& code) {
  if (User().PlayerID.empty()) return;
  platform::Form form = {{"PlayerID", User().PlayerID}, {"FriendPlayerID", otherPlayerId}};
  if (!code.empty()) form.push_back({"FriendLinkCode", code});
  Post(DatabaseLink::URLAddFriendsInDBLink, form, "ADDING FRIEND IN DB",
       [this, otherPlayerId](const std::string& reply) {
         // Only this exact reply notifies the other player; any other successful answer ends
         // quietly.
         if (reply == "Added Friend") SendNotification(otherPlayerId, social::NotificationRequestType::FriendAdded);
       });
}

void SocialRequests::GetFriendsListFromDB() {
  if (User().PlayerID.empty()) return;
  Post(DatabaseLink::URLGetFriendsListFromDBLink, {{"PlayerID", User().PlayerID}}, "FETCHING FRIENDS LIST FROM DB",
       [this](const std::string& reply) {
         PlayerFriends = ParseFriends(reply);
         // The social pages show the same friends, from the cache that they share.
         social::RecordCache& shown = social::TolvUserProfileData::Get().PlayerFriends;
         // Cleared before the test for no friends, so that losing the last friend also empties the
         // pages' cache.
         shown.Clear();
         if (reply == "You Have No Friends") return;
         for (const std::string& record : Split(reply, "|---|---|")) {
           if (!record.empty()) shown.Put(Split(record, "|--|--|").front(), record);
         }
       });
}

// The timer is sent in whole units with the fraction dropped: 90.7 goes out as "90".
void SocialRequests::AddChallengeToDB(const std::string& playerID, const level::ChallengeFriends& challenge) {
  Post(DatabaseLink::URLAddChallengeLink,
       {{"ChallengeID", challenge.ChallengeID},
        {"PlayerID", playerID},
        {"ChallengerID", challenge.ChallengerID},
        {"LevelNo", std::to_string(challenge.LevelNo)},
        {"TargetName", challenge.TargetName},
        {"TargetTimer", std::to_string(static_cast<int>(challenge.TargetTimer))},
        {"TargetType", challenge.TargetType},
        {"ChallengeDescription", challenge.ChallengeDescription},
        {"ChallengeStatus", challenge.ChallengeStatus},
        {"TargetType", challenge.TargetType}},
       "ADDING CHALLENGE TO DB");
}

// Sends the status that `challenge` already holds, so the caller must set it first.
void SocialRequests::UpdateChallengeStatus(const std::string& playerID, const level::ChallengeFriends& challenge) {
  Post(DatabaseLink::URLUpdateChallengeLink,
       {{"ChallengeID", challenge.ChallengeID},
        {"PlayerID", playerID},
        {"ChallengerID", challenge.ChallengerID},
        {"LevelNo", std::to_string(challenge.LevelNo)},
        {"ChallengeStatus", challenge.ChallengeStatus}},
       "UPDATING CHALLENGE TO DB");
}

// Reads the retry flag at the time of the call, so it must run before the scene load that clears
// it.
void SocialRequests::UpdatePlayerChallengeClaimCount(const std::string& otherPlayerID) {
  if (level::MetaGame::Get().IsRetry) return;
  Post(DatabaseLink::URLUpdatePlayerChallengeClaimCountInDB, {{"PlayerID", otherPlayerID}, {"SetCount", "Add"}},
       "UPDATING PLAYER CHALLENGE CLAIM COUNT FROM DB");
}

void SocialRequests::OnChallengeLeftAsync() {
  level::MetaGame& run = level::MetaGame::Get();
  // The order of the tests matters: outside a challenge the flag stays unset, and a second call
  // before the scene changes finds it set and sends nothing twice.
  if (!run.IsInChallenge || std::exchange(leavingChallenge_, true)) return;
  level::ChallengeFriends& challenge = run.CurrentChallenge;
  challenge.ChallengeStatus = "Quit";
  UpdateChallengeStatus(User().PlayerID, challenge);
  UpdatePlayerChallengeClaimCount(challenge.ChallengerID);
  SendNotification(challenge.ChallengerID, social::NotificationRequestType::ChallengeFriendsQuit,
                   " (" + challenge.TargetName + ")");
  // The inbox document went when the level-end page judged an earlier run; this one is there until now.
  if (platform::SocialService::IsPlayerId(User().PlayerID) && !challenge.ChallengeID.empty()) {
    // Both ids become part of the document's path, hence the checks on them before the delete.
    Platform::Get()
        .GetDocuments()
        .Delete("TolvPlayerChallenges/" + User().PlayerID + "/Challenges", challenge.ChallengeID)
        .Then(this, [](const platform::Result<bool>& gone) {
          if (!gone.Ok()) Log::Warning("Jor : Failed To Remove Challenge For {} : {}", User().PlayerID, gone.error);
        });
  }
}

// Records are parted by "|---|---|" and fields by "|--|--|", the id first:
// "7|--|--|Mia|---|---|9|--|--|Leo" gives keys "7" and "9", each with its whole record as value.
// Empty pieces are skipped, and of two records with one id the first stays.
SocialRequests::Friends SocialRequests::ParseFriends(std::string_view reply) {
  Friends friends;
  if (reply == "You Have No Friends") return friends;
  for (const std::string& record : Split(reply, "|---|---|")) {
    if (!record.empty()) friends.emplace(Split(record, "|--|--|").front(), record);
  }
  return friends;
}

}  // namespace tolv::services
