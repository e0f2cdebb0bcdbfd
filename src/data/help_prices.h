#pragma once

namespace tolv::data {

// The fixed prices of help, shared by the data store and the level framework. Gold prices that depend on the player's
// balance come from DataManager.
struct HelpPrices {
  // In hints, skips or videos.
  static constexpr int LEVEL_HINT_COUNT = 1;
  static constexpr int LEVEL_PUZZLE_HINT_COUNT = 2;
  static constexpr int LEVEL_SOLVING_HINT_COUNT = 1;
  static constexpr int LEVEL_HIDDEN_GAME_HINT_COUNT = 1;
  static constexpr int LEVEL_MINI_GAME_HINT_COUNT = 2;
  static constexpr int LEVEL_PUZZLE_OUT_OF_MOVES_USE_HINT_COUNT = 5;
  static constexpr int LEVEL_MINI_GAME_OUT_OF_MOVES_USE_HINT_COUNT = 5;
  static constexpr int LEVEL_SKIP_COUNT = 5;
  static constexpr int LEVEL_PUZZLE_SKIP_COUNT = 5;
  static constexpr int LEVEL_MINI_GAME_SKIP_COUNT = 10;
  static constexpr int LEVEL_SOLVING_SKIP_COUNT = 2;
  static constexpr int LEVEL_HIDDEN_GAME_SKIP_COUNT = 2;
  static constexpr int LEVEL_VIDEO_COUNT = 15;
  static constexpr int LEVEL_PUZZLE_VIDEO_COUNT = 1;

  // In gold coins.
  static constexpr int LEVEL_MINI_GAME_HINT_GOLD_COIN_COUNT = 5;
  static constexpr int LEVEL_PUZZLE_OUT_OF_MOVES_USE_GOLD_COIN_COUNT = 10;
  static constexpr int LEVEL_MINI_GAME_OUT_OF_MOVES_USE_GOLD_COIN_COUNT = 5;
  static constexpr int LEVEL_VIDEO_GOLD_COIN_COUNT = 10;
  static constexpr int LEVEL_PUZZLE_VIDEO_GOLD_COIN_COUNT = 15;
  static constexpr int SOLVING_MOVES_COIN_REDUCE_VALUE = 5;
  static constexpr int PUZZLE_MOVES_COIN_REDUCE_VALUE = 10;
  static constexpr int PUZZLE_MOVES_COIN_RESET_VALUE = 5;
  static constexpr int MINI_GAME_MOVES_COIN_REDUCE_VALUE = 1;
  static constexpr int HIDDEN_GAME_MOVES_COIN_REDUCE_VALUE = 1;
  static constexpr int PUZZLE_MOVES_COIN_REDUCE_VALUE_UNLIMITED = 20;
};

}  // namespace tolv::data
