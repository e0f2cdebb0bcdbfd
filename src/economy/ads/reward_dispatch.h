#pragma once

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

// The kind of ad that is shown for a reward.
enum class Placement { kRewarded, kKeys, kInterstitial };

Placement PlacementOf(RewardID id);
// Sends the analytics event of the button that asks for it.
void ReportRequest(RewardID id);
// Through the data store, or by raising the event that the asking page listens to. An unknown id pays nothing.
void PayReward(RewardID id);

}  // namespace tolv::economy
