#pragma once

#include <map>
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
#include "menu/start_up_order.h"
#include "social/challenge_store.h"

namespace tolv::social {

class ChallengeRow;
class TolvUserProfileManager;

// The challenge hub of the main menu: the challenges that came in (page 0), the completed levels with the friends to
// challenge on the chosen one (page 1) and the history of challenges sent (page 4); around them the count on the
// challenge buttons, the versus page before a challenge level starts, the pop-up for a level this build lacks, and
// the page that pays for challenges won. What is sent and settled is in challenge_store.h.
class ChallengeFriendsMainMenu : public menu::StartUpPages {
 public:
  void Describe(Description& d) override;

  // The last step of the menu's start: the challenges that wait, and the pages of the pushes of challenges and chat.
  std::string PendingChallengesPath(const std::string& player) const override;
  void OpenChallenges() override;
  bool OpenForPush(std::string_view kind) override;

  void OnClickChallengeButton();
  void CheckChallengeAvailable();
  void OpenChallengesList() { OpenPage(0); }
  // The finished levels, with the friends to challenge on them.
  void OpenChallengeLevels();
  void OpenChallengeLevelList() { OpenPage(1); }
  void OpenChallengesHistoryList() { OpenPage(4); }
  void OpenChallengeFriendsList() { OpenPage(2); }
  void OpenChallengeAddFriendList() { OpenPage(3); }
  // Panel 2: every friend, a tap on one opens the profile.
  void FetchFriendsList();
  // Panel 3: asks the player whose id is typed for friendship, and says what came of it.
  void AddFriendById();
  void ClickRefresh();
  void ClickClose();

  // Page 0.
  void FetchChallengesList();
  void AcceptChallenge(ChallengeRow& row);
  void DeclineChallenge(ChallengeRow& row);
  void SkipWinChallenge(ChallengeRow& row);
  void SkipLoseChallenge(ChallengeRow& row);
  void ShowVersusPage();
  void HideVersusPage();
  void PlayLevel();
  void HideUpdateGamePopUp();
  void UpdateGame();

  // Page 1.
  void FetchLevelCompletedList();
  void OpenFriendsWorldTabPanel() { OpenFriendsTab(0); }
  void OpenFriendsCountryTabPanel() { OpenFriendsTab(1); }
  void OpenFriendsStateTabPanel() { OpenFriendsTab(2); }
  void OpenFriendsCityTabPanel() { OpenFriendsTab(3); }
  void SetLevelFriendsList();
  void FetchLevelFriendsList();
  void ShowFriendsListForLevelChallenge(ChallengeRow& level);
  // A friend's Challenge button was tapped while no level is chosen: says what to do first.
  void SayWhyNoChallenge();
  // A challenge is a race on a story level the player has finished (mini games do not count).
  static bool HasALevelToChallengeOn();
  // The received challenges that wait for an answer, as the badges last counted them.
  int WaitingChallenges() const { return waiting_; }
  bool IsChallenged(const std::string& UserID) const;
  void AddNewChallenge(ChallengeRow& friendRow);
  void SendChallengeToAllButton();
  void SearchLevelCompletedList();
  void RemoveSearchLevelCompletedList();
  void SearchLevelFriendsCompletedList();
  void RemoveSearchLevelFriendsCompletedList();

  // Page 4. The claim page is ChallengeVictoryClaim, beside the hub.
  void SetChallengesHistoryList();
  void FetchChallengesHistoryList();

  // Opens the profile of another player, if it is a friend.
  void OpenProfile(const std::string& playerId);

  Ref<TolvUserProfileManager> UserProfileManager;
  // Every count of challenges that came in, and the label of each.
  std::vector<Ref<Object>> CountObject;
  std::vector<Ref<Label>> CountText;
  Ref<Object> ChallengesPage, LoadingAnimation;
  // Pages 0 to 4, and their tabs.
  std::vector<Ref<Object>> ChallengesPanel;
  Ref<Toggle> OpenChallengesPanelButton, OpenChallengesLevelPanelButton, OpenChallengesHistoryPanelButton;
  Ref<Toggle> OpenChallengesFriendsPanelButton, OpenChallengesAddFriendButton;
  Blueprint ChallengesAllFriendsItemTemplate;
  Ref<Object> ChallengesAllFriendsListContent, ChallengesAllFriendsNoFriendsText;
  Ref<InputField> AddFriendIdField;
  Ref<Label> AddFriendResultText, AddFriendOwnIdText;
  Blueprint ChallengeListItemTemplate;
  Ref<Object> ChallengesListContent, NoChallengesText;
  Ref<Object> VersusPage, UpdateGamePopUp;
  Ref<Label> OurName, ChallengerName, TargetName, TargetTimer;
  Ref<Image> OurImage, ChallengerImage;
  Blueprint ChallengeLevelListItemTemplate, ChallengeLevelFriendsItemTemplate;
  Ref<Object> ChallengeLevelListContent, ChallengeFriendsListContent, ChallengesLevelFriendsNoLevelText,
      ChallengesLevelFriendsNoFriendsText;
  Ref<InputField> ChallengeLevelSearchInputField, ChallengeLevelFriendsSearchInputField;
  Ref<Object> ChallengeLevelSearchClearButton, ChallengeLevelFriendsSearchClearButton;
  Ref<ScrollView> ChallengeLevelScrollView, ChallengeLevelFriendsScrollView;
  Ref<Button> ChallengeFriendsSendAllButton;
  Ref<Toggle> OpenFriendsWorldTabButton, OpenFriendsCountryTabButton, OpenFriendsStateTabButton,
      OpenFriendsCityTabButton;
  Ref<Label> OpenFriendsCountryTabText, OpenFriendsStateTabText, OpenFriendsCityTabText;
  Blueprint ChallengeHistoryListItemTemplate;
  Ref<Object> ChallengesHistoryListContent, NoChallengeHistoryText;

  bool IsRefreshing = false;
  int levelNo = 0;
  // The friends challenged since the hub was made, with the levels.
  std::map<std::string, std::vector<int>> ChallengedFriendsID;
  int CurrentActivePageIndex = -1;
  int FriendsTabPageIndex = -1;
  ChallengeFriends challengeFriends;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  void OpenPage(int page);
  void ShowLoadingAnimation();
  void HideLoadingAnimation();
  ChallengeRow& MakeRow(const Blueprint& blueprint, const Ref<Object>& list);
  void CheckFriendImage(const std::string& friendID, ChallengeRow& row);
  void OpenFriendsTab(int tab);
  bool KeepsInTab(const std::vector<std::string>& fields) const;
  void MakeFriendRow(const std::vector<std::string>& fields);
  void CheckIsLevelAlreadyChallengedToFriend(ChallengeRow& row);
  void AddChallengedFriends(const std::string& userID);
  void SendToNextOfAll(size_t index);
  void SettleWithoutPlaying(ChallengeRow& row, const std::string& status);
  void ShowBadges(int count);
  int waiting_ = 0;
  std::vector<ChallengeRow*> Rows(const Ref<Object>& list) const;

  std::unique_ptr<ChallengeFriendsManager> challengeFriendsManager;
  Ref<ChallengeRow> SelectedChallengeLevelListItem;
  TaskHandle searchLevels_, searchFriends_;
  std::string listenedFor_;
};

}  // namespace tolv::social
