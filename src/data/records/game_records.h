#pragma once

#include <string>
#include <vector>

#include "data/ids.h"
#include "data/records/slot_list.h"
#include "data/records/time_records.h"
#include "engine/core/describe.h"

// The small records that are stored inside the game record.
namespace tolv::data {

// The length of the arrays that hold an entry for every global level number.
inline constexpr int kLevelSlots = 2000;

struct EarnedCoinsLevelCompleteCheck {
  bool earnedCoinsPuzzle11 = false;
  TOLV_RECORD(earnedCoinsPuzzle11)
};

// One level's play times, in seconds.
struct BestTimeCompletion {
  bool initialCheck = false;
  int bestTimeCompletion = 0;
  int lastTimeCompletion = 0;
  bool operator==(const BestTimeCompletion&) const = default;
  TOLV_RECORD(initialCheck, bestTimeCompletion, lastTimeCompletion)
};

struct LevelCompletionData {
  int LevelNo = 0;
  int LevelTime = 0;  // Seconds.
  TOLV_RECORD(LevelNo, LevelTime)
};

// The texts behind the chapters' rating display.
struct RatingValues {
  std::string rating_1_50;
  std::string rating_51_100;
  std::string rating_101_150;
  TOLV_RECORD(rating_1_50, rating_51_100, rating_101_150)
};

// The player's rating of one chapter.
struct RatingData {
  int Chapter = 0;
  int StarCount = 0;
  TOLV_RECORD(Chapter, StarCount)
};

// Where a downloaded level lies in the content cache.
struct LevelFolder {
  int Level = 0;
  std::string Folder;
  TOLV_RECORD(Level, Folder)
};

enum class MiniGameName { EyesBlaster, FruitBox, CardFlipEasy, CardFlipHard, BallGear, CardBox, FixHex };
// For scenes: records store the number.
TOLV_ENUM_WORDS(MiniGameName, "EyesBlaster FruitBox CardFlipEasy CardFlipHard BallGear CardBox FixHex")

// The result of one finished mini-game level.
struct MiniGamesData {
  int LevelNumber = 0;
  int Timing = 0;  // Seconds.
  int score = 0;
  int star = 0;
  MiniGameName minigameName = MiniGameName::EyesBlaster;
  TOLV_RECORD(LevelNumber, Timing, score, star, minigameName)
};

// For each of the ten level-based mini games, 1 for every completed level.
struct MiniGameLevelData {
  SlotList<int> screwGameCount = SlotList<int>(10000);
  SlotList<int> fruitsGameCount = SlotList<int>(30);
  SlotList<int> hexaCount = SlotList<int>(240);
  SlotList<int> carCount = SlotList<int>(200);
  SlotList<int> eyesCount = SlotList<int>(50);
  SlotList<int> dotCount = SlotList<int>(1550);
  SlotList<int> bubbleShooterCount = SlotList<int>(99);
  SlotList<int> tileMatchNewData = SlotList<int>(5000);
  SlotList<int> tapToBlastCount = SlotList<int>(600);
  SlotList<int> busTrafficCount = SlotList<int>(100);
  TOLV_RECORD(screwGameCount, fruitsGameCount, hexaCount, carCount, eyesCount, dotCount, bubbleShooterCount,
              tileMatchNewData, tapToBlastCount, busTrafficCount)
};

// What one promotion slot shows next.
struct GamePromotion {
  FullPromotionType currentType = FullPromotionType::LatestGame;
  int currentIndexLatestGame = 0;
  int currentIndexNewReleaseGame = 0;
  int currentIndexRecommendedGame = 0;
  int currentIndexTrendingGame = 0;
  TOLV_RECORD(currentType, currentIndexLatestGame, currentIndexNewReleaseGame, currentIndexRecommendedGame,
              currentIndexTrendingGame)
};

// Which achievements are unlocked, and the counters that their rules keep.
struct AchievementData {
  SlotList<bool> allAchievements = SlotList<bool>(5000);
  TolvTimeSpanInit SingleDayCheckTolv6;  // The day on which the count of the next two fields began.
  std::vector<int> SingleDayAddedLevels;
  int SingleDayCount = 0;
  int DayCountDailyReward = 0;
  int FreeSpinWheelCount = 0;
  int SilverCoinCount = 0;
  int InviteFriendsCount = 0;
  int SpecialConditionForAchievement_26 = 0;
  int SpecialConditionForAchievement_37 = 0;
  TOLV_RECORD(allAchievements, SingleDayCheckTolv6, SingleDayAddedLevels, SingleDayCount, DayCountDailyReward,
              FreeSpinWheelCount, SilverCoinCount, InviteFriendsCount, SpecialConditionForAchievement_26,
              SpecialConditionForAchievement_37)
};

}  // namespace tolv::data
