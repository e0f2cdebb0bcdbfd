#pragma once

#include <filesystem>

#include "engine/engine.h"
#include "level/core/save/level_records.h"

namespace tolv::level {

// Holds the records of the level being played and keeps them in the chapter's folder. Components change a record in
// place and then save it. Nothing is written while that folder is missing, and during a friend challenge no level or
// chapter file is read or written. A missing or unreadable file gives a fresh record.
class SaveManager : public Service {
 public:
  using Name = const std::string&;

  static SaveManager& Get() { return World::Get().GetService<SaveManager>(); }
  static std::filesystem::path ChapterFolder(Name folderName);
  // Empties the slot on which a friend challenge plays the level, and makes it ready for the chapter. While
  // MetaGame::IsInChallenge the level's files are read and written there.
  static void StartChallengeSlot(Name folderName);
  ~SaveManager() override { Flush(); }

  void LoadLevelData(Name folderName, Name levelName);
  // The file is written by Flush. One tap may change a step, a hint and an item, each with a save of its own, and a
  // file that held only some of those could leave the level unfinishable.
  void SaveLevelData(Name folderName, Name levelName);
  // The game calls this after each frame.
  void Flush();
  // Empties the level's record, and drops its play time and its shown hints.
  void ResetLevelData(Name folderName, Name levelName);

  // The resets below drop one level's entry from the chapter's file.
  void LoadTimerData(Name folderName);
  void SaveTimerData(Name folderName);
  void ResetLevelTimer(Name folderName, Name levelName);

  void LoadHintData(Name folderName);
  void SaveHintData(Name folderName);
  void ResetLevelHintData(Name folderName, Name levelName);

  void LoadSpotDifferenceData(Name folderName);
  void SaveSpotDifferenceData(Name folderName);
  void ResetSpotDifference(Name folderName, Name levelName);

  void LoadHiddenGameHintData(Name folderName);
  void SaveHiddenGameHintData(Name folderName);
  void ResetHiddenGameHintData(Name folderName, Name levelName);

  void LoadSilverManagerData(Name folderName);
  void SaveSilverManagerData(Name folderName);
  void ResetLevelSilverManagerData(Name folderName, Name levelName);

  void LoadEarnedCoinsPuzzleState(Name fileName);
  void SaveEarnedCoinsPuzzleData(Name fileName);

  // Fresh records everywhere; touches no file.
  void ResetAllStaticData();

  LevelData levelData;
  LevelTimerData levelTimerData;
  LevelHintData levelHintData;
  LevelSpotDifference levelSpotDifference;
  LevelHiddenGameHintData levelHiddenGameHintData;
  LevelSilverManagerData levelSilverManagerData;
  EarnedCoinsPuzzleManagerData earnedCoinsPuzzleManagerData;

 private:
  struct Unwritten {
    std::filesystem::path file;
    LevelData record;
  };
  std::optional<Unwritten> unwritten_;
};

}  // namespace tolv::level
