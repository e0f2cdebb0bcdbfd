#pragma once

#include <vector>

#include "engine/core/describe.h"

namespace tolv::data {

// For each level number from 1 to 20, the indexes of the rewards of one kind that the level offers.
using RewardTable = std::vector<std::vector<int>>;

// Which completion rewards were offered ("NotNowHasClicked") and claimed. A kind's flags lie in one flat array, level
// after level.
struct NewRewardAddSaveData {
  std::vector<bool> TaskRewardClaimedOrNot = std::vector<bool>(35);
  std::vector<bool> TaskNotNowHasClicked = std::vector<bool>(35);
  std::vector<bool> PuzzleRewardClaimedOrNot = std::vector<bool>(11);
  std::vector<bool> PuzzleNotNowHasClicked = std::vector<bool>(11);
  std::vector<bool> HiddenRewardClaimedOrNot = std::vector<bool>(3);
  std::vector<bool> HiddenNotNowHasClicked = std::vector<bool>(3);
  std::vector<bool> SolvingRewardClaimedOrNot = std::vector<bool>(10);
  std::vector<bool> SolvingNotNowHasClicked = std::vector<bool>(10);
  std::vector<bool> MiniGameRewardClaimedOrNot = std::vector<bool>(10);
  std::vector<bool> MiniGameNotNowHasClicked = std::vector<bool>(10);
  std::vector<int> DailyRewardValues = std::vector<int>(7);

  // Constants, so not stored.
  static const RewardTable taskRewardList;
  static const RewardTable puzzleRewardList;
  static const RewardTable HiddenRewardList;
  static const RewardTable solvingRewardList;
  static const RewardTable MiniGameRewardlist;

  TOLV_RECORD(TaskRewardClaimedOrNot, TaskNotNowHasClicked, PuzzleRewardClaimedOrNot, PuzzleNotNowHasClicked,
              HiddenRewardClaimedOrNot, HiddenNotNowHasClicked, SolvingRewardClaimedOrNot, SolvingNotNowHasClicked,
              MiniGameRewardClaimedOrNot, MiniGameNotNowHasClicked, DailyRewardValues)
};

}  // namespace tolv::data
