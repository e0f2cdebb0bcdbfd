/*
 * Works out level rewards and unlock prices from a small table with one row per chapter length.
 * Overloads that take a length look up its row and give 0 if there is none. Those that take a
 * category use the row for 25 levels, whatever the chapter's real length, and give 0 for
 * categories outside their range. The flat overload ignores the table.
 */
#include "data/utility/schedules.h"

#include <algorithm>
#include <array>

#include "data/data_manager.h"
#include "engine/core/random.h"

namespace tolv::data::UtilityClass {
namespace {

using enum EnumLevelCategory;

// Rewards and prices both rise in steps through a chapter, at a pace that depends on its length.
struct Schedule {
  int levelCount;
  int positionsPerReward;
  int highestReward;
  // Ascending; each row ends with its chapter's length, so a number within the chapter finds a
  // price before the zeros that fill the rest.
  std::array<int, 14> lastNumberAtPrice;  // For the prices 2, 3, 4...
};

constexpr Schedule kSchedules[] = {
    {10, 2, 40, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {20, 3, 50, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20}},
    {25, 3, 55, {2, 4, 6, 8, 10, 12, 14, 16, 18, 25}},
    {35, 4, 60, {3, 6, 9, 12, 15, 18, 21, 24, 27, 35}},
    {50, 4, 75, {3, 6, 9, 12, 15, 18, 21, 24, 28, 36, 40, 44, 50}},
};
constexpr int kFirstReward = 20;
constexpr int kRewardStep = 5;
constexpr int kFirstPrice = 2;
// Chapters that are asked for by name all go at the pace of this length.
constexpr int kUsualLevelCount = 25;

const Schedule* FindSchedule(int levelCount) {
  const auto* found = std::ranges::find(kSchedules, levelCount, &Schedule::levelCount);
  return found == std::end(kSchedules) ? nullptr : found;
}

// A chapter's last level pays nothing.
int Reward(const Schedule& schedule, int position, int levelCount) {
  // Positions count from 0, so the last level of 25 is position 24.
  if (position < 0 || position >= levelCount - 1) return 0;
  // The integer division comes first and makes the steps: with 25 levels, position 7 gives 20 + 2
  // * 5 = 30. With 50 levels, position 48 would give 80 and is held at 75.
  return std::min(kFirstReward + position / schedule.positionsPerReward * kRewardStep, schedule.highestReward);
}

}  // namespace

int GetLevelUnlockKeyCountValue(int number, int) {
  constexpr int kCheapLevels = 5;
  constexpr int kSeasonedAfter = 10;
  const DataManager* store = DataManager::Instance();
  // The first five levels cost one key until the player has completed ten levels in total; without
  // a store the player counts as new.
  return number > kCheapLevels || (store && store->levels.GetTotalLevelsCompleted() >= kSeasonedAfter) ? 2 : 1;
}

float GetHintRewardValue(int, int) { return 0.1f; }

int GetRandomSilverCoinRewardValue() { return engine::Random::Get().Range(25, 50); }

int GetCommonSilverKeyRewardValue() { return 0; }

// With 5 levels per key, levels 1 to 5 give 1 and level 6 gives 2. The zero test prevents a
// division by zero.
int CalculateKey(int level, int levelsPerKey) { return levelsPerKey == 0 ? 1 : (level - 1) / levelsPerKey + 1; }

int GetSilverKeyRewardValue(int position, int levelCount) {
  const Schedule* schedule = FindSchedule(levelCount);
  return schedule ? Reward(*schedule, position, levelCount) : 0;
}

int GetSilverKeyRewardValue(int position, EnumLevelCategory category) {
  if (category < Tolv1 || category > Tolv3) return 0;
  return Reward(*FindSchedule(kUsualLevelCount), position, FindChapter(category)->levelCount);
}

int GetSilverKeyRewardValue(int position, EnumLevelCategory category, int) {
  // Indexed by the category's value, so the range check below must match the number of entries.
  constexpr int kLastPaidPosition[] = {23, 24, 22, 33, 23};
  if (category < Tolv1 || category > Tolv5) return 0;
  return position >= 0 && position <= kLastPaidPosition[static_cast<int>(category)] ? kFirstReward : 0;
}

int GetLevelUnlockKeyValue(int number, int levelCount) {
  const Schedule* schedule = FindSchedule(levelCount);
  if (!schedule || number <= 1 || number > levelCount) return 0;
  const auto& limits = schedule->lastNumberAtPrice;
  const auto step = std::ranges::find_if(limits, [number](int last) { return number <= last; });
  // The index of the first limit not below the number sets the price: number 7 of 25 stops at
  // limit 8, index 3, and costs 5.
  return kFirstPrice + static_cast<int>(step - limits.begin());
}

int GetLevelUnlockKeyValue(int level, EnumLevelCategory category) {
  constexpr int kLastPricedInTolv8 = 20;
  const Chapter* chapter = FindChapter(category);
  if (!chapter || category > Tolv10 || !chapter->Contains(level)) return 0;
  const int number = chapter->NumberOf(level);
  if (category == Tolv8 && number > kLastPricedInTolv8) return 0;
  // Numbers past 25 are held at 25, so they all cost that row's last price, 11.
  return GetLevelUnlockKeyValue(std::min(number, kUsualLevelCount), kUsualLevelCount);
}

}  // namespace tolv::data::UtilityClass
