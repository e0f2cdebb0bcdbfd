#pragma once

#include <array>
#include <vector>

#include "data/chapters.h"
#include "data/records/game_records.h"
#include "engine/core/describe.h"

namespace tolv::data {

// The player's progress in one chapter. The arrays are indexed by a level's number inside the chapter minus one.
struct ChapterProgress {
  int CurrentLevel = 0;             // Global: the level last opened, or one past the level last completed.
  std::vector<int> LevelState;      // UtilityData::UNLOCK_STATE and its siblings.
  std::vector<int> LevelCompleted;  // COMPLETED_STATE or 0. This, not LevelState, is the record of completion.
  std::vector<int> LevelStars;
  std::vector<int> HintSpent;  // Hints and gold coins together.
  std::vector<bool> HintRewardGiven;
  std::vector<int> LevelSilverCoin;
  std::vector<int> LevelSilverKey;
};

// Progress in all chapters, stored as "TolvLevelData.json". There a chapter's fields stand at the top level, each
// behind the chapter's name: "Tolv56LevelState".
struct LevelData {
  LevelData();

  bool FirstTimeLogin = false;                                // Synchronised with the cloud at least once.
  SlotList<int> GoldCoinsSpent = SlotList<int>(kLevelSlots);  // By global level number minus one.
  std::array<ChapterProgress, kChapterCount> chapters;        // In the order of Chapters().

  ChapterProgress& Of(const Chapter& chapter);
  const ChapterProgress& Of(const Chapter& chapter) const;
  // Null for a value that names no chapter.
  ChapterProgress* Find(EnumLevelCategory category);
  const ChapterProgress* Find(EnumLevelCategory category) const;

  int CompletedLevels(EnumLevelCategory category) const;
  int CompletedLevels() const;

  // Gives every array its length, opens each chapter's first level, and repairs what older versions stored.
  void SetUp();

  void Describe(engine::Description& d);
};

}  // namespace tolv::data
