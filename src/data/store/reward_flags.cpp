// The data store's addressing of completion-reward flags by level number (1 to 20) and reward index.

#include "data/store/reward_flags.h"

#include "data/data_manager.h"

namespace tolv::data {

// Turns a level number and a reward index into one position in a flat list, by adding the sizes of
// the earlier levels' rows to the index, and reads or sets the flag at that position. The general
// methods take the table and the flags from their caller. The task methods use
// NewRewardAddSaveData::taskRewardList and two flag lists in the store's game data.
int RewardFlags::ChecktheNotNowInttype(int number, int index, const RewardTable& table) {
  // Numbers start at 1 but rows at 0, so number 1 is checked as row 0.
  if (!HasEntry(table, number - 1)) return -1;
  int position = index;
  // With rows of 3, 2 and 4 rewards, number 3 and index 1 give 1 + 3 + 2 = 6. Adding a reward to
  // an earlier row shifts the later positions, so flags already stored would then belong to other
  // rewards.
  for (int earlier = 0; earlier < number - 1; ++earlier) position += static_cast<int>(table[earlier].size());
  return position;
}

bool RewardFlags::ChecktheNotNowClickedbooltype(int number, int index, const std::vector<bool>& flags,
                                                const RewardTable& table) {
  return EntryAt(flags, ChecktheNotNowInttype(number, index, table));
}

void RewardFlags::AddCompletedRewardsCD(int number, int index, std::vector<bool>& flags, const RewardTable& table) {
  AddCompletedRewardsByFlatIndexCD(ChecktheNotNowInttype(number, index, table), flags);
}

void RewardFlags::AddCompletedRewardsByFlatIndexCD(int position, std::vector<bool>& flags) {
  SetEntry(flags, position, true);
}

int RewardFlags::ChecktheTaskNotNow(int number, int index) {
  return ChecktheNotNowInttype(number, index, NewRewardAddSaveData::taskRewardList);
}

bool RewardFlags::ChecktheTaskCompleted(int number, int index) const {
  return EntryAt(store_.gameData.rewardedAdsData.TaskRewardClaimedOrNot, ChecktheTaskNotNow(number, index));
}

// Claimed and "not now" flags share the same positions but lie in separate lists, so setting one
// leaves the other as it was.
bool RewardFlags::ChecktheTaskNotNowClicked(int number, int index) const {
  return EntryAt(store_.gameData.rewardedAdsData.TaskNotNowHasClicked, ChecktheTaskNotNow(number, index));
}

void RewardFlags::AddCompletedTaskRewards(int number, int index) {
  AddCompletedTaskRewardsByFlatIndex(ChecktheTaskNotNow(number, index));
}

void RewardFlags::AddCompletedTaskRewardsByFlatIndex(int position) {
  SetEntry(store_.gameData.rewardedAdsData.TaskRewardClaimedOrNot, position, true);
}

void RewardFlags::AddTaskNotNowClicked(int number, int index) {
  SetEntry(store_.gameData.rewardedAdsData.TaskNotNowHasClicked, ChecktheTaskNotNow(number, index), true);
}

}  // namespace tolv::data
