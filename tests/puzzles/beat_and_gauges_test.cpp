/*
 * Runs the arrow lane, the tap gauge, the alert meter and the shooting rules without a level
 * around them. Time passes in chosen amounts through Advance, so each expected value can be worked
 * out from the test's own numbers. A press, tap or shot acts on the state that the steps before it
 * left, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include "puzzles/alert_meter.h"
#include "puzzles/dance_sneak.h"
#include "puzzles/tap_gauge.h"
#include "puzzles/target_shooting.h"

namespace tolv::puzzles {
namespace {

using Direction = BeatRules::Direction;
using Press = BeatRules::Press;

// An arrow crosses the lane in 2 s, so the circle from 0.5 to 0.9 is open from 1.0 s to 1.8 s
// after it sets off.
BeatRules Beat() {
  BeatRules rules{.travelSeconds = 2, .circleFrom = 0.5f, .circleTo = 0.9f, .strides = 2};
  rules.Start(Direction::kLeft);
  return rules;
}

// Two strides take two right presses, and the third press falls in the jump. Every press here
// comes at 0.6 of the lane, which works only because a right press puts elapsed back to 0.
TEST(BeatRules, ARightPressInTheCircleWalksOnAndTheOneInTheJumpWins) {
  BeatRules rules = Beat();
  rules.Advance(1.2f);
  EXPECT_EQ(rules.Pressed(Direction::kLeft, Direction::kUp), Press::kRight);
  EXPECT_EQ(rules.arrow, Direction::kUp);
  EXPECT_EQ(rules.elapsed, 0);
  rules.Advance(1.2f);
  EXPECT_EQ(rules.Pressed(Direction::kUp, Direction::kDown), Press::kRight);
  EXPECT_TRUE(rules.InJump());
  rules.Advance(1.2f);
  EXPECT_EQ(rules.Pressed(Direction::kDown, Direction::kLeft), Press::kWon);
  EXPECT_EQ(rules.Pressed(Direction::kDown, Direction::kLeft), Press::kIgnored);
}

TEST(BeatRules, AWrongPressAnEarlyPressAndALateArrowAllGetTheHeroCaught) {
  BeatRules wrong = Beat();
  wrong.Advance(1.2f);
  EXPECT_EQ(wrong.Pressed(Direction::kRight, Direction::kUp), Press::kCaught);
  BeatRules early = Beat();
  early.Advance(0.5f);
  EXPECT_EQ(early.Pressed(Direction::kLeft, Direction::kUp), Press::kCaught);
  BeatRules late = Beat();
  EXPECT_FALSE(late.Advance(1.9f));
  EXPECT_TRUE(late.Advance(0.2f));
  EXPECT_TRUE(late.caught);
  EXPECT_FALSE(late.Advance(1));  // and no new arrow starts
  EXPECT_EQ(late.Pressed(Direction::kLeft, Direction::kUp), Press::kIgnored);
}

// Only the first arrow of a go waits at the lane's start; the ones after a right press set off at once.
TEST(BeatRules, AnArrowGivenALeadStandsAtTheStartUntilTheLeadIsOver) {
  BeatRules rules{.travelSeconds = 2, .circleFrom = 0.5f, .circleTo = 0.9f, .strides = 2};
  rules.Start(Direction::kLeft, 1);
  EXPECT_FALSE(rules.Advance(0.8f));
  EXPECT_EQ(rules.Along(), 0);
  // 0.8 s and 1.4 s make 2.2 s; less the lead of 1 s, that is 1.2 s of travel, or 0.6 of the lane.
  rules.Advance(1.4f);
  EXPECT_FLOAT_EQ(rules.Along(), 0.6f);
  EXPECT_EQ(rules.Pressed(Direction::kLeft, Direction::kUp), Press::kRight);
  rules.Advance(1);
  EXPECT_FLOAT_EQ(rules.Along(), 0.5f);
}

TEST(TapGaugeRules, TwentyFourQuickTapsFromThreeTenthsFillIt) {
  TapGaugeRules rules;
  for (int tap = 1; tap < 24; ++tap) {
    // 24 steps of 0.05 lift 0.3 to 1.5, provided that the 0.1 s pauses are too short for any
    // sinking.
    ASSERT_EQ(rules.Tapped(), TapGaugeRules::Tap::kRaised) << tap;
    rules.Advance(0.1f);
  }
  EXPECT_EQ(rules.Tapped(), TapGaugeRules::Tap::kFull);
  EXPECT_EQ(rules.value, 1.5f);
  EXPECT_EQ(rules.Tapped(), TapGaugeRules::Tap::kIgnored);
  rules.Advance(5);
  EXPECT_EQ(rules.value, 1.5f);
}

TEST(TapGaugeRules, APauseLetsItSinkOnlyAfterTheWaitAndNoFurtherThanTheBottom) {
  TapGaugeRules rules{.value = 1.0f};
  rules.Tapped();
  rules.Advance(0.5f);
  rules.Advance(0.5f);  // 0.2 s of sinking
  EXPECT_NEAR(rules.value, 1.05f - 0.06f, 1e-5f);
  rules.Advance(10);
  EXPECT_EQ(rules.value, 0.3f);
}

TEST(TapGaugeRules, FiveQuickPullsFillARopeGaugeThatSinksByAShareOnlyAfterAFullSecond) {
  TapGaugeRules rules{.step = 0.2f, .fall = 1.5f, .bottom = 0, .top = 1, .wait = 1, .byShare = true, .value = 0};
  rules.Tapped();
  rules.Advance(1);
  EXPECT_EQ(rules.value, 0.2f);  // a pause of exactly the wait lets nothing go
  rules.Advance(0.1f);
  EXPECT_NEAR(rules.value, 0.2f - 0.2f * 1.5f * 0.1f, 1e-5f);
  // About 0.17 is left, so four pulls reach 0.97 and the fifth passes the top, where the value is
  // held at 1.
  for (int pull = 0; pull < 4; ++pull) rules.Tapped();
  EXPECT_EQ(rules.Tapped(), TapGaugeRules::Tap::kFull);
  EXPECT_EQ(rules.value, 1);
}

TEST(AlertRules, SightingsAddUpAndCatchAtNineTenths) {
  AlertRules rules;
  rules.watched = true;
  EXPECT_FALSE(rules.Advance(3));
  rules.watched = false;
  EXPECT_FALSE(rules.Advance(3));
  EXPECT_FLOAT_EQ(rules.Fill(), 0.6f);
  rules.watched = true;
  // Only watched time counts: 3 s gave 0.6, so 4.4 s gives 0.88 and 4.6 s gives 0.92, past the
  // catch at 0.9.
  EXPECT_FALSE(rules.Advance(1.4f));
  EXPECT_TRUE(rules.Advance(0.2f));  // 1.5 s into the second sighting
  EXPECT_FALSE(rules.watched);
  rules.Reset();
  EXPECT_EQ(rules.Fill(), 0);
  EXPECT_FALSE(rules.caught);
}

TEST(QuiverRules, AWrongShotLosesAndTakesNoMore) {
  QuiverRules quiver;
  EXPECT_EQ(quiver.Fire(false, true), QuiverRules::Shot::kWrong);
  EXPECT_EQ(quiver.Fire(true), QuiverRules::Shot::kIgnored);
  SwingRules swing{.span = 300, .window = 40, .period = 4, .wrongFrom = 250};
  // A quarter of the period brings the swing to 300, beyond the 250 of wrongFrom. With no
  // wrongFrom given, the same place is not wrong.
  swing.Advance(1);  // at the far right
  EXPECT_TRUE(swing.Wrong());
  EXPECT_FALSE((SwingRules{.span = 300, .period = 4, .elapsed = 1}.Wrong()));
}

}  // namespace
}  // namespace tolv::puzzles
