#pragma once

#include <string>
#include <vector>

namespace tolv::puzzles {

// A ball in a square maze that turns by quarter turns. After each turn the ball falls straight down, in the screen's
// sense, past the cells that are empty, and comes to rest on the last resting place before the first wall below it; a
// peg that is no resting place in between leaves it nowhere to rest, so it stays. The edge of the maze is a wall.
// Cells are numbered row by row from the top left, with the maze unturned. The component TurningMaze plays it.
struct TurningMazeRules {
  static constexpr char kWall = '#';
  static constexpr char kPlace = '.';  // A resting place.
  static constexpr char kGoal = 'E';   // The resting place that wins.
  static constexpr char kPeg = 'o';    // In the way, but nowhere to rest.
  static constexpr char kEmpty = ' ';

  // Turns the maze anticlockwise by `quarters` (clockwise if negative); the ball goes with it.
  void Turn(int quarters);
  // The ball falls; whether it moved.
  bool Drop();
  bool IsSolved() const { return At(ball) == kGoal; }
  char At(int cell) const;
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  // A sound board: even rows of known cells, and the ball on a resting place.
  bool IsSound() const;
  // The fewest quarter turns (1 anticlockwise, -1 clockwise) that bring the ball from where it is to the goal; empty
  // if none do, or if it is there already.
  std::vector<int> Solution() const;
  // Whether the goal stays within reach whatever turns are made from here: no run of turns leaves the ball stuck.
  bool NeverTraps() const;

  std::vector<std::string> rows;
  int ball = 0;
  int quarters = 0;  // How far the maze stands turned, anticlockwise, 0 to 3.
};

}  // namespace tolv::puzzles
