#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
#include "social/challenge_store.h"

namespace tolv::social {

class ChallengeRow;

// The friend challenge on the level-end page. After a level played as a challenge it judges the time, tells the
// challenger, and pays the winner once; after any other level the player may challenge friends to beat the time just
// played.
class ChallengeFriendsCongratulationsPage : public Component {
 public:
  void Describe(Description& d) override;

  void CompareChallenge();
  void ClaimVictoryReward();
  void RetryChallenge();
  void OpenMainMenu();
  void OpenChallengesMainMenu();

  // The list of friends to challenge; offline it says so.
  void OpenChallengeFriendsList();
  void HideChallengeFriendsList();
  void ClickRefreshChallengeFriends();
  void OpenFriendsWorldTabPanel() { OpenTab(0); }
  void OpenFriendsCountryTabPanel() { OpenTab(1); }
  void OpenFriendsStateTabPanel() { OpenTab(2); }
  void OpenFriendsCityTabPanel() { OpenTab(3); }
  void SearchOurFriendsList();
  void RemoveSearchFriendsList();
  bool IsChallenged(const std::string& UserID) const;
  void AddChallengedFriendsAsync(ChallengeRow& row);

  Ref<Object> OpenChallengeButton;
  Ref<Object> ChallengeFriendsListPanel, NoFriendsText, LoadingAnimation;
  Blueprint ChallengeFriendsItemTemplate;
  Ref<Object> ChallengeFriendsListContent;
  Ref<InputField> SearchOurFriendsSearchInputField;
  Ref<Object> SearchOurFriendsSearchClearButton;
  Ref<ScrollView> UserFriendsScrollView;
  Ref<Toggle> OpenFriendsWorldTabButton, OpenFriendsCountryTabButton, OpenFriendsStateTabButton,
      OpenFriendsCityTabButton;
  Ref<Label> OpenFriendsCountryTabText, OpenFriendsStateTabText, OpenFriendsCityTabText;
  // The result.
  Ref<Object> ChallengeFriendsCongratsPanel, RetryChallengeButton, VictoryPopUp, DefeatPopUp;
  Ref<Label> ChallengerNameText, OurNameText, LevelNumberText, ChallengeTargetText, OurTimerText, ChallengeResultText;
  Ref<Image> ChallengeResultImage, OurImage, ChallengerImage;
  Ref<Object> VictoryEffect, DefeatEffect;
  Ref<Button> ClaimVictoryRewardButton;
  // One of them is shown on the victory pop-up, at random.
  std::vector<Ref<Object>> VictoryTexts;

  int FriendsTabPageIndex = -1;
  bool IsRefreshing = false;
  std::vector<std::string> ChallengedFriendsID;
  ChallengeFriends currentChallenge;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void ShowChallengerImage(int avatar);
  void OpenTab(int tab);
  void FillList();
  void AddRow(const std::vector<std::string>& fields);
  void Leave(bool toChallenges);

  std::unique_ptr<ChallengeFriendsManager> challengeFriendsManager;
  bool rewardDue_ = false;
  TaskHandle search_;
};

}  // namespace tolv::social
