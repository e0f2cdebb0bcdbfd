#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/grid.h"

namespace tolv::puzzles {

// A machine brought to a halt in six stages, each opened by the one before: a fuse pushed into its slot, number dials
// set, the gears run down, the tokens of a swap grid put in order, symbol dials set behind a clue door, and a button
// held and let go while the fan runs. The component StagedMachine plays it.
struct MachineRules {
  enum class Stage { kFuse, kNumbers, kGears, kSwap, kSymbols, kButton, kDone };

  // Moves on when `stage` is the one being worked on; whether it did.
  bool CompleteStage(Stage stage);
  bool IsDone() const { return stage == Stage::kDone; }

  // Dials that count up and wrap round: 0-9 for numbers, 0-3 for symbols.
  static int Turn(int value, int faces) { return (value + 1) % faces; }

  Stage stage = Stage::kFuse;
};

// Tokens on the points of a grid. A swipe moves a token to the neighbouring point that way, or swaps it with the token
// standing there. Solved when every token stands on a point with its own number.
struct SwapGridRules {
  enum class Outcome { kNothing, kMoved, kSwapped };
  static constexpr int kNone = -1;

  // The way of a swipe, as on any grid; none shorter than `threshold`.
  static std::optional<Way> WayOf(engine::Vec2 swipe, float threshold);
  // Four neighbours, in the order of Way ("left right up down"), -1 for none.
  static std::optional<std::array<int, 4>> LinksOf(const std::string& text);

  // Every neighbour mutual, one number a point, tokens on distinct points.
  bool IsSound() const;
  // A token that is still moving neither moves nor is swapped with; `other` is the token swapped with.
  Outcome Move(int token, Way way, int* other = nullptr);
  int TokenAt(int point) const;
  bool IsSolved() const;

  std::vector<std::array<int, 4>> links;
  std::vector<int> numbers;  // of each point
  std::vector<int> tokens;   // the number of each token
  std::vector<int> at;       // the point of each token
  std::vector<bool> moving;  // of each token; a move sets it, its end clears it
};

}  // namespace tolv::puzzles
