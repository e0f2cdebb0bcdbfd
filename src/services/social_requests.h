#pragma once

#include <map>

#include "engine/engine.h"

namespace tolv::services {

// The requests to the social service that need no page: adding a friend from a link, and the friends cache. Both wait
// for the player to have a social id. There is one, kept across scenes.
class SocialRequests : public Component {
 public:
  // Each friend's record by id.
  using Friends = std::map<std::string, std::string>;
  static Friends ParseFriends(std::string_view reply);

  void AddFriendInDB(const std::string& otherPlayerId);
  // A failed request leaves the cache as it is.
  void GetFriendsListFromDB();

  Friends PlayerFriends;

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace tolv::services
