#include "puzzles/stealth_maze.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Way = StealthMazeRules::Way;
using Cell = StealthMazeRules::Cell;

TEST(StealthMazeRules, AWatcherStepsTowardsAPlayerItSeesAndCatchesItWhenNextToIt) {
  StealthMazeRules rules({"P..E", "....", "...g"});
  EXPECT_FALSE(rules.CanStep(Way::kLeft));  // the edge
  ASSERT_TRUE(rules.StepPlayer(Way::kRight));
  EXPECT_EQ(rules.React(), std::vector<size_t>{0});  // two cells away: steps next to the player
  EXPECT_EQ(rules.watchers[0], (Cell{0, 2}));
  EXPECT_FALSE(rules.IsCaught());
  EXPECT_FALSE(rules.CanStep(Way::kRight));  // nobody steps onto a watcher
  ASSERT_TRUE(rules.StepPlayer(Way::kDown));
  EXPECT_TRUE(rules.React().empty());  // out of its row and column, it stays
  ASSERT_TRUE(rules.StepPlayer(Way::kRight));
  rules.React();  // right beside it now, seen from above
  EXPECT_TRUE(rules.IsCaught());
  rules.Restart();
  EXPECT_EQ(rules.player, (Cell{0, 0}));
  EXPECT_EQ(rules.watchers[0], (Cell{0, 3}));
}

TEST(StealthMazeRules, HidingPlacesAndMissingCellsEndALookButOtherWatchersDoNot) {
  StealthMazeRules rules({"E.hP", "E#.g", "E.E."});
  EXPECT_FALSE(rules.Sees(0));  // the hiding place is between them
  EXPECT_FALSE(rules.IsWatched({0, 3}));
  rules.player = {0, 2};  // on the hiding place itself, beside the watcher's row
  EXPECT_FALSE(rules.Sees(0));
  EXPECT_FALSE(rules.IsWatched({0, 2}));
  rules.player = {1, 2};
  EXPECT_FALSE(rules.Sees(1));  // the missing cell
  rules.player = {2, 3};
  EXPECT_TRUE(rules.Sees(3));  // along the bottom row, past nobody
  EXPECT_TRUE(rules.Sees(2));  // past the other watcher
}

TEST(StealthMazeRules, AWatcherStepsAlongTheLineItSeesThePlayerOn) {
  StealthMazeRules rules({"P..", "...", "E.."});
  Way way{};
  ASSERT_TRUE(rules.Sees(0, &way));
  EXPECT_EQ(way, Way::kUp);
  rules = StealthMazeRules({"...", "...", "E.P"});
  ASSERT_TRUE(rules.Sees(0, &way));
  EXPECT_EQ(way, Way::kRight);
  rules.React();
  EXPECT_EQ(rules.watchers[0], (Cell{2, 1}));
}

TEST(StealthMazeRules, AGoalWins) {
  StealthMazeRules rules({"Pg"});
  EXPECT_FALSE(rules.HasWon());
  rules.StepPlayer(Way::kRight);
  EXPECT_TRUE(rules.HasWon());
}

}  // namespace
}  // namespace tolv::puzzles
