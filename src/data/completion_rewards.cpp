/*
 * Picks the reward table and the offered and claimed flags that belong to one kind of reward in
 * the saved game, so that the same position and claim checks serve them all.
 */
#include "data/completion_rewards.h"

#include "data/data_manager.h"

namespace tolv::data {

CompletionRewards CompletionRewards::Of(Kind kind, GameData& game) {
  // Static, so that the table outlives the call that returns it.
  static const RewardTable kDays(7, {0});
  NewRewardAddSaveData& r = game.rewardedAdsData;
  switch (kind) {
    case Kind::kTask: return {r.taskRewardList, r.TaskNotNowHasClicked, r.TaskRewardClaimedOrNot};
    case Kind::kPuzzle: return {r.puzzleRewardList, r.PuzzleNotNowHasClicked, r.PuzzleRewardClaimedOrNot};
    case Kind::kHiddenGame: return {r.HiddenRewardList, r.HiddenNotNowHasClicked, r.HiddenRewardClaimedOrNot};
    case Kind::kSolving: return {r.solvingRewardList, r.SolvingNotNowHasClicked, r.SolvingRewardClaimedOrNot};
    case Kind::kMiniGame: return {r.MiniGameRewardlist, r.MiniGameNotNowHasClicked, r.MiniGameRewardClaimedOrNot};
    // Daily rewards keep their flags in GameData itself, not in rewardedAdsData.
    case Kind::kDaily: break;
  }
  return {kDays, game.NewDayilyRewardnotnowClickec, game.NewDayilyRewardGet};
}

int CompletionRewards::PositionOf(int number) const {
  // Numbers count from 1 and entries from 0.
  return EntryAt(table, number - 1).empty() ? -1 : RewardFlags::ChecktheNotNowInttype(number, 0, table);
}

bool CompletionRewards::CanClaim(int position) const {
  // HasEntry must come before the index into claimed, which may be shorter than the position asks
  // for.
  return EntryAt(offered, position) && HasEntry(claimed, position) && !claimed[position];
}

}  // namespace tolv::data
