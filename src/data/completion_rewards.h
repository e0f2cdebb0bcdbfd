#pragma once

#include "data/records/game_data.h"

namespace tolv::data {

// The rewards of one kind for finishing something in the first twenty levels of a chapter, or for a day. Each is
// locked, then offered, then claimed; its flags lie in the game record at its position.
struct CompletionRewards {
  enum class Kind { kTask, kPuzzle, kHiddenGame, kSolving, kDaily, kMiniGame };
  static constexpr Kind kKinds[] = {Kind::kTask,    Kind::kPuzzle, Kind::kHiddenGame,
                                    Kind::kSolving, Kind::kDaily,  Kind::kMiniGame};

  static CompletionRewards Of(Kind kind, GameData& game);

  // Of a level's first reward; -1 if the level has none of this kind.
  int PositionOf(int number) const;
  bool CanClaim(int position) const;

  const RewardTable& table;  // For the daily kind, days stand for levels.
  std::vector<bool>& offered;
  std::vector<bool>& claimed;
};

}  // namespace tolv::data
