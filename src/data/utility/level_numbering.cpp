/*
 * Answers questions about chapters and levels from the chapter table, the lists in UtilityData and
 * the player's records. Most functions look up a chapter first, and the lookup may find nothing.
 * Each then has its own answer, which may be 0, 1, null, true or a default, so callers cannot
 * treat an unknown category alike everywhere. Nothing here changes or saves a record, but the
 * GetLevelStateArray functions hand out pointers through which a caller can.
 */
#include "data/utility/level_numbering.h"

#include <algorithm>

#include "data/data_manager.h"

namespace tolv::data::UtilityClass {
namespace {

using enum EnumLevelCategory;

// Carries the numbering on from an earlier part: number 5 in a part whose startLevel is 21 gives 5
// + 20 = 25. A category without a part keeps its plain number.
int ContinuedNumber(EnumLevelCategory category, int level) {
  const ChapterDataPart* part = GetChapterData(category);
  return GetCurrentLevelNumberFromCategory(category, level) + (part ? part->startLevel - 1 : 0);
}

// The pointer leads into the progress record itself, so writes through it change the record, and
// it must not outlive it.
std::vector<int>* ArrayOf(ChapterProgress* progress, std::vector<int> ChapterProgress::*array) {
  return progress ? &(progress->*array) : nullptr;
}

}  // namespace

int GetFirstLevelNumberFromCategory(EnumLevelCategory category) {
  const Chapter* chapter = FindChapter(category);
  return chapter ? chapter->firstLevel : 0;
}

int GetCurrentLevelNumberFromCategory(EnumLevelCategory category, int level) {
  const Chapter* chapter = FindChapter(category);
  return chapter ? chapter->NumberOf(level) : 0;
}

// An unknown category gives 1 here, but 0 in GetCurrentLevelNumberFromCategory.
int ReturnCurrentLevelFromCatagory(const GameData& gameData) {
  const Chapter* chapter = FindChapter(gameData.CurrentLevelCategory);
  return chapter ? chapter->NumberOf(gameData.CurrentLevel) : 1;
}

int GetCurrentLevelNumber(EnumLevelCategory category, int level) {
  // Tolv30 keeps its own numbering even if it has an entry among the parts.
  return category == Tolv30 ? GetCurrentLevelNumberFromCategory(category, level) : ContinuedNumber(category, level);
}

// Adds Tolv18 to the exceptions; Tolv30 stays one through GetCurrentLevelNumber.
int GetCurrentLevelNumberForWalkThrough(EnumLevelCategory category, int level) {
  return category == Tolv18 ? GetCurrentLevelNumberFromCategory(category, level)
                            : GetCurrentLevelNumber(category, level);
}

EnumLevelCategory GetCategoryFromLevelNumber(int level) {
  const Chapter* chapter = FindChapterOfLevel(level);
  return chapter ? chapter->category : Tolv1;
}

std::pair<int, int> GetChapterStartEndIndex(int chapterNumber) {
  // Chapter numbers count from 1 and category values from 0, so chapter 1 is looked up as value 0.
  // The pair holds the first and last level, both inclusive, or two zeros for an unknown chapter.
  const Chapter* chapter = FindChapter(static_cast<EnumLevelCategory>(chapterNumber - 1));
  return chapter ? std::pair(chapter->firstLevel, chapter->LastLevel()) : std::pair(0, 0);
}

int GetTotalNoOfLevels(EnumLevelCategory category) {
  constexpr int kShownOfTolv27 = 10;
  // Returned before the lookup, so the chapter table's levelCount has no say for Tolv27.
  if (category == Tolv27) return kShownOfTolv27;
  const Chapter* chapter = FindChapter(category);
  return chapter ? chapter->levelCount : 0;
}

int GetTotalNoOfLevelCompleted(EnumLevelCategory category, const LevelData& levelData) {
  return levelData.CompletedLevels(category);
}

bool CheckItIsLastLevelOfCategory(EnumLevelCategory category, int level) {
  const Chapter* chapter = FindChapter(category);
  return chapter && level == chapter->LastLevel();
}

std::vector<int>* GetLevelStateArrayLevelState(EnumLevelCategory category, LevelData& levelData) {
  return ArrayOf(levelData.Find(category), &ChapterProgress::LevelState);
}

std::vector<int>* GetLevelStateArrayLevelStars(EnumLevelCategory category, LevelData& levelData) {
  return ArrayOf(levelData.Find(category), &ChapterProgress::LevelStars);
}

std::vector<int>* GetLevelStateArrayLevelCompleted(EnumLevelCategory category, LevelData& levelData) {
  return ArrayOf(levelData.Find(category), &ChapterProgress::LevelCompleted);
}

int GetCurrentLevelFromCategoryValue(EnumLevelCategory category, const LevelData& levelData) {
  const ChapterProgress* progress = levelData.Find(category);
  return progress ? progress->CurrentLevel : 1;
}

int NoOfLevelsCompleted(const std::vector<int>& states) {
  return static_cast<int>(std::ranges::count(states, UtilityData::COMPLETED_STATE));
}

bool CheckIsChapterAvailable(EnumLevelCategory category) {
  const Chapter* chapter = FindChapter(category);
  return chapter && chapter->ReleasedCount() > 0;
}

bool CheckIsLevelAvailable(EnumLevelCategory category, int level) {
  const Chapter* chapter = FindChapter(category);
  // An unknown category counts as available here, unlike in CheckIsChapterAvailable. A known one
  // needs the level to be both its own and released.
  return !chapter || (chapter->Contains(level) && IsLevelReleased(level));
}

// The level equal to comingSoon is still a present one; the next is the first to come.
bool IsComingSoonLevel(int level) { return level > UtilityData::comingSoon; }

// Tells only whether the category is listed in partTwoChapters, not whether its levels are
// released.
bool IsCategoryAvailable(EnumLevelCategory category) { return GetChapterData(category) != nullptr; }

const ChapterDataPart* GetChapterData(EnumLevelCategory category) {
  const auto found = std::ranges::find(UtilityData::partTwoChapters, category, &ChapterDataPart::levelCategory);
  // Points into the shared list, so it stays good only while that list is not changed.
  return found == UtilityData::partTwoChapters.end() ? nullptr : &*found;
}

ChapterState GetChapterState(EnumLevelCategory category) {
  const Chapter* chapter = FindChapter(category);
  return chapter ? chapter->difficulty : ChapterState::Intermediate;
}

bool IsCloudLeaderboardChapter(EnumLevelCategory category, int number) {
  constexpr int kLastPlatformBoardOfTolv10 = 19;
  // In Tolv10 the number decides: 19 gives false and 20 true. Elsewhere it is ignored and the
  // order of the enum decides, from Tolv9 on.
  return category == Tolv10 ? number > kLastPlatformBoardOfTolv10 : category >= Tolv9;
}

std::string GetLevelCategoryProperName(EnumLevelCategory category) {
  if (category < Tolv1 || category > Tolv56) return "";
  const Chapter* chapter = FindChapter(category);
  if (chapter && !chapter->title.empty()) return std::string(chapter->title);
  // Reached when the chapter is unknown or has no title; value 4 gives "Chapter 5".
  return "Chapter " + std::to_string(static_cast<int>(category) + 1);
}

bool IsNewCategory(EnumLevelCategory category) { return std::ranges::count(UtilityData::newCategory, category) > 0; }

bool CheckIsCurrentIsOfflineSendedData(int level) { return std::ranges::count(UtilityData::offlineLevels, level) > 0; }

int CompletedAchievement(EnumLevelCategory category) {
  const Chapter* chapter = FindChapter(category);
  return chapter ? AcheivementCheck(chapter->achievements.first, chapter->achievements.last) : 0;
}

// Both ends are included, so 3 to 5 looks at three entries, and a start above the end gives 0.
int AcheivementCheck(int start, int end) {
  const DataManager* store = DataManager::Instance();
  if (!store) return 0;
  int unlocked = 0;
  for (int index = start; index <= end; ++index)
    unlocked += EntryAt(store->gameData.achievementData.allAchievements, index);
  return unlocked;
}

int GetBestTimeCompletion(int level) {
  const DataManager* store = DataManager::Instance();
  // Levels count from 1 and entries from 0, so level 1 reads entry 0.
  return store ? EntryAt(store->gameData.bestTimeCompletions, level - 1).bestTimeCompletion : 0;
}

// The argument is ignored; the answer is about the CurrentLevel in the player's data, and false
// without a store.
bool CheckIsCurrentIsOffline(int) {
  const DataManager* store = DataManager::Instance();
  return store && CheckIsCurrentIsOfflineSendedData(store->gameData.CurrentLevel);
}

}  // namespace tolv::data::UtilityClass
