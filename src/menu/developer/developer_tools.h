#pragma once

// Tools for whoever works on the game, offered only by a development build (-DTOLV_DEVELOPER=ON): a panel over the
// main menu that resets balances, fills boards with made-up times, shows test ads and notices, marks levels solved, and
// steps the staged offer of the maker's newest game.

#include <deque>
#include <string>
#include <vector>

#include "data/date_time.h"
#include "data/records/game_data.h"
#include "engine/core/random.h"
#include "engine/engine.h"

namespace tolv::menu {

// How a step of the staged offer asks for the new-release poster.
enum class PosterShowing { kNone, kDelayed, kAtOnce };

// The staged offer's steps. Each changes `game` as the offer moves on; the caller saves it and shows the poster.
PosterShowing PromotionCheck(data::GameData& game);
PosterShowing NewPromotionAddon(data::GameData& game, data::DateTime now);
PosterShowing NewPromotionAddonIOS(data::GameData& game, int totalLevelsCompleted);

// The cloud boards of a range of global levels, in order, for those levels that report to the cloud.
std::vector<std::string> CloudBoardsOfLevels(int first, int last);
// A believable made-up time: 15 to 20 minutes, in whole seconds, as milliseconds.
int MadeUpTime(engine::Random& random);

class DeveloperTools : public Component {
 public:
  void Describe(Description& d) override;

  void ZeroGold();
  void ZeroKey();
  void Test();
  void Delete(int i);
  void Hack();
  void CloudHack_Tolv9() { QueueCloudBoards(181, 199); }
  void CloudHack_Tolv10() { QueueCloudBoards(219, 225); }
  void CloudHack_Tolv11() { QueueCloudBoards(226, 250); }
  void CloudHack_Tolv12() { QueueCloudBoards(251, 260); }
  void SaveScore() { StartRoutine(AddCloudScore(20000)); }
  void SaveScore2() { StartRoutine(AddCloudScore(100000)); }
  void GetTime();
  void TestAds() { StartRoutine(ShowTestAd(false)); }
  void TestAdsRewared() { StartRoutine(ShowTestAd(true)); }
  void LevelCompleted();
  void GetCode();
  // The ids of the friends that the social pages have loaded.
  std::vector<std::string> SetFriends();
  void ListFriends() { SetFriends(); }
  void PromotionCheckButton() { ShowPoster(menu::PromotionCheck(Game())); }
  void NewPromotionAddonButton();
  void NewPromotionAddonIOSButton();
  void OpenBoxLevelEditor() { World::Get().LoadScene("BoxLevelEditor"); }

  std::string leaderboardId = "Tolv1_Level_1";
  Ref<Object> NewReleasePanel;
  // Hidden when the poster comes up, which it would cover.
  Ref<Object> panel;

 private:
  static data::GameData& Game();
  void QueueCloudBoards(int first, int last);
  Routine ProcessQueue();
  Routine ReportMadeUpTimes(std::vector<std::string> boards);
  Routine AddCloudScore(int score);
  Routine ShowTestAd(bool rewarded);
  void ShowPoster(PosterShowing showing);

  std::deque<std::string> leaderboardQueue_;
  TaskHandle queueRun_;
  engine::Random random_{0x6861636b};
};

}  // namespace tolv::menu
