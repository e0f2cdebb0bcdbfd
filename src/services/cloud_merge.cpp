/*
 * Copies progress between the device's records and their cloud copies, field by field, with a rule
 * for each kind of field. Counts go through one shared list of member pointers, so a count added
 * there takes part in each direction. Lists from the source replace the target's only where an
 * empty one cannot wipe out progress, except when chapters go up to the cloud, which takes them as
 * they are.
 */
#include "services/cloud_merge.h"

#include <algorithm>

#include "data/utility/cloud_merge.h"

namespace tolv::services {
namespace {

using data::GameData;
using data::UtilityClass::GainLevelComplete;

constexpr int GameData::*kCounts[] = {&GameData::GoldCoinCount, &GameData::HintCount, &GameData::SkipCount,
                                      &GameData::VideoCount, &GameData::KeyCount};

template <class List>
void TakeUnlessEmpty(const List& from, List& to) {
  if (!from.empty()) to = from;
}

void TakeRecords(const GameData& from, GameData& to) {
  to.TotalStarCount = from.TotalStarCount;
  to.SpinCount = from.SpinCount;
  TakeUnlessEmpty(from.bestTimeCompletions, to.bestTimeCompletions);
  TakeUnlessEmpty(from.AllCompletedLevels, to.AllCompletedLevels);
  if (!from.miniLevelData.screwGameCount.empty()) to.miniLevelData = from.miniLevelData;
  // Only ever switches the flag on, so a bonus claimed on one side stays claimed on both.
  to.StartingWelcomeBonusClaimed |= from.StartingWelcomeBonusClaimed;
}

}  // namespace

void MergeIntoDevice(const GameData& cloud, GameData& device) {
  for (const auto count : kCounts) device.*count = std::max(device.*count, cloud.*count);
  TakeRecords(cloud, device);
  GainLevelComplete(cloud.levelCompleted, device.levelCompleted);
  device.savepromocode = cloud.savepromocode;
}

void MergeIntoCloud(GameData& device, GameData& cloud) {
  // Copies even a smaller count: if the device went from 300 coins to 250, taking the larger would
  // bring the spent 50 back.
  for (const auto count : kCounts) cloud.*count = device.*count;
  TakeRecords(device, cloud);
  cloud.levelCompleted = GainLevelComplete(cloud.levelCompleted, device.levelCompleted);
  cloud.savepromocode = device.savepromocode;
}

void Restore(const GameData& cloud, GameData& device) {
  // Lowers counts too, unlike the first merge, and the completed levels below are replaced, not
  // joined.
  for (const auto count : kCounts) device.*count = cloud.*count;
  TakeRecords(cloud, device);
  device.levelCompleted = cloud.levelCompleted;
}

// A chapter's current level goes with its states, or Continue would lead back to a finished level.
void MergeIntoDevice(const data::LevelData& cloud, data::LevelData& device) {
  // Chapters are paired by index, so the cloud must have at least as many as the device.
  for (size_t i = 0; i < device.chapters.size(); ++i) {
    const data::ChapterProgress& from = cloud.chapters[i];
    data::ChapterProgress& to = device.chapters[i];
    to.CurrentLevel = std::max(to.CurrentLevel, from.CurrentLevel);
    TakeUnlessEmpty(from.LevelState, to.LevelState);
    TakeUnlessEmpty(from.LevelStars, to.LevelStars);
    GainLevelComplete(from.LevelCompleted, to.LevelCompleted);
  }
}

void MergeIntoCloud(data::LevelData& device, data::LevelData& cloud) {
  for (size_t i = 0; i < device.chapters.size(); ++i) {
    data::ChapterProgress& from = device.chapters[i];
    data::ChapterProgress& to = cloud.chapters[i];
    to.CurrentLevel = from.CurrentLevel;
    to.LevelState = from.LevelState;
    to.LevelStars = from.LevelStars;
    to.LevelCompleted = GainLevelComplete(to.LevelCompleted, from.LevelCompleted);
  }
}

}  // namespace tolv::services
