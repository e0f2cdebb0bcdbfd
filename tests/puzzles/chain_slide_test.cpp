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

// A finger's path, fed to the drag as a pointer does, a few pixels at a time.
ChainDrag::Outcome DragAlong(ChainRules& rules, ChainDrag& drag, size_t chain, const std::vector<Vec2>& corners) {
  constexpr int kFrames = 12;
  ChainDrag::Outcome last = ChainDrag::Outcome::kFollowing;
  for (size_t leg = 1; leg < corners.size(); ++leg) {
    for (int frame = 1; frame <= kFrames; ++frame) {
      const float t = static_cast<float>(frame) / kFrames;
      last = drag.Move(rules, chain, corners[leg - 1] + (corners[leg] - corners[leg - 1]) * t, 120);
      if (last == ChainDrag::Outcome::kEnded) return last;
    }
  }
  return last;
}

TEST(ChainDrag, AFingerThatTurnsCornersTakesTheHeadRoundThem) {
  ChainRules rules = Board();
  ChainDrag drag;
  // Left, down, right and down: the cyan lead's way round the block to its ring.
  EXPECT_NE(DragAlong(rules, drag, 1, {{0, 0}, {-120, 0}, {-120, -120}, {0, -120}, {0, -240}}),
            ChainDrag::Outcome::kEnded);
  EXPECT_EQ(rules.chains[1], (std::vector<int>{14, 9}));
  EXPECT_TRUE(rules.IsFree(4));
  // A finger a little off its row, and one that cuts a corner short, still go where it goes.
  rules = Board();
  drag = {};
  EXPECT_NE(DragAlong(rules, drag, 0, {{0, 0}, {130, 25}, {250, -20}, {240, 5}}), ChainDrag::Outcome::kEnded);
  EXPECT_EQ(rules.chains[0].front(), 2);
  rules = Board();
  drag = {};
  EXPECT_NE(DragAlong(rules, drag, 1, {{0, 0}, {-100, 0}, {-110, -130}}), ChainDrag::Outcome::kEnded);
  EXPECT_EQ(rules.chains[1], (std::vector<int>{8, 3}));
  // Round a corner into a block, the drag ends there.
  rules = Board();
  drag = {};
  EXPECT_EQ(DragAlong(rules, drag, 1, {{0, 0}, {-120, 0}, {-120, -240}}), ChainDrag::Outcome::kEnded);
  EXPECT_EQ(rules.chains[1], (std::vector<int>{8, 3}));
}

}  // namespace
}  // namespace tolv::puzzles
