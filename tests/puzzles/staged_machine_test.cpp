#include "puzzles/staged_machine.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Stage = MachineRules::Stage;
using Outcome = SwapGridRules::Outcome;

TEST(MachineRules, MovesOnOnlyFromTheStageAtHand) {
  MachineRules rules;
  EXPECT_FALSE(rules.CompleteStage(Stage::kNumbers));
  EXPECT_EQ(rules.stage, Stage::kFuse);
  for (const Stage stage : {Stage::kFuse, Stage::kNumbers, Stage::kGears, Stage::kSwap, Stage::kSymbols}) {
    EXPECT_TRUE(rules.CompleteStage(stage));
    EXPECT_FALSE(rules.CompleteStage(stage)) << "a stage is done once";
  }
  EXPECT_FALSE(rules.IsDone());
  EXPECT_TRUE(rules.CompleteStage(Stage::kButton));
  EXPECT_TRUE(rules.IsDone());
  EXPECT_FALSE(rules.CompleteStage(Stage::kDone));
}

TEST(MachineRules, DialsWrapRound) {
  EXPECT_EQ(MachineRules::Turn(9, 10), 0);
  EXPECT_EQ(MachineRules::Turn(4, 10), 5);
  EXPECT_EQ(MachineRules::Turn(3, 4), 0);
}

// Two rows of three points, numbered 1 2 3 / 4 5 0; tokens 1, 2 and 4 on the points of 2, 1 and 5, the rest empty.
SwapGridRules Grid() {
  SwapGridRules grid{.numbers = {1, 2, 3, 4, 5, 0}, .tokens = {1, 2, 4}, .at = {1, 0, 4}};
  grid.moving.assign(3, false);
  for (const char* text : {"-1 1 -1 3", "0 2 -1 4", "1 -1 -1 5", "-1 4 0 -1", "3 5 1 -1", "4 -1 2 -1"}) {
    grid.links.push_back(*SwapGridRules::LinksOf(text));
  }
  return grid;
}

TEST(SwapGridRules, ReadsSwipesByTheirLongerSide) {
  EXPECT_EQ(SwapGridRules::WayOf({49, 0}, 50), std::nullopt);
  EXPECT_EQ(SwapGridRules::WayOf({50, 0}, 50), Way::kRight);
  EXPECT_EQ(SwapGridRules::WayOf({-60, 20}, 50), Way::kLeft);
  EXPECT_EQ(SwapGridRules::WayOf({40, 40}, 50), Way::kUp) << "a level diagonal goes up or down";
  EXPECT_EQ(SwapGridRules::WayOf({-40, -40}, 50), Way::kDown);
  EXPECT_EQ(SwapGridRules::LinksOf("0 1 2"), std::nullopt);
  EXPECT_EQ(SwapGridRules::LinksOf("0 1 2 -2"), std::nullopt);
}

TEST(SwapGridRules, MovesIntoAFreePointSwapsWithATokenAndStopsAtTheEdge) {
  SwapGridRules grid = Grid();
  ASSERT_TRUE(grid.IsSound());
  EXPECT_EQ(grid.Move(1, Way::kUp), Outcome::kNothing) << "no point above";
  int other = -1;
  EXPECT_EQ(grid.Move(0, Way::kLeft, &other), Outcome::kSwapped);
  EXPECT_EQ(other, 1);
  EXPECT_EQ(grid.at, (std::vector<int>{0, 1, 4}));
  grid.moving.assign(3, false);
  EXPECT_EQ(grid.Move(2, Way::kLeft), Outcome::kMoved);
  EXPECT_EQ(grid.TokenAt(3), 2);
  EXPECT_EQ(grid.TokenAt(4), SwapGridRules::kNone);
  EXPECT_FALSE(grid.IsSolved()) << "still moving";
  grid.moving.assign(3, false);
  EXPECT_TRUE(grid.IsSolved());
}

// A token on its way would leave two tokens on one point if it were swapped with.
TEST(SwapGridRules, RefusesToSwapWithAMovingToken) {
  SwapGridRules grid = Grid();
  ASSERT_EQ(grid.Move(2, Way::kLeft), Outcome::kMoved);  // token 4 on its way to the free point of 4
  EXPECT_EQ(grid.Move(2, Way::kRight), Outcome::kNothing) << "it is moving itself";
  EXPECT_EQ(grid.Move(1, Way::kDown), Outcome::kNothing) << "token 4 is still on its way there";
  EXPECT_EQ(grid.at, (std::vector<int>{1, 0, 3}));
}

TEST(SwapGridRules, IsUnsoundWithOneWayLinksOrSharedPoints) {
  SwapGridRules grid = Grid();
  grid.links[0][1] = 2;
  EXPECT_FALSE(grid.IsSound());
  grid = Grid();
  grid.at = {0, 0, 4};
  EXPECT_FALSE(grid.IsSound());
}

}  // namespace
}  // namespace tolv::puzzles
