#include "puzzles/turning_maze.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

// The ball starts in the middle, resting on the wall below it.
TurningMazeRules Board() {
  // The rows are the board as drawn.
  // clang-format off
  return {.rows = {"....#.#",
                   "....E..",
                   ".#.#...",
                   ".#....#",
                   ".#.##..",
                   "....#..",
                   ".#..#.."},
          .ball = 24};
  // clang-format on
}

TEST(TurningMazeRules, TheBallFallsToTheLastRestingPlaceBeforeAWall) {
  TurningMazeRules rules = Board();
  EXPECT_FALSE(rules.Drop());  // the wall right below it
  rules.Turn(1);               // anticlockwise: the screen's down is the maze's left
  EXPECT_TRUE(rules.Drop());
  EXPECT_EQ(rules.ball, 23);  // the next cell, then the wall at 22
  rules.Turn(-2);             // clockwise twice: down is the maze's right
  EXPECT_TRUE(rules.Drop());
  EXPECT_EQ(rules.ball, 26);  // past 24 and 25 to the edge of the maze
  EXPECT_EQ(rules.quarters, 3);
}

TEST(TurningMazeRules, APegBeforeTheWallLeavesTheBallWhereItIs) {
  TurningMazeRules rules{.rows = {"#.#", "#.#", "#.#", "#o#"}, .ball = 1};
  EXPECT_FALSE(rules.Drop());  // places at 4 and 7, but the peg at 10 is the last thing before the edge
  EXPECT_EQ(rules.ball, 1);
  rules.rows = {"#.#", "#.#", "#o#", "#.#"};
  EXPECT_TRUE(rules.Drop());  // a place beyond the peg will do
  EXPECT_EQ(rules.ball, 10);
  rules.rows = {"#.#", "# #", "# #", "#.#"};
  rules.ball = 1;
  EXPECT_TRUE(rules.Drop());  // empty cells are passed
  EXPECT_EQ(rules.ball, 10);
}

TEST(TurningMazeRules, IsSolvedOnTheGoalAndAFullTurnComesBackRound) {
  TurningMazeRules rules = Board();
  for (const int turn : {1, 1, 1, 1, -1, 1, 1}) {
    rules.Turn(turn);
    rules.Drop();
    ASSERT_FALSE(rules.IsSolved());
  }
  rules.Turn(1);
  rules.Drop();
  EXPECT_TRUE(rules.IsSolved());
  EXPECT_EQ(rules.At(rules.ball), TurningMazeRules::kGoal);
}

TEST(TurningMazeRules, TheLiftChestsBoardIsSolvedFromWhereItOpensAndNeverTraps) {
  // The board of the chest on floor 6A in Between Floors, as its level file lays it out.
  // clang-format off
  TurningMazeRules rules{.rows = {"....#.#",
                                  "....E..",
                                  ".#.#...",
                                  ".#..#.#",
                                  ".#.##..",
                                  "....#..",
                                  ".#..#.."},
                         .ball = 24};
  // clang-format on
  ASSERT_TRUE(rules.IsSound());
  EXPECT_TRUE(rules.NeverTraps());
  const std::vector<int> turns = rules.Solution();
  EXPECT_EQ(turns, (std::vector<int>{1, 1, 1, 1, -1, 1, 1, 1}));  // as the case book's hint tells it
  for (const int turn : turns) {
    rules.Turn(turn);
    rules.Drop();
  }
  EXPECT_TRUE(rules.IsSolved());
}

TEST(TurningMazeRules, ABoardThatCanStrandTheBallIsCaught) {
  TurningMazeRules rules = Board();
  EXPECT_FALSE(rules.Solution().empty());  // solvable from the start...
  EXPECT_FALSE(rules.NeverTraps());        // ...but two turns to the right strand it in the top row
  rules.Turn(-1);
  rules.Drop();
  rules.Turn(-1);
  rules.Drop();
  EXPECT_TRUE(rules.Solution().empty());
  EXPECT_EQ(rules.ball, 5);
}

TEST(TurningMazeRules, AnUnsoundBoardIsRefused) {
  EXPECT_TRUE(Board().IsSound());
  EXPECT_FALSE((TurningMazeRules{.rows = {"..", "."}, .ball = 0}.IsSound()));
  EXPECT_FALSE((TurningMazeRules{.rows = {"#.", ".x"}, .ball = 1}.IsSound()));
  EXPECT_FALSE((TurningMazeRules{.rows = {"#.", ".."}, .ball = 0}.IsSound()));  // on a wall
  EXPECT_EQ((TurningMazeRules{.rows = {"#."}, .ball = 5}.At(5)), TurningMazeRules::kWall);
}

}  // namespace
}  // namespace tolv::puzzles
