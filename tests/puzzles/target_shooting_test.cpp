/*
 * Checks a quiver that counts arrows and decides shots, and a target that swings as time is
 * advanced. A shot is decided at once by Fire, or in two steps by Loose and then Arrive. After a
 * miss nothing more is shot until Returned is called, and after a hit nothing more is shot at all.
 * The quiver is simply told whether the target is in line, so each half is tested without the
 * other.
 */
#include "puzzles/target_shooting.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

TEST(QuiverRules, AShotInLineHitsAtOnceWithoutAnArrowAndEndsTheGame) {
  QuiverRules quiver;
  EXPECT_EQ(quiver.Fire(/*inLine=*/true), QuiverRules::Shot::kHit);
  EXPECT_EQ(quiver.count, QuiverRules::kFull);
  EXPECT_FALSE(quiver.inFlight);
  EXPECT_EQ(quiver.Fire(false), QuiverRules::Shot::kIgnored);
}

TEST(QuiverRules, NothingIsShotWhileAnArrowFlies) {
  QuiverRules quiver;
  EXPECT_EQ(quiver.Fire(false), QuiverRules::Shot::kMiss);
  EXPECT_EQ(quiver.Fire(true), QuiverRules::Shot::kIgnored);
  EXPECT_EQ(quiver.count, 9);
  quiver.Returned();
  EXPECT_EQ(quiver.Fire(true), QuiverRules::Shot::kHit);
}

TEST(QuiverRules, TheTenthMissRefillsTheQuiverToTen) {
  QuiverRules quiver;
  for (int miss = 1; miss <= QuiverRules::kFull; ++miss) {
    ASSERT_EQ(quiver.Fire(false), QuiverRules::Shot::kMiss);
    EXPECT_EQ(quiver.Returned(), miss == QuiverRules::kFull) << miss;
    // The refill comes with Returned, not with the shot: the count goes 9, 8 and so on to 1, and
    // the tenth return brings it back to 10.
    EXPECT_EQ(quiver.count, miss == QuiverRules::kFull ? QuiverRules::kFull : QuiverRules::kFull - miss) << miss;
  }
}

TEST(SwingRules, TheTargetIsInLineOnlyNearTheMiddleOfItsSwing) {
  SwingRules swing{.span = 300, .window = 50, .period = 4};
  EXPECT_TRUE(swing.InLine());
  swing.Advance(1);  // a quarter of the swing: at its right end
  EXPECT_NEAR(swing.Offset(), 300, 0.01);
  EXPECT_FALSE(swing.InLine());
  swing.Advance(1);
  EXPECT_TRUE(swing.InLine());
  swing.Advance(1);
  EXPECT_NEAR(swing.Offset(), -300, 0.01);
  swing.Advance(1);
  // Four seconds make one whole period, so the elapsed time wraps to 0 instead of growing to 4.
  EXPECT_NEAR(swing.elapsed, 0, 0.001);
}

TEST(QuiverRules, ALoosedArrowIsDecidedWhereItArrives) {
  QuiverRules quiver;
  ASSERT_TRUE(quiver.Loose());
  EXPECT_FALSE(quiver.Loose());  // one at a time
  EXPECT_EQ(quiver.Arrive(/*inLine=*/false), QuiverRules::Shot::kMiss);
  EXPECT_EQ(quiver.Arrive(true), QuiverRules::Shot::kIgnored);  // a miss is decided once
  EXPECT_EQ(quiver.count, 9);
  EXPECT_FALSE(quiver.Loose());  // still on its way back
  quiver.Returned();
  ASSERT_TRUE(quiver.Loose());
  EXPECT_EQ(quiver.Arrive(true), QuiverRules::Shot::kHit);
  EXPECT_EQ(quiver.count, 9);  // the hit costs no arrow
  EXPECT_FALSE(quiver.Loose());
}

TEST(SwingRules, SaysWhetherTheTargetWillBeInLineLater) {
  SwingRules swing{.span = 300, .window = 50, .period = 4, .elapsed = 3.8f};  // coming in from the left
  EXPECT_FALSE(swing.InLine());
  EXPECT_TRUE(swing.InLineAfter(0.1f));
  // 3.8 and 0.5 seconds make 4.3, which is 0.3 into the next swing and already out of line on the
  // other side.
  EXPECT_FALSE(swing.InLineAfter(0.5f));
}

}  // namespace
}  // namespace tolv::puzzles
