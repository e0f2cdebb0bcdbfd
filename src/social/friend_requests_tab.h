#pragma once

#include <string>

#include "engine/engine.h"

namespace tolv::social {

class TolvUserProfileManager;

// The friend-requests tab of the friends page: the requests that came, each answered by a tap; an accepted one goes
// only once the friendship is recorded. It stands beside the social hub's TolvUserProfileManager, which forwards the
// tab's operation that scenes name; the rows call it for their answers.
class FriendRequestsTab : public Component {
 public:
  void Describe(Description& d) override;

  void OpenRequestFriendsTabPanel();
  void GetFriendRequestList();
  void AcceptFriendRequest(const std::string& OtherPlayerID, const std::string& RequestID);
  void DeclineFriendRequest(const std::string& OtherPlayerID, const std::string& RequestID);

  Blueprint FriendRequestProfileTemplate;
  Ref<Object> FriendRequestListContent, FriendRequestNoRequestText;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  TolvUserProfileManager& Hub() const;
  void AnswerFriendRequest(const std::string& OtherPlayerID, const std::string& RequestID, bool accepted);
  void UpdateFriendRequestInDB(const std::string& FriendRequestID, const std::string& FriendID,
                               const std::string& RequestStatus);

  Ref<TolvUserProfileManager> hub_;
  bool IsFriendsPageRequestRefreshing = false;
};

}  // namespace tolv::social
