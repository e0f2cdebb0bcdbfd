#pragma once

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"

namespace tolv::social {

class TolvUserProfileManager;

// One player in a social list: a friend, a player found, a rank or a friend request. A row shows the parts that its
// template has; a tap on it opens the player's profile.
class PlayerRow : public Component {
 public:
  void Describe(Description& d) override;

  // A friend or a found player. The page index is the scope (0 world to 3 city), which picks the location line.
  void InitFriendUserProfile(TolvUserProfileManager& manager, int imageIndex, const std::string& userName,
                             const std::string& playerId, const std::string& userId, int stars, int levels,
                             const std::string& country, const std::string& state, const std::string& city,
                             int pageIndex);
  // The same from a friend record: id, name, avatar, user id, stars, levels, country, state, city.
  void InitFromFriendRecord(TolvUserProfileManager& manager, const std::vector<std::string>& fields, int pageIndex);
  // The same with the rank: 1 to 3 show a cup in place of "#N".
  void InitRankProfile(TolvUserProfileManager& manager, const std::vector<std::string>& fields, int pageIndex);
  // "SENDER|---|---|DOCUMENT"; the rest of the sender comes from the service.
  void InitFriendRequestProfile(TolvUserProfileManager& manager, const std::string& requestInfo);

  void OpenOtherUserProfilePage();
  void SendFriendRequest();
  void AcceptFriendRequest();
  void DeclineFriendRequest();
  // A friend's ways from the row: a gift, the chat with them, a challenge.
  void GiveToFriend();
  void ChatWithFriend();
  void ChallengeFriend();
  // Shows the page's note that a challenge needs a finished story level.
  static void SayWhyNoChallenge(Object* page);
  void RemoveFriend();

  Ref<Image> ProfileImage, CupImage, CountryImage;
  Ref<Label> NameText, PlayerIDText, StarCountText, LevelCountText, RankText, CountryText;
  Ref<Object> CountryImageParent, SendFriendRequestButton, SentRequestImageObject;
  Ref<Button> AcceptFriendRequestButton, DeclineFriendRequestButton;

  int ProfileImageIndex = 0;
  std::string PlayerUserName, PlayerID, PlayerUserID, RequestID;
  int PlayerStarCount = 0, PlayerLevelCount = 0, PlayerRank = 0;
  std::string PlayerCountry, PlayerState, PlayerCity;

 private:
  void ShowLocation(int pageIndex);
  void SetCountryImage();
  void GetPlayerInfo();

  Ref<TolvUserProfileManager> manager_;
};

// The ids of a reply's records are upper-case letters and digits; numbers that are not whole give 0.
int WholeNumber(const std::string& text);

}  // namespace tolv::social
