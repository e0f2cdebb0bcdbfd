#include "puzzles/hold_to_move.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Way = HoldRules::Way;

TEST(HoldRules, MovesWhileHeldAndStopsAtItsBound) {
  HoldRules rules{.low = -5, .high = 5, .speed = 3, .held = Way::kUp};
  float y = rules.Step(0, 1);
  EXPECT_FLOAT_EQ(y, 3);
  // Past the bound it stops there, and the next frame ends the hold.
  y = rules.Step(y, 1);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_EQ(rules.held, Way::kUp);
  y = rules.Step(y, 1);
  EXPECT_FLOAT_EQ(y, 5);
  EXPECT_EQ(rules.held, Way::kNone);
  // Held the same way again, it moves no further; the other way it goes down.
  rules.held = Way::kUp;
  EXPECT_FLOAT_EQ(rules.Step(y, 1), 5);
  EXPECT_EQ(rules.held, Way::kNone);
  rules.held = Way::kDown;
  EXPECT_FLOAT_EQ(rules.Step(y, 4), -5);
}

TEST(HoldRules, NothingHeldMovesNothing) {
  HoldRules rules;
  EXPECT_FLOAT_EQ(rules.Step(1.5f, 1), 1.5f);
}

}  // namespace
}  // namespace tolv::puzzles
