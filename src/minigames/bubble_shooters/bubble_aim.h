#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/describe.h"
#include "minigames/bubble_shooters/bubble_field.h"

namespace tolv::minigames {

// One level of the levelled shooter: its balls, row by row from the top ('.' none, a digit a colour; even rows as many
// as the field has columns, odd rows one fewer), the shots it allows, and the order in which the cannon loads them.
struct ShooterLevel {
  std::vector<std::string> layout;
  int maxBall = 20;
  int startingBall = 0;    // The first ball loaded after a start or a restart...
  int spareBall = 1;       // ... and the one beside it, to swap with.
  std::vector<int> balls;  // Then these, over and over.
  TOLV_RECORD(layout, maxBall, startingBall, spareBall, balls)
};

// A level's balls on a field of so many columns; row 0's hang from the top.
BubbleField LayOut(const ShooterLevel& level, int columns);

struct BubbleShot {
  float degrees = 90;
  bool swap = false;  // The spare ball first.
};

// The shot that clears the most, else the one that builds the biggest group, never one that lands at `limitRow`.
std::optional<BubbleShot> BestShot(const BubbleField& field, Vec2 cannon, int loaded, int spare, int limitRow);

// A player who sees every ball plays the level with that choice each time: the shots, if they clear the field.
std::optional<std::vector<BubbleShot>> SolveShooterLevel(const ShooterLevel& level, int columns, Vec2 cannon,
                                                         int limitRow);

}  // namespace tolv::minigames
