#pragma once

#include <map>

#include "engine/engine.h"
#include "level/core/challenge.h"
#include "platform/web/web_client.h"
#include "social/push_manager.h"

namespace tolv::services {

// The requests to the social service that need no page and outlive scenes. A failure is logged, and not tried again.
// There is one, kept across scenes.
class SocialRequests : public Component {
 public:
  // Each friend's record by id.
  using Friends = std::map<std::string, std::string>;
  static Friends ParseFriends(std::string_view reply);
  static SocialRequests& Get() { return *InstanceOf<SocialRequests>(); }

  // Makes friends with the player whom an add-friend link names, once the player has a social id.
  void TakeLink(const std::string& link);
  // `code` is that of the other's friend link, if the friendship comes from one; else the other must have asked.
  void AddFriendInDB(const std::string& otherPlayerId, const std::string& code = "");
  // A failed request leaves the cache as it is.
  void GetFriendsListFromDB();

  void AddChallengeToDB(const std::string& playerID, const level::ChallengeFriends& challenge);
  void UpdateChallengeStatus(const std::string& playerID, const level::ChallengeFriends& challenge);
  void UpdatePlayerChallengeClaimCount(const std::string& otherPlayerID);
  // A push notice to another player: `kind` names what happened, such as "AcceptChallengeFriends"; the notice names
  // the player, with `detail` after the name.
  void SendNotification(const std::string& receiverId, const std::string& kind, const std::string& detail = "");
  // Gives up the running challenge, if there is one. It counts as running until its level has gone, so that the level
  // writes no save on its way out.
  void OnChallengeLeftAsync();

  Friends PlayerFriends;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  // `what` is the activity that the log names; `answered` gets the reply of a request that succeeded.
  void Post(const std::string& endpoint, const platform::Form& form, const char* what,
            std::function<void(const std::string&)> answered = {});
  void SendNotification(const std::string& receiverId, social::NotificationRequestType type,
                        const std::string& targetName = "");

  bool leavingChallenge_ = false;
};

}  // namespace tolv::services
