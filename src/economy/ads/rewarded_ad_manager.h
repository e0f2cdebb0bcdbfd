#pragma once

#include "engine/engine.h"

namespace tolv::economy {

// What an ad pays. The numbers are stored in the game record.
enum class RewardID {
  kHint = 1,
  kSkip = 2,
  kVideo = 3,
  kKey = 4,
  kGold = 5,
  kSilver = 6,
  kDoubledKeys = 7,
  kPuzzleMoves = 10,
  kMiniGameMoves = 11,
  kPuzzleSkipStep = 12,
  kMiniGameSkipStep = 13,
  kSolvingSkipStep = 14,
  kHiddenGameSkipStep = 15,
  kEarnedCoins = 16,
  kDailyGift = 17,
  kSpin = 18,
  kDoubledTask = 19,
  kLevelEnd = 20,
  kDailyReward = 21,
  kTask = 22,
  kPuzzle = 23,
  kHiddenGame = 24,
  kSolving = 25,
  kDailyTask = 26,
  kMiniGame = 27,
};

// Shows an ad that the player has asked for, and pays its reward. There is one, kept across scenes.
class RewardedAdManager : public Component {
 public:
  static RewardedAdManager& Get() { return *InstanceOf<RewardedAdManager>(); }

  void Describe(Description& d) override;

  // While an ad loads, a further request takes the place of the first; while one shows, it is dropped.
  void ShowRewardedAds(RewardID id);
  // The consent form, whether or not it has been answered before.
  void ShowForm() { StartRoutine(AskConsent()); }

  Ref<Object> LoadingThrobber;

 private:
  Routine LoadAndShow();
  Routine AskConsent();
  void GiveReward();

  TaskHandle sequence_;
};

}  // namespace tolv::economy
