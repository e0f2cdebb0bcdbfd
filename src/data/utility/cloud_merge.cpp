/*
 * Merges level progress from another copy into local arrays, entry by entry. GainMarks does the
 * work for completed levels and watched walkthroughs and only ever adds marks, while
 * GainLevelState replaces the whole array. ChangeTolvLevelState applies GainMarks to the store's
 * records chapter by chapter and leaves saving to the caller.
 */
#include "data/utility/cloud_merge.h"

#include <algorithm>

#include "data/data_manager.h"

namespace tolv::data::UtilityClass {
namespace {

constexpr int kWatched = 1;

// Entries beyond the shorter array are left alone. With mark 1, source {1, 0} and target {0, 1}
// give {1, 1}.
void GainMarks(const std::vector<int>& source, std::vector<int>& target, int mark) {
  for (std::size_t i = 0; i < std::min(source.size(), target.size()); ++i) {
    if (source[i] == mark) target[i] = mark;
  }
}

// A level that was being played elsewhere is merely open here.
int StateAtRest(int state) {
  switch (state) {
    case UtilityData::UNLOCK_STATE:
    case UtilityData::CURRENTLY_PLAYING_STATE:
    case UtilityData::RESUME_STATE: return UtilityData::UNLOCK_STATE;
    case UtilityData::COMPLETED_STATE: return UtilityData::COMPLETED_STATE;
    // Any other value counts as locked.
    default: return UtilityData::LOCK_STATE;
  }
}

}  // namespace

std::vector<int>& GainLevelComplete(const std::vector<int>& source, std::vector<int>& target) {
  if (source.size() == target.size()) GainMarks(source, target, UtilityData::COMPLETED_STATE);
  return target;
}

std::vector<int>& GainWalkthroughComplete(const std::vector<int>& source, std::vector<int>& target) {
  if (source.size() == target.size()) GainMarks(source, target, kWatched);
  return target;
}

std::vector<int>& GainLevelState(const std::vector<int>& source, std::vector<int>& target) {
  // Overwrites instead of adding: a level locked in `source` ends up locked in `target`, whatever
  // it was before.
  if (source.size() == target.size()) std::ranges::transform(source, target.begin(), StateAtRest);
  return target;
}

void ChangeTolvLevelState(const LevelData& other) {
  DataManager* store = DataManager::Instance();
  if (!store) return;
  for (const Chapter& chapter : Chapters()) {
    // No test for equal lengths here, so arrays that differ are merged over their common part.
    GainMarks(other.Of(chapter).LevelCompleted, store->levelData.Of(chapter).LevelCompleted,
              UtilityData::COMPLETED_STATE);
  }
}

}  // namespace tolv::data::UtilityClass
