#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "platform/online/social_service.h"

namespace tolv::social {

class PlayerRow;
class RankPage;

// The social hub of the main menu: the player's account on the social service, and the profile, rank, other-player,
// friends, find-players and friend-request pages. One lives in the menu's scene; what it loads outlives it in
// TolvUserProfileData. Each concern has a file of its own: account.cpp, profile_page.cpp, rank_page.cpp,
// other_profile_page.cpp, friends_page.cpp, find_players.cpp and friend_requests.cpp.
// Tells the social service the player's stars and levels, if they have changed since it was last told.
void SendOwnCounts();

class TolvUserProfileManager : public Component {
 public:
  void Describe(Description& d) override;

  // ---- account.cpp
  // Finds or makes the account, then runs `callback` at once.
  void CheckOnPlayerNotCreated(std::function<void()> callback);
  void CreateNewUser();
  void OnClickUserAuthenticate();
  void DeletePlayerAccount();
  void ClickMainMenuRefresh();
  void UpdateUI();
  void GetPlayerRank();
  // `requestType` is the name of the kind of push, such as "FriendRequest".
  void SendNotification(const std::string& ReceiverPlayerID, const std::string& requestType);
  void ShowLoadingAnimation();
  void HideLoadingAnimation();
  static bool CheckPlayerLocation(const std::string& location) { return !location.empty(); }
  // "Player 123456"
  static std::string GeneratedPlayerName();
  // The gate of the chapter hub: offline it says so; with no account yet it makes one first.
  void OpenWhenReady(std::function<void()> page);

  // ---- the own profile is ProfilePage (profile_page.h), beside this; the menu names these.
  void ShowUserProfilePage();
  void UpdatePlayerCountryText();
  void GetPlayerChallengeInfo();

  // ---- the rank page is RankPage (rank_page.h), beside this; its operations keep their names here too.
  void ShowUserRankPage();

  // ---- another player's profile is OtherProfilePage (other_profile_page.h), beside this; the rows name these.
  void ShowOtherUserProfilePage(int UserProfileImageIndex, const std::string& UserPlayerUserName,
                                const std::string& UserPlayerID, const std::string& UserPlayerUserID,
                                int UserPlayerStarCount, int UserPlayerLevelCount,
                                const std::string& UserPlayerCountry);
  void AskToRemove(const std::string& playerId, const std::string& name);
  bool IsInOtherUserProfilePage() const;
  // Why a typed id cannot be asked for friendship (not an id, this player's own, a friend's): a text key, or empty.
  std::string WhyNotAsk(const std::string& id) const;

  // ---- friends_page.cpp
  void ShowUserFriendsPage();
  void ShowUserFriendsRequestPage();
  void HideUserFriendsPage();
  void OpenFriendsTabPanel();
  void OpenFriendsWorldTabPanel() { OpenFriendsScope(0); }
  void OpenFriendsCountryTabPanel() { OpenFriendsScope(1); }
  void OpenFriendsStateTabPanel() { OpenFriendsScope(2); }
  void OpenFriendsCityTabPanel() { OpenFriendsScope(3); }
  void SetFriendsList();
  void GetFriendsList();
  void ClickFriendsPageRefresh();
  // The add-by-id pop-up is AddByIdPopUp (add_by_id.h) and the friends' search FriendsSearch (friends_search.h),
  // beside this; the note under the pop-up says what came of a request, also from another player's profile.
  void UserAddFriendShowResultText(const std::string& key);
  bool IsInAddFriendIDPopUp() const;

  // ---- the find-players tab is FindPlayersTab (find_players.h), beside this.

  // ---- friend_requests.cpp
  // Ends, without anything sent, offline or for a player already asked.
  engine::Operation<platform::Status> SendFriendRequest(const std::string& OtherPlayerID);
  void GetOurFriendRequest();
  void AddFriendRequestListener();

  // The identity, as the service knows it.
  std::string PlayerID;
  std::string PlayerUserID;
  std::string PlayerUserName;
  int PlayerUserImageIndex = 0;
  int PlayerStarCount = 0;
  int PlayerLevelCount = 0;
  int PlayerGoldCoinCount = 0;
  std::string PlayerCountry, PlayerState, PlayerCity;
  int PlayerCountryVisibility = 1;
  // The rank in the world; -1 until loaded. The other scopes' are the rank page's.
  int PlayerWorldRank = -1;
  std::vector<std::string> UserFriendIDs;
  std::vector<std::string> OurRequestIDs;
  int FriendsPageActiveIndex = -1, FriendsTabPageIndex = -1;
  bool IsFetchingPlayerInfo = false;
  bool IsFriendsPageRefreshing = false;
  bool IsInFriendsPage = false;

  // The new player's page is NewPlayerPage (new_player_page.h), beside this.
  // The player card of the menu is PlayerCard (player_card.h), beside this.
  // The friends page: 0 friends, 1 find players, 2 friend requests.
  Ref<Object> UserFriendsPage, FriendsPageLoadingAnimation;
  std::vector<Ref<Object>> FriendsTabObjects;
  Ref<Toggle> OpenFriendsTabButton, OpenFindFriendsTabButton, OpenRequestFriendsTabButton;
  Ref<Toggle> OpenFriendsWorldTabButton, OpenFriendsCountryTabButton, OpenFriendsStateTabButton,
      OpenFriendsCityTabButton;
  Ref<Label> OpenFriendsCountryTabText, OpenFriendsStateTabText, OpenFriendsCityTabText;
  Blueprint UserFriendsProfileTemplate;
  Ref<Object> UserFriendsListContent, UserFriendsNoFriendsText;
  Ref<ScrollView> UserFriendsScrollView;
  Ref<Label> UserFriendsCountText, PlayerIDText, PlayerNameText;
  // The requests tab is FriendRequestsTab (friend_requests_tab.h), beside this.
  Ref<Object> UserFriendRequestSentResultAlphaObject;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  friend class PlayerRow;
  friend class RankPage;
  friend class FindPlayersTab;
  friend class OtherProfilePage;
  friend class ProfilePage;
  friend class FriendRequestsTab;

  // account.cpp
  void CheckPlayerExists();
  void CheckDevice(std::function<void(std::optional<std::string>)> answered);
  void RegisterDevice();
  void LoadPlayer();
  void CheckAdmin();
  void AdoptSignedInIdentity();
  void CreateOnService();
  void CheckCountsChanged();
  void SendPlayerUpdate();
  void UpdatePlayerGoldCoinCount();
  void UpdatePlayerLocation();
  void SendAdBlock();
  void SendLocation();
  void KeepIdentityAndCreate();
  // Shows the tab at `selected` as the chosen one of the row, and none for -1.
  static void SelectTab(std::initializer_list<Ref<Toggle>> tabs, int selected);
  // A page whose list could not be loaded because the host is out of reach says so.
  static void TellIfUnreachable(const platform::Status& failure);
  void ShowWorldRank();
  void Post(const char* link, const platform::Form& form, const char* what,
            std::function<void(const std::string&)> answered = {});
  std::string LevelText(int levels) const;
  // profile_page.cpp
  void ShowChallengeInfo(const platform::SocialReply& reply, const Ref<Label>& won, const Ref<Label>& lost,
                         const Ref<Label>& rate);
  // friends_page.cpp
  void OpenFriendsScope(int scope);
  void SetFriendsTab();
  void SetFriendsCaptions(const Ref<Label>& country, const Ref<Label>& state, const Ref<Label>& city);
  bool KeepsInScope(const std::vector<std::string>& fields, int scope) const;
  PlayerRow& MakeRow(const Blueprint& blueprint, const Ref<Object>& list);
  void ShowFriendCount(size_t count);
  // friend_requests.cpp
  void AddFriendRequestToDB(const std::string& FriendRequestID, const std::string& FriendID);
  void FriendRequestSentShowResultText();
  std::string RequestsPath() const;

  TaskHandle ShowFriendRequestSentResult;
  int listener_ = 0;
};

}  // namespace tolv::social
