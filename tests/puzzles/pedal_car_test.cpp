/*
 * Checks the motion of a car driven by two pedals and two lane buttons, one frame of a sixtieth of
 * a second at a time. Press and Release set what the following steps do, while a nudge changes
 * speed or lane at once, without a step. Several tests set fields directly to start from a chosen
 * state, and speed, needle and lane position are each tried at their bounds.
 */
#include "puzzles/pedal_car.h"

#include <gtest/gtest.h>

namespace tolv::puzzles {
namespace {

using Pedal = PedalCarRules::Pedal;
constexpr float kFrame = 1.f / 60;

TEST(PedalCarRules, TheAcceleratorSpeedsUpToTheTopAndTheCarCoastsToAStopWithoutIt) {
  PedalCarRules rules{.acceleratorPush = 0.02f, .maxSpeed = 1};
  rules.Press(Pedal::kAccelerator);
  for (int i = 0; i < 10; ++i) rules.Step(kFrame);
  EXPECT_NEAR(rules.speed, 0.2f, 1e-5);
  EXPECT_TRUE(rules.wheelsTurning);
  for (int i = 0; i < 100; ++i) rules.Step(kFrame);
  EXPECT_FLOAT_EQ(rules.speed, 1);
  const float x = rules.x;
  rules.Release();
  EXPECT_FALSE(rules.wheelsTurning);
  // The speed drops from 1 to 0.98 before the car is moved, so the distance uses the lower value.
  rules.Step(kFrame);
  // Both pedals carry the car on by a frame's speed.
  EXPECT_NEAR(rules.x - x, 2 * 0.98f, 1e-4);
  for (int i = 0; i < 100; ++i) rules.Step(kFrame);
  EXPECT_EQ(rules.speed, 0);
}

TEST(PedalCarRules, TheBrakeShowsItsTrailsOnlyWhileItHoldsAMovingCarBack) {
  PedalCarRules rules{.brakePush = -0.05f};
  rules.Press(Pedal::kBrake);
  rules.Step(kFrame);
  EXPECT_FALSE(rules.braking);
  rules.speed = 0.12f;
  rules.Step(kFrame);
  EXPECT_TRUE(rules.braking);
  EXPECT_NEAR(rules.speed, 0.07f, 1e-5);
  rules.Step(kFrame);
  // These two steps go from 0.07 to 0.02 and then below zero, where the speed is held at 0 and the
  // trails end.
  rules.Step(kFrame);
  EXPECT_EQ(rules.speed, 0);
  EXPECT_FALSE(rules.braking);
}

TEST(PedalCarRules, TheNeedleIsPutBackAtItsEnds) {
  const struct {
    float needle;
    float rate;
    float after;
    float rateAfter;
  } kCases[] = {{-129.6f, 0.5f, -128, 0.5f}, {100.6f, 0.5f, 99, 0}, {200, 0.5f, 200, 0.5f}};
  // The two ends differ: the low one puts the needle at -128 and keeps its rate, the high one puts
  // it at 99 and clears the rate. At 200 both stay as they are, so this is no plain clamp.
  for (const auto& each : kCases) {
    PedalCarRules rules;
    rules.Press(Pedal::kBrake);
    rules.needle = each.needle;
    rules.needleRate = each.rate;
    rules.Step(kFrame);
    EXPECT_FLOAT_EQ(rules.needle, each.after) << each.needle;
    EXPECT_NEAR(rules.needleRate, each.rateAfter, 1e-5) << each.needle;
  }
  EXPECT_EQ(PedalCarRules::WholeAngle(1.9f), 0);
  EXPECT_EQ(PedalCarRules::WholeAngle(-1), -1);
  EXPECT_EQ(PedalCarRules::WholeAngle(270.5f), -90);
}

TEST(PedalCarRules, TheLaneButtonsKeepTheCarBetweenItsBounds) {
  PedalCarRules rules{.laneSpeed = 60, .top = 30, .bottom = -30};
  rules.lane = 1;
  // At 60 a second the car moves one unit a frame and would reach 60 if the bound did not hold it
  // at 30.
  for (int i = 0; i < 60; ++i) rules.Step(kFrame);
  EXPECT_FLOAT_EQ(rules.y, 30);
  rules.lane = -1;
  for (int i = 0; i < 120; ++i) rules.Step(kFrame);
  EXPECT_FLOAT_EQ(rules.y, -30);
}

// A press that is let go at once still carries the car a good way down the strip, and holding on carries it further.
TEST(PedalCarRules, ATapOnTheAcceleratorIsSeenToMoveTheCarAndHoldingItMovesItFurther) {
  const auto travel = [](int heldFrames) {
    PedalCarRules rules;
    rules.Press(Pedal::kAccelerator);
    rules.Nudge(Pedal::kAccelerator);
    for (int i = 0; i < heldFrames; ++i) rules.Step(kFrame);
    rules.Release();
    // The limit of 600 frames lets a car that does not stop fail the check below instead of
    // hanging the test.
    for (int i = 0; i < 600 && rules.speed > 0; ++i) rules.Step(kFrame);
    EXPECT_EQ(rules.speed, 0);
    return rules.x;
  };
  const float tapped = travel(0);
  EXPECT_GT(tapped, 100);
  EXPECT_GT(travel(60), 2 * tapped);
}

TEST(PedalCarRules, ATapOnTheBrakeOrALaneButtonActsAtOnce) {
  PedalCarRules rules{.brakePush = -0.05f, .laneSpeed = 200, .top = 70, .bottom = -70};
  rules.speed = 1;
  rules.Nudge(Pedal::kBrake);
  EXPECT_NEAR(rules.speed, 0.25f, 1e-5);
  // The first nudge took 0.75, more than the 0.25 that is left, so the speed ends at 0 and does
  // not turn negative.
  rules.Nudge(Pedal::kBrake);
  EXPECT_EQ(rules.speed, 0);
  // A pedal tapped at full speed leaves it there.
  rules.speed = rules.maxSpeed;
  rules.Nudge(Pedal::kAccelerator);
  EXPECT_FLOAT_EQ(rules.speed, rules.maxSpeed);

  rules.NudgeLane(1);
  EXPECT_FLOAT_EQ(rules.y, 50);
  rules.NudgeLane(1);
  EXPECT_FLOAT_EQ(rules.y, 70);
  // The way back counts from the bound, 70 - 50, and not from the 100 that two nudges would have
  // made.
  rules.NudgeLane(-1);
  EXPECT_FLOAT_EQ(rules.y, 20);
}

}  // namespace
}  // namespace tolv::puzzles
