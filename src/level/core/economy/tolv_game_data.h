#pragma once

#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::level {

// A chapter's own copy of the player's balances and settings, and its memory of the help already granted.
struct TolvGameData {
  // A text a level, with a '0' or '1' for each frame id from 1.
  using HelpMemory = std::vector<std::string>;
  static constexpr size_t kFramesRemembered = 10;

  int GoldCoinCount = 50;
  int SilverCoinCount = 0;
  int SilverKeyCount = 0;
  int HintCount = 10;
  int VideoCount = 1;
  int SkipCount = 1;
  float MusicVolume = 1;
  float SFXVolume = 1;
  bool IsVoiceOverOn = true;
  bool NeedHintConfirmation = true;
  bool IsFreeForNow = false;
  std::vector<int> LevelWalkthrough;  // 1 once the level's video is paid.
  HelpMemory BGHint;
  HelpMemory PuzzlePaidHint;
  HelpMemory PuzzleVideo;
  HelpMemory PuzzleSkip;
  HelpMemory PuzzleEasy;
  HelpMemory PuzzleMedium;
  HelpMemory MiniGamePaidHint;
  HelpMemory MiniGameSkip;
  HelpMemory SolvingSkip;
  HelpMemory HiddenGameSkip;
  int numTotalLevels = 0;
  int CurrentLevel = 1;  // Inside the chapter.
  TOLV_RECORD(GoldCoinCount, SilverCoinCount, SilverKeyCount, HintCount, VideoCount, SkipCount, MusicVolume, SFXVolume,
              IsVoiceOverOn, NeedHintConfirmation, IsFreeForNow, LevelWalkthrough, BGHint, PuzzlePaidHint, PuzzleVideo,
              PuzzleSkip, PuzzleEasy, PuzzleMedium, MiniGamePaidHint, MiniGameSkip, SolvingSkip, HiddenGameSkip,
              numTotalLevels, CurrentLevel)
};

}  // namespace tolv::level
