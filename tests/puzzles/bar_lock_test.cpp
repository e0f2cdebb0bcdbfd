#include "puzzles/bar_lock.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

// Two rows of five cells. A bar of two on row 0 between columns 0 and 3, a bar of one on row 1 between 0 and 4, and a
// pin in column 2 that is up on row 0 or down on row 1. The buttons are at column 4 of row 0 and column 2 of row 1.
BarRules Board() {
  return {.bars = {{.row = 0, .length = 2, .left = 0, .least = 0, .most = 3},
                   {.row = 1, .length = 1, .left = 4, .least = 0, .most = 4}},
          .pins = {{.column = 2, .upper = 0, .lower = 1, .up = false}},
          .buttons = {{4, 0}, {2, 1}}};
}

TEST(BarRules, ABarSlidesACellAtATimeWithinItsLimits) {
  BarRules rules = Board();
  EXPECT_FALSE(rules.Slide(0, -1)) << "at its left limit";
  EXPECT_TRUE(rules.Slide(0, 1));
  EXPECT_EQ(rules.bars[0].left, 1);
  EXPECT_FALSE(rules.Slide(1, 1)) << "at its right limit";
  EXPECT_TRUE(rules.Slide(1, -1));
  EXPECT_EQ(rules.bars[1].left, 3);
}

TEST(BarRules, NothingPassesThroughAnythingElse) {
  BarRules rules = Board();
  rules.pins[0].up = true;
  EXPECT_FALSE(rules.Slide(0, 1)) << "the pin stands in column 2";
  EXPECT_EQ(rules.bars[0].left, 0);
  EXPECT_TRUE(rules.Flip(0));
  EXPECT_TRUE(rules.Slide(0, 1)) << "once the pin is down";
  EXPECT_TRUE(rules.Slide(1, -1));
  EXPECT_FALSE(rules.Slide(1, -1)) << "the pin, now down, stands in the lower bar's way";
  EXPECT_EQ(rules.bars[1].left, 3);
}

TEST(BarRules, APinJumpsOnlyToAFreeCell) {
  BarRules rules = Board();
  EXPECT_TRUE(rules.Flip(0));
  EXPECT_TRUE(rules.pins[0].up);
  rules.bars[0].left = 1;  // Now over column 2 of row 0.
  EXPECT_TRUE(rules.Flip(0)) << "down is free";
  EXPECT_FALSE(rules.Flip(0)) << "up is taken by the bar";
  EXPECT_FALSE(rules.pins[0].up);
}

TEST(BarRules, TheLockOpensWhenEveryButtonIsCoveredWhateverMovedLast) {
  BarRules rules = Board();
  rules.pins[0].up = true;
  EXPECT_FALSE(rules.IsOpen());
  rules.bars[0].left = 3;
  EXPECT_TRUE(rules.IsLit(0));
  EXPECT_FALSE(rules.IsOpen());
  EXPECT_TRUE(rules.Flip(0)) << "the pin comes down onto the second button";
  EXPECT_TRUE(rules.IsOpen());
  EXPECT_FALSE(BarRules{}.IsOpen()) << "a lock without buttons never opens";
}

}  // namespace
}  // namespace tolv::puzzles
