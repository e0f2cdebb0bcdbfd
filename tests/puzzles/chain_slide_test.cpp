#include "puzzles/chain_slide.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Way = ChainRules::Way;

ChainRules Board() {
  return {.rows = {".....", ".#...", "...#.", "....."}, .chains = {{0, 5, 10}, {4, 9}}, .targets = {2, 14}};
}

TEST(ChainRules, TheBodyFollowsTheHeadAndTheLastCellComesFree) {
  ChainRules rules = Board();
  EXPECT_TRUE(rules.Step(0, Way::kRight));
  EXPECT_EQ(rules.chains[0], (std::vector<int>{1, 0, 5}));
  EXPECT_TRUE(rules.IsFree(10));
  EXPECT_FALSE(rules.IsFree(5));
}

TEST(ChainRules, AHeadStopsAtAnEdgeAWallAnotherChainAndItsOwnBody) {
  ChainRules rules = Board();
  const ChainRules before = rules;
  EXPECT_FALSE(rules.Step(0, Way::kLeft));   // the edge
  EXPECT_FALSE(rules.Step(0, Way::kUp));     // the edge
  EXPECT_FALSE(rules.Step(0, Way::kDown));   // its own body
  EXPECT_FALSE(rules.Step(1, Way::kRight));  // the edge, not the next row
  EXPECT_FALSE(rules.Step(1, Way::kDown));   // its own body
  EXPECT_EQ(rules.chains, before.chains);
  rules.chains[1] = {6, 7};
  EXPECT_FALSE(rules.Step(1, Way::kLeft));  // the wall
}

TEST(ChainRules, AStepCountStopsWhereTheHeadIsBlocked) {
  ChainRules rules = Board();
  EXPECT_EQ(rules.Steps(0, Way::kRight, 5), 3);  // up to the other chain's head at 4
  EXPECT_EQ(rules.chains[0].front(), 3);
}

TEST(ChainRules, IsSolvedWhenEveryHeadIsOnItsTarget) {
  ChainRules rules = Board();
  for (const auto& [chain, way] :
       {std::pair{0, Way::kRight}, {0, Way::kRight}, {1, Way::kLeft}, {1, Way::kDown}, {1, Way::kRight}}) {
    ASSERT_TRUE(rules.Step(chain, way));
    EXPECT_FALSE(rules.IsSolved());
  }
  ASSERT_TRUE(rules.Step(1, Way::kDown));
  EXPECT_TRUE(rules.IsSolved());
}

TEST(ChainDrag, PicksItsAxisPastTheThresholdAndStepsAtHalfACell) {
  const struct {
    Vec2 moved;
    bool picked;
  } kCases[] = {{{10, 0}, false}, {{8, -8}, false}, {{11, 11}, false}, {{11, 0}, true}, {{3, -11}, true}};
  for (const auto& each : kCases) {
    ChainRules rules = Board();
    ChainDrag drag;
    EXPECT_EQ(drag.Move(rules, 1, each.moved, 120), ChainDrag::Outcome::kFollowing);
    EXPECT_EQ(drag.way.has_value(), each.picked) << each.moved.x << " " << each.moved.y;
  }
  ChainRules rules = Board();
  ChainDrag drag;
  EXPECT_EQ(drag.Move(rules, 0, {60, 5}, 120), ChainDrag::Outcome::kFollowing);
  EXPECT_EQ(drag.Shift(), Vec2(60, 0));
  // Past half a cell the chain steps, and the head is a little short of its new cell's middle.
  EXPECT_EQ(drag.Move(rules, 0, {61, 40}, 120), ChainDrag::Outcome::kStepped);
  EXPECT_EQ(rules.chains[0], (std::vector<int>{1, 0, 5}));
  EXPECT_EQ(drag.Shift(), Vec2(-59, 0));
  // A fast pointer steps as far as it has gone; going on into the other chain ends the drag.
  EXPECT_EQ(drag.Move(rules, 0, {420, 0}, 120), ChainDrag::Outcome::kStepped);
  EXPECT_EQ(rules.chains[0].front(), 3);
  EXPECT_EQ(drag.Move(rules, 0, {540, 0}, 120), ChainDrag::Outcome::kEnded);
  EXPECT_EQ(rules.chains[0].front(), 3);
}

TEST(ChainDrag, DraggingBackOntoItsOwnBodyEndsTheDrag) {
  ChainRules rules = Board();
  ChainDrag drag;
  ASSERT_EQ(drag.Move(rules, 0, {130, 0}, 120), ChainDrag::Outcome::kStepped);
  EXPECT_EQ(drag.Move(rules, 0, {-10, 0}, 120), ChainDrag::Outcome::kEnded);
  EXPECT_EQ(rules.chains[0], (std::vector<int>{1, 0, 5}));
}

}  // namespace
}  // namespace tolv::puzzles
