#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"

namespace tolv::social {

class TolvUserProfileManager;

// Another player's profile: what the list that opened it knew, then the rank, the friend count and the challenge
// record, one button to ask, to show that the player is asked, or to stop being friends, and the ways to a friend.
// It stands beside the social hub's TolvUserProfileManager, which forwards the operations that scenes and rows name.
class OtherProfilePage : public Component {
 public:
  void Describe(Description& d) override;

  void ShowOtherUserProfilePage(int UserProfileImageIndex, const std::string& UserPlayerUserName,
                                const std::string& UserPlayerID, const std::string& UserPlayerUserID,
                                int UserPlayerStarCount, int UserPlayerLevelCount,
                                const std::string& UserPlayerCountry);
  void HideOtherUserProfilePage();
  void OtherUserProfilePageAddFriend();
  void OtherUserProfilePageRemoveFriend();
  // Asks first: the friend is named, and nothing goes until the player says so.
  void AskToRemoveFriend();
  void AskToRemove(const std::string& playerId, const std::string& name);
  // The ways to the friend whose profile is open: a gift, the chat, a challenge.
  void OtherUserGive();
  void OtherUserChat();
  void OtherUserChallenge();
  bool IsOpen() const { return IsInOtherUserProfilePage; }

  Ref<Object> OtherUserProfilePage;
  Ref<Label> OtherUserProfileUserNameText, OtherUserProfileUserIDText, OtherUserProfileUserRankText,
      OtherUserProfileUserStarCountText, OtherUserProfileUserLevelCompletedText, OtherUserProfileUserCountryText,
      OtherUserProfileChallengeWinText, OtherUserProfileChallengeLostText, OtherUserProfileChallengeWinRateText,
      OtherUserProfileFriendsCountText;
  Ref<Image> OtherUserProfileUserImage, OtherUserCountryImage;
  Ref<Object> OtherUserAddFriendButton, OtherUserRequestedButton, OtherUserRemoveFriendButton;

 protected:
  void OnLoad(Problems& problems) override;
  void OnStart() override;

 private:
  TolvUserProfileManager& Hub() const;
  void ShowOtherFriendship(bool friends, bool asked);
  // After a removal's push: whether the open profile's player is still a friend, as the service says.
  void CheckStillFriends();
  void ShowOtherFriendsCount(const std::string& player);

  Ref<TolvUserProfileManager> hub_;
  std::string OtherUserProfilePlayerID;
  std::string OtherUserProfileName;
  bool IsInOtherUserProfilePage = false;
  int otherLoads_ = 0;      // rises with each opening of another player's profile, so that late replies are dropped
  std::string removingId_;  // the friend whom the removal question is about
};

}  // namespace tolv::social
