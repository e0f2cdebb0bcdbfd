#pragma once

#include <string>
#include <utility>
#include <vector>

#include "data/chapters.h"

namespace tolv::data {

struct GameData;
struct LevelData;

// The level numbers shown for a chapter that continues an earlier story.
struct ChapterDataPart {
  EnumLevelCategory levelCategory;
  int startLevel;
  int endLevel;
};

// Conversions between global level numbers ("level"), chapters and numbers inside a chapter ("number"), and questions
// about chapters. A value that names no chapter gets a neutral answer.
namespace UtilityClass {

int GetFirstLevelNumberFromCategory(EnumLevelCategory category);
// Not checked: a level of another chapter gives a number outside this one.
int GetCurrentLevelNumberFromCategory(EnumLevelCategory category, int level);
int ReturnCurrentLevelFromCatagory(const GameData& gameData);
// The number that the player sees.
int GetCurrentLevelNumber(EnumLevelCategory category, int level);
int GetCurrentLevelNumberForWalkThrough(EnumLevelCategory category, int level);
// Tolv1 for a level of no chapter.
EnumLevelCategory GetCategoryFromLevelNumber(int level);
// First and last level. `chapterNumber` counts from 1.
std::pair<int, int> GetChapterStartEndIndex(int chapterNumber);

int GetTotalNoOfLevels(EnumLevelCategory category);
int GetTotalNoOfLevelCompleted(EnumLevelCategory category, const LevelData& levelData);
bool CheckItIsLastLevelOfCategory(EnumLevelCategory category, int level);
// These three give the record's own arrays, or null.
std::vector<int>* GetLevelStateArrayLevelState(EnumLevelCategory category, LevelData& levelData);
std::vector<int>* GetLevelStateArrayLevelStars(EnumLevelCategory category, LevelData& levelData);
std::vector<int>* GetLevelStateArrayLevelCompleted(EnumLevelCategory category, LevelData& levelData);
int GetCurrentLevelFromCategoryValue(EnumLevelCategory category, const LevelData& levelData);
int NoOfLevelsCompleted(const std::vector<int>& states);

bool CheckIsChapterAvailable(EnumLevelCategory category);
bool CheckIsLevelAvailable(EnumLevelCategory category, int level);
bool IsComingSoonLevel(int level);
// Whether the chapter is the second part of a story.
bool IsCategoryAvailable(EnumLevelCategory category);
const ChapterDataPart* GetChapterData(EnumLevelCategory category);
ChapterState GetChapterState(EnumLevelCategory category);
bool IsCloudLeaderboardChapter(EnumLevelCategory category, int number);
// In English.
std::string GetLevelCategoryProperName(EnumLevelCategory category);
bool IsNewCategory(EnumLevelCategory category);
bool CheckIsCurrentIsOfflineSendedData(int level);

// These read the data store's game record.
int CompletedAchievement(EnumLevelCategory category);
int AcheivementCheck(int start, int end);
int GetBestTimeCompletion(int level);
// Asks about the current level, whatever the argument.
bool CheckIsCurrentIsOffline(int level);

}  // namespace UtilityClass
}  // namespace tolv::data
