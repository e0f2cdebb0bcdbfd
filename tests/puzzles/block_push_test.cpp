/*
 * Moves a car over small text maps and checks when a step moves, pushes or does nothing. In the
 * maps c is the car, b a movable block, x a fixed one and T a target, while B and X are such
 * blocks already on a target. A push shifts car and block together, and one Undo takes both back.
 */
#include "puzzles/block_push.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Move = BlockPushRules::Move;

TEST(BlockPushRules, PushesOneMovableBlockIntoAFreeLocationAndUndoesOnlyTheLastMove) {
  BlockPushRules rules({"c.b.T", "..x..", ".bb.#"});
  ASSERT_TRUE(rules.IsSound());
  EXPECT_EQ(rules.Step(-1, 0), Move::kNone) << "off the board";
  EXPECT_EQ(rules.Step(0, 1), Move::kMoved);
  EXPECT_EQ(rules.Step(0, 1), Move::kPushed);
  EXPECT_EQ(rules.Pieces()[1].column, 3);
  ASSERT_TRUE(rules.Undo());
  EXPECT_EQ(rules.Pieces()[0].column, 1) << "the car goes back";
  EXPECT_EQ(rules.Pieces()[1].column, 2) << "and the block it pushed";
  EXPECT_FALSE(rules.Undo()) << "only one move is kept";

  // Undo left the car in column 1, so this step down puts it right beside the fixed block in
  // column 2.
  EXPECT_EQ(rules.Step(1, 0), Move::kMoved);
  EXPECT_EQ(rules.Step(0, 1), Move::kNone) << "a fixed block stops the car";
  EXPECT_EQ(rules.Step(1, 0), Move::kNone) << "two blocks in a row do not move";
}

TEST(BlockPushRules, IsSolvedWhenEveryTargetHoldsAMovableBlock) {
  BlockPushRules rules({"cbT", "..X"});
  EXPECT_FALSE(rules.IsSolved());
  EXPECT_EQ(rules.Step(0, 1), Move::kPushed);
  EXPECT_FALSE(rules.IsSolved()) << "a fixed block on a target does not count";
  EXPECT_FALSE(BlockPushRules({"cc.T"}).IsSound());
  EXPECT_FALSE(BlockPushRules({"c.b", "."}).IsSound());
  EXPECT_TRUE(BlockPushRules({"cbB"}).IsSolved()) << "already there";
  BlockPushRules one({"cbT"});
  one.Step(0, 1);
  EXPECT_TRUE(one.IsSolved());
  EXPECT_EQ(one.Step(0, 1), Move::kNone) << "against the edge";
}

}  // namespace
}  // namespace tolv::puzzles
