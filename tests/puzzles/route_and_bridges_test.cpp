/*
 * Tests two puzzles' rules as plain data, without a level. In the route puzzle a walk uses up
 * edges and must visit all nodes by the time it stands on the goal; in the bridge puzzle each
 * bridge laid lowers the numbers left at both its ends. Reset prepares either board before its
 * first move and clears it for another run.
 */
#include <gtest/gtest.h>

#include "puzzles/bridges.h"
#include "puzzles/node_route.h"

namespace tolv::puzzles {
namespace {

using Way = RouteRules::Way;

// 0 - 1 - 5
// |   |   |
// 2 - 3 - 4 (goal)
RouteRules Board() {
  // Up is the larger y, so node 0 at {0, 1} lies above node 2 at {0, 0}. Move returns the index of
  // the edge walked, or -1 for no move.
  RouteRules rules{.nodes = {{0, 1}, {1, 1}, {0, 0}, {1, 0}, {2, 0}, {2, 1}},
                   .edges = {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {3, 4}, {1, 5}, {5, 4}},
                   .start = 0,
                   .goal = 4};
  rules.Reset();
  return rules;
}

TEST(RouteRules, MovesAlongTheEdgeThatLeadsThatWayAndOnlyOnce) {
  RouteRules rules = Board();
  EXPECT_EQ(rules.Move(Way::kLeft), -1);  // no edge
  EXPECT_EQ(rules.Move(Way::kRight), 0);
  EXPECT_EQ(rules.at, 1);
  EXPECT_EQ(rules.Move(Way::kLeft), -1);  // walked, from this end too
  EXPECT_EQ(rules.at, 1);
  EXPECT_EQ(rules.Move(Way::kDown), 2);
  EXPECT_EQ(rules.at, 3);
}

TEST(RouteRules, TheGoalReachedEarlyFailsAndAResetForgetsTheRun) {
  RouteRules rules = Board();
  // Walks 0, 1, 3, 4 and so reaches the goal with nodes 2 and 5 unvisited.
  for (const Way way : {Way::kRight, Way::kDown, Way::kRight}) ASSERT_GE(rules.Move(way), 0);
  EXPECT_TRUE(rules.Failed());
  EXPECT_FALSE(rules.IsSolved());
  rules.Reset();
  EXPECT_EQ(rules.at, 0);
  EXPECT_TRUE(rules.visited[0]);
  EXPECT_FALSE(rules.visited[1]);
  EXPECT_EQ(rules.Move(Way::kRight), 0);  // walkable again
}

TEST(RouteRules, IsSolvedOnTheGoalWithEveryNodeVisited) {
  RouteRules rules = Board();
  // Walks 0, 2, 3, 1, 5; the last step down then takes the edge to the goal with all six nodes
  // visited.
  for (const Way way : {Way::kDown, Way::kRight, Way::kUp, Way::kRight}) {
    ASSERT_GE(rules.Move(way), 0);
    EXPECT_FALSE(rules.AtGoal());
  }
  EXPECT_FALSE(rules.AllVisited());
  ASSERT_GE(rules.Move(Way::kDown), 0);
  EXPECT_TRUE(rules.IsSolved());
}

TEST(RouteRules, TheNearestNodeThatWayIsTheNeighbour) {
  // Nodes 1 and 2 both lie to the right, at distances 3 and 1, so the nearer one wins although its
  // edge is listed second.
  RouteRules rules{.nodes = {{0, 0}, {3, 0}, {1, 0}}, .edges = {{0, 1}, {0, 2}}, .start = 0, .goal = 1};
  rules.Reset();
  EXPECT_EQ(rules.EdgeToward(Way::kRight), 1);
}

BridgeRules Triangle() {
  BridgeRules rules{.numbers = {2, 3, 1}, .pairs = {{0, 1}, {1, 2}}};
  rules.Reset();
  return rules;
}

TEST(BridgeRules, ABridgeLowersBothNumbersAndPairsEitherWayRound) {
  BridgeRules rules = Triangle();
  EXPECT_TRUE(rules.Lay(0, 1));
  EXPECT_TRUE(rules.Lay(1, 0));
  EXPECT_EQ(rules.Between(1, 0), 2);
  // Two bridges took 2 from both ends: 2 became 0 and 3 became 1.
  EXPECT_EQ(rules.left, (std::vector<int>{0, 1, 1}));
  EXPECT_FALSE(rules.Lay(0, 1));  // tile 0 is full
  EXPECT_FALSE(rules.Lay(0, 2));  // never allowed to meet
  EXPECT_FALSE(rules.Lay(2, 2));
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_TRUE(rules.Lay(2, 1));
  EXPECT_TRUE(rules.IsSolved());
  rules.Reset();
  EXPECT_EQ(rules.left, rules.numbers);
  EXPECT_TRUE(rules.laid.empty());
}

}  // namespace
}  // namespace tolv::puzzles
