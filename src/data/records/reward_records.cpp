/*
 * Builds the constant reward tables from a plain count for each level, so that the index lists
 * need not be written out.
 */
#include "data/records/reward_records.h"

#include <numeric>

namespace tolv::data {
namespace {

// {1, 0, 3} becomes {{0}, {}, {0, 1, 2}}.
RewardTable WithCounts(std::initializer_list<int> rewardsPerLevel) {
  RewardTable table;
  for (const int count : rewardsPerLevel) {
    std::vector<int>& indexes = table.emplace_back(count);
    std::iota(indexes.begin(), indexes.end(), 0);
  }
  return table;
}

}  // namespace

// These counts add up to 35, the length of the task flag arrays; the two must change together.
const RewardTable NewRewardAddSaveData::taskRewardList =
    WithCounts({1, 1, 1, 3, 1, 1, 2, 2, 1, 3, 1, 2, 1, 2, 2, 1, 4, 2, 2, 2});
const RewardTable NewRewardAddSaveData::puzzleRewardList =
    WithCounts({0, 0, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 1, 0, 0, 0});
const RewardTable NewRewardAddSaveData::HiddenRewardList =
    WithCounts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 1, 0});
const RewardTable NewRewardAddSaveData::solvingRewardList =
    WithCounts({0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0});
// Copied during start-up, so it must stay below solvingRewardList.
const RewardTable NewRewardAddSaveData::MiniGameRewardlist = solvingRewardList;

}  // namespace tolv::data
