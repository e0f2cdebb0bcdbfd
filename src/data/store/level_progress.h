#pragma once

#include <optional>
#include <vector>

namespace tolv::data {

class DataManager;
struct ChapterProgress;
struct LevelData;

// The mini games whose levels count towards the player's total.
enum class LevelGame { kScrew, kFruit, kHexa, kCar, kEyes, kDot, kBubbleShooter, kTileMatch, kTapToBlast, kBusTraffic };

// Which levels and mini-game levels are open, played and completed. Levels are global numbers; one outside the current
// chapter changes nothing.
class LevelProgress {
 public:
  explicit LevelProgress(DataManager& store) : store_(store) {}

  // Where a level's entries lie in the level record.
  struct LevelSlot {
    ChapterProgress& chapter;
    int index;
  };
  std::optional<LevelSlot> FindLevel(int level);
  void SetNewLevelData();
  void CheckFirstTimeChapterEntry();
  void SetCurrentLevelOnOpen(int level);
  void UpdateLevelStateOnComplete();
  // Unlocks the store's currentLevelForPurchase.
  void EnableLevel();
  // A level of the current chapter, or of any chapter, that is not in the game yet.
  bool IsLevelComingSoon(int level) const;
  static bool IsLevelComingSoonInAnyChapter(int level);
  int GetTotalLevelsCount() const;
  int GetTotalLevelsCompleted() const;
  int GetTotalLevelsCompleted(const LevelData& record) const;
  int GetTotalLevelsCompletedOnyEscapeGame() const;

  static int TotalLevels(LevelGame game);
  int GetLevelCompleted(LevelGame game) const;
  // Does not save.
  void SetLevelCompleted(LevelGame game, int index);

  // A level's first task is shown once.
  void SetFirstTaskShown(int level);
  void ResetFirstTaskShown(int level);
  bool IsFirstTaskStillToShow(int level);

 private:
  std::vector<int>& FirstTaskFlags();

  DataManager& store_;
};

}  // namespace tolv::data
