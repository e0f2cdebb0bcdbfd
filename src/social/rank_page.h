#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"

namespace tolv::social {

class TolvUserProfileManager;

// The rank page: players by the service's ranking in four scopes, over everybody or over friends, each scope loaded
// once a run and shown again from TolvUserProfileData until the player refreshes. It stands beside the social hub's
// TolvUserProfileManager, whose account it ranks, and which forwards the page's operations that scenes name.
class RankPage : public Component {
 public:
  void Describe(Description& d) override;

  void ShowUserRankPage();
  void HideUserRankPage();
  void OpenRankWorldTabPanel() { OpenRankTab(0); }
  void OpenRankCountryTabPanel() { OpenRankTab(1); }
  void OpenRankStateTabPanel() { OpenRankTab(2); }
  void OpenRankCityTabPanel() { OpenRankTab(3); }
  void OpenRankFriendsTabPanel();
  void ClickRankPageRefresh();
  // The own row's name, counts and face, as the hub's account has them.
  void ShowOwnRow(const std::string& name, int stars, int levels, const PictureName& avatar);

  Ref<Object> UserRankPage, UserRankLoadingAnimation, RankTabObjects;
  Ref<Toggle> OpenRankWorldTabButton, OpenRankCountryTabButton, OpenRankStateTabButton, OpenRankCityTabButton;
  Ref<Label> OpenRankCountryTabText, OpenRankStateTabText, OpenRankCityTabText;
  std::vector<Ref<Object>> RankFriendsOnOffButtons;
  Blueprint UserRankTemplate;
  Ref<Object> UserRankAllListContent;
  Ref<ScrollView> UserRankScrollView;
  Ref<Label> RankPagePlayerRankText, RankPagePlayerNameText, RankPagePlayerStarCountText,
      RankPagePlayerLevelCompletedText;
  Ref<Image> RankPagePlayerImage, RankPagePlayerCountryImage;

  // By scope (country, state, city) over all players, and all four over friends; -1 until loaded. The world's own
  // rank is the account's (TolvUserProfileManager::PlayerWorldRank).
  int PlayerCountryRank = -1, PlayerStateRank = -1, PlayerCityRank = -1;
  int PlayerFriendsWorldRank = -1, PlayerFriendsCountryRank = -1, PlayerFriendsStateRank = -1,
      PlayerFriendsCityRank = -1;
  int RankPageActiveIndex = -1, RankPageShowFriends = 0, RankPageLoadingCount = 0;
  bool IsRankPageRefreshing = false;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  TolvUserProfileManager& Hub() const;
  void OpenRankTab(int scope);
  void ShowRankList();
  void LoadRankScope();
  void CountRankLoadIn();
  void CountRankLoadOut();
  int& OwnRank(int scope, int friends);
  void AddRankRow(const std::vector<std::string>& fields, int scope);
  void SetRankCaptions();

  Ref<TolvUserProfileManager> hub_;
};

}  // namespace tolv::social
