/*
 * Checks a maze in which a step given to one figure is copied by its partner. The tests share a
 * small board of numbered places, some adding a key with its lock or a guard, and follow both
 * figures through a series of steps. A step is judged by the figure it is given to: if that one is
 * stopped, neither moves. Guards move by the seconds passed to Advance, not by the figures' steps.
 */
#include "puzzles/paired_maze.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Way = PairedMazeRules::Way;

// 0 1 2 3
// 4 # 6 7
// 8 9 10 11
PairedMazeRules Board(std::vector<PairedMazeRules::Key> keys = {}, std::vector<PairedMazeRules::Guard> guards = {}) {
  return {{"....", ".#..", "...."}, {{0, 3, 1}, {8, 10, 0}}, std::move(keys), std::move(guards)};
}

TEST(PairedMazeRules, ThePartnerCopiesTheStepWhereItCanAndStaysWhereItCannot) {
  PairedMazeRules rules = Board();
  EXPECT_TRUE(rules.Move(0, Way::kRight));
  EXPECT_EQ(rules.CellOf(0), 1);
  EXPECT_EQ(rules.CellOf(1), 9);
  EXPECT_FALSE(rules.Move(0, Way::kDown));  // into the wall: neither moves
  EXPECT_FALSE(rules.Move(1, Way::kUp));
  EXPECT_EQ(rules.CellOf(1), 9);
  EXPECT_TRUE(rules.Move(1, Way::kLeft));  // led from the other side
  EXPECT_EQ(rules.CellOf(0), 0);
  EXPECT_TRUE(rules.Move(0, Way::kDown));  // the partner has the edge below it, and stays
  EXPECT_EQ(rules.CellOf(0), 4);
  EXPECT_EQ(rules.CellOf(1), 8);
}

TEST(PairedMazeRules, AFigureOnItsGoalStaysThereWhenItsPartnerMoves) {
  PairedMazeRules rules = Board();
  rules.Move(1, Way::kRight);  // 9 and 1
  rules.Move(1, Way::kRight);  // 10, its goal; and 2
  EXPECT_TRUE(rules.HasArrived(1));
  EXPECT_FALSE(rules.Move(1, Way::kLeft));
  // Place 11 beside the second figure is free, so it is the goal that holds it on 10.
  EXPECT_TRUE(rules.Move(0, Way::kRight));
  EXPECT_EQ(rules.CellOf(0), 3);
  EXPECT_EQ(rules.CellOf(1), 10);
  EXPECT_TRUE(rules.IsSolved());
}

TEST(PairedMazeRules, ALockedPlaceTurnsBothAwayUntilAFigureStandsOnItsKey) {
  PairedMazeRules rules = Board({{.cell = 4, .lock = 2}});
  EXPECT_TRUE(rules.HasWay(0, Way::kRight));
  rules.Move(0, Way::kRight);
  EXPECT_TRUE(rules.HasWay(0, Way::kRight));  // the way is shown, locked or not
  EXPECT_FALSE(rules.Move(0, Way::kRight));
  rules.Move(1, Way::kLeft);  // the partner steps onto the key
  // This also shows that the refused step left the second figure on 9: had it gone on to 10, its
  // goal, it could not have come back.
  ASSERT_EQ(rules.CellOf(1), 8);
  // The first figure is on 0 with the edge to its left, so nobody moves.
  rules.Move(0, Way::kLeft);
  rules.Move(1, Way::kUp);
  EXPECT_TRUE(rules.IsKeyTaken(0));
  EXPECT_FALSE(rules.IsLocked(2));
  rules.Restart();
  EXPECT_TRUE(rules.IsLocked(2));
}

TEST(PairedMazeRules, AGuardWalksItsBeatWaitsAtTheEndsAndCatchesWhomItMeets) {
  PairedMazeRules rules({"....", ".#..", "...."}, {{.start = 0, .goal = 11}}, {},
                        {{.from = 7, .to = 11, .stepSeconds = 0.5f, .waitSeconds = 1}});
  EXPECT_FALSE(rules.Advance(0.4f));
  EXPECT_EQ(rules.GuardCell(0), 7);
  EXPECT_FALSE(rules.Advance(0.1f));
  EXPECT_EQ(rules.GuardCell(0), 11);
  EXPECT_FALSE(rules.Advance(0.9f));  // waiting
  EXPECT_EQ(rules.GuardCell(0), 11);
  // The wait at 11 ends 1.5 s after the start and the step back takes 0.5 s more, which makes the
  // 2.0 s run so far.
  EXPECT_FALSE(rules.Advance(0.6f));
  EXPECT_EQ(rules.GuardCell(0), 7);
  for (int step = 0; step < 3; ++step) rules.Move(0, Way::kRight);
  EXPECT_FALSE(rules.Caught());
  // No time passes during these steps, so the guard is still on 7, and it is the figure's own move
  // that gets it caught.
  rules.Move(0, Way::kDown);  // into the guard's place
  EXPECT_TRUE(rules.Caught());
}

TEST(PairedMazeRules, AGuardSteppingOntoAFigureCatchesIt) {
  PairedMazeRules rules = Board({}, {{.from = 11, .to = 8, .stepSeconds = 0.5f}});
  // One call covers two steps of 0.5 s, from 11 over 10 to 9.
  EXPECT_FALSE(rules.Advance(1.0f));  // at 9
  EXPECT_TRUE(rules.Advance(0.5f));   // at 8, on the second figure
}

}  // namespace
}  // namespace tolv::puzzles
