// The data store's addressing of completion-reward flags by level number (1 to 20) and reward index.

#include "data/data_manager.h"

namespace tolv::data {

int DataManager::ChecktheNotNowInttype(int number, int index, const RewardTable& table) {
  if (!HasEntry(table, number - 1)) return -1;
  int position = index;
  for (int earlier = 0; earlier < number - 1; ++earlier) position += static_cast<int>(table[earlier].size());
  return position;
}

bool DataManager::ChecktheNotNowClickedbooltype(int number, int index, const std::vector<bool>& flags,
                                                const RewardTable& table) {
  return EntryAt(flags, ChecktheNotNowInttype(number, index, table));
}

void DataManager::AddCompletedRewardsCD(int number, int index, std::vector<bool>& flags, const RewardTable& table) {
  AddCompletedRewardsByFlatIndexCD(ChecktheNotNowInttype(number, index, table), flags);
}

void DataManager::AddNotNowClickedCD(int number, int index, std::vector<bool>& flags, const RewardTable& table) {
  AddCompletedRewardsCD(number, index, flags, table);
}

void DataManager::AddCompletedRewardsByFlatIndexCD(int position, std::vector<bool>& flags) {
  SetEntry(flags, position, true);
}

int DataManager::ChecktheTaskNotNow(int number, int index) {
  return ChecktheNotNowInttype(number, index, NewRewardAddSaveData::taskRewardList);
}

bool DataManager::ChecktheTaskCompleted(int number, int index) const {
  return EntryAt(gameData.rewardedAdsData.TaskRewardClaimedOrNot, ChecktheTaskNotNow(number, index));
}

bool DataManager::ChecktheTaskNotNowClicked(int number, int index) const {
  return EntryAt(gameData.rewardedAdsData.TaskNotNowHasClicked, ChecktheTaskNotNow(number, index));
}

void DataManager::AddCompletedTaskRewards(int number, int index) {
  AddCompletedTaskRewardsByFlatIndex(ChecktheTaskNotNow(number, index));
}

void DataManager::AddCompletedTaskRewardsByFlatIndex(int position) {
  SetEntry(gameData.rewardedAdsData.TaskRewardClaimedOrNot, position, true);
}

void DataManager::AddTaskNotNowClicked(int number, int index) {
  SetEntry(gameData.rewardedAdsData.TaskNotNowHasClicked, ChecktheTaskNotNow(number, index), true);
}

}  // namespace tolv::data
