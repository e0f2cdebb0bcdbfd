#pragma once

#include <vector>

#include "data/records/reward_records.h"

namespace tolv::data {

class DataManager;

// Where the flags of completion rewards lie: the rewards are addressed by a level's number (1 to 20) and the reward's
// index, the flags are one flat list. None of these saves.
class RewardFlags {
 public:
  explicit RewardFlags(DataManager& store) : store_(store) {}

  // The position of a reward's flag, or -1.
  static int ChecktheNotNowInttype(int number, int index, const RewardTable& table);
  static bool ChecktheNotNowClickedbooltype(int number, int index, const std::vector<bool>& flags,
                                            const RewardTable& table);
  static void AddCompletedRewardsCD(int number, int index, std::vector<bool>& flags, const RewardTable& table);
  static void AddCompletedRewardsByFlatIndexCD(int position, std::vector<bool>& flags);

  // The task rewards, whose flags are the store's.
  static int ChecktheTaskNotNow(int number, int index);
  bool ChecktheTaskCompleted(int number, int index) const;
  bool ChecktheTaskNotNowClicked(int number, int index) const;
  void AddCompletedTaskRewards(int number, int index);
  void AddCompletedTaskRewardsByFlatIndex(int position);
  void AddTaskNotNowClicked(int number, int index);

 private:
  DataManager& store_;
};

}  // namespace tolv::data
