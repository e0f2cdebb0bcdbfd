#pragma once

#include "engine/engine.h"

namespace tolv::level {

// What a player can ask of the economy controller. All but the first two concern one frame, named by its id.
enum class Help {
  kLevelHint,
  kLevelWalkthrough,

  kPuzzleSkip,
  kPuzzlePaidHint,
  kPuzzleVideo,
  kPuzzleEasy,
  kPuzzleMedium,
  kPuzzleOutOfMovesReset,
  kPuzzleReset,
  kPuzzleUnlimited,
  kPuzzleTimer,
  kPuzzleMoves,
  kPuzzleOutOfMovesUseHint,
  kPuzzleOutOfMovesWatchAds,
  kPuzzleChallengeAccept,

  kSolvingSkip,

  kMiniGamePaidHint,
  kMiniGameSkip,
  kMiniGameBuy,
  kMiniGameOutOfMovesReset,
  kMiniGameOutOfMovesUseHint,
  kMiniGameOutOfMovesWatchAds,

  kHiddenGameHint,
  kHiddenGameSkip,
  kHiddenGameOutOfMovesReset,
  kHiddenGameReset,
  kHiddenGameUnlimited,
  kHiddenGameTimer,
};
TOLV_ENUM_WORDS(Help,
                "LevelHint LevelWalkthrough PuzzleSkip PuzzlePaidHint PuzzleVideo PuzzleEasy PuzzleMedium "
                "PuzzleOutOfMovesReset PuzzleReset PuzzleUnlimited PuzzleTimer PuzzleMoves PuzzleOutOfMovesUseHint "
                "PuzzleOutOfMovesWatchAds PuzzleChallengeAccept SolvingSkip MiniGamePaidHint MiniGameSkip MiniGameBuy "
                "MiniGameOutOfMovesReset MiniGameOutOfMovesUseHint MiniGameOutOfMovesWatchAds HiddenGameHint "
                "HiddenGameSkip HiddenGameOutOfMovesReset HiddenGameReset HiddenGameUnlimited HiddenGameTimer")

// Whose help it is. Ids are counted within a kind.
enum class FrameKind { kLevel, kPuzzle, kSolving, kMiniGame, kHiddenGame };

constexpr FrameKind KindOf(Help help) {
  if (help >= Help::kHiddenGameHint) return FrameKind::kHiddenGame;
  if (help >= Help::kMiniGamePaidHint) return FrameKind::kMiniGame;
  if (help >= Help::kSolvingSkip) return FrameKind::kSolving;
  return help >= Help::kPuzzleSkip ? FrameKind::kPuzzle : FrameKind::kLevel;
}

}  // namespace tolv::level
