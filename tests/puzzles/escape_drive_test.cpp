/*
 * Drives a car and its roadside scenery in fixed small steps, with no level around them. A driving
 * test sets obstacles, a finish or a position and feeds Step the controls that are held, reading
 * the returned events for what happened in that step and the fields of the rules for what lasts.
 * Values set after Reset, such as the speed, are the state the run starts from.
 */
#include "puzzles/escape_drive.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tolv::puzzles {
namespace {

using Kind = DriveRules::Kind;
using Impact = DriveRules::Impact;

constexpr float kStep = 1.f / 120;

// The one obstacle lies so near the start that the first Step already meets it. The speed is given
// last so that Reset cannot replace it.
DriveRules RoadWith(Kind kind, float speed) {
  DriveRules rules;
  rules.obstacles = {{.x = 5, .y = 0, .kind = kind}};
  rules.Reset();
  rules.speed = speed;
  return rules;
}

TEST(DriveRules, WhatLiesOnTheRoadIsJumpedOrCrashedInto) {
  // Coasting costs 2 a second, so one step takes 16 to about 15.983. A wall crash sets the speed
  // to 15 and a hole to 0, while a mine takes nothing extra in that first step. The speed needed
  // to jump lies above 15.9 and no higher than 16.
  const struct {
    Kind kind;
    float speed;
    Impact impact;
    bool jumped;
    float speedAfter;
  } kCases[] = {
      {Kind::kWall, 16, Impact::kNone, true, 16 - 2 * kStep},
      {Kind::kWall, 15.9f, Impact::kRamp, false, 15},
      {Kind::kMine, 20, Impact::kBlast, false, 20 - 2 * kStep},
      {Kind::kHole, 20, Impact::kDig, false, 0},
  };
  for (const auto& each : kCases) {
    DriveRules rules = RoadWith(each.kind, each.speed);
    const DriveRules::Events events = rules.Step(kStep, {});
    EXPECT_EQ(events.impact, each.impact) << each.speed;
    EXPECT_EQ(events.jumped, each.jumped) << each.speed;
    EXPECT_NEAR(rules.speed, each.speedAfter, 1e-4) << each.speed;
    EXPECT_EQ(rules.Crashed(), each.impact != Impact::kNone) << each.speed;
  }
}

TEST(DriveRules, ACrashIntoAWallRollsOnAtFifteenLosingTwelveASecondAndStopsTheControls) {
  DriveRules rules = RoadWith(Kind::kWall, 15.9f);
  rules.Step(kStep, {});
  // Half a second at 12 a second takes 15 down to 9. The controls are held on purpose: if they
  // still worked, y would leave 0.
  for (int i = 0; i < 60; ++i) rules.Step(kStep, {.accelerate = true, .lane = 1});
  EXPECT_NEAR(rules.speed, 15 - 12 * 0.5f, 1e-3);
  EXPECT_EQ(rules.y, 0);
  for (int i = 0; i < 120 * 2; ++i) rules.Step(kStep, {});
  EXPECT_EQ(rules.speed, 0);
}

TEST(DriveRules, OnlyWhatIsInTheCarsLaneIsMet) {
  DriveRules rules = RoadWith(Kind::kMine, 20);
  // Exactly reach away is already clear of the car, so the comparison has to be strict.
  rules.obstacles[0].y = rules.reach;
  EXPECT_EQ(rules.Step(kStep, {}).impact, Impact::kNone);
  EXPECT_FALSE(rules.Crashed());
}

TEST(DriveRules, TheCarKeepsBetweenItsLanesAndItsTopSpeed) {
  DriveRules rules;
  // Keeps the finish out of the run, since crossing it would slow the car to ten.
  rules.finish = 1e6;
  rules.Reset();
  for (int i = 0; i < 120 * 5; ++i) rules.Step(kStep, {.accelerate = true, .lane = 1});
  EXPECT_EQ(rules.speed, rules.maxSpeed);
  EXPECT_EQ(rules.y, rules.top);
  for (int i = 0; i < 120 * 5; ++i) rules.Step(kStep, {.brake = true, .lane = -1});
  EXPECT_EQ(rules.speed, 0);
  EXPECT_EQ(rules.y, rules.bottom);
}

// A press on a lane arrow takes the car into the next lane even when let go at once; held, the car goes on across
// and, let go, settles in the lane it was making for; at the edge it stays.
TEST(DriveRules, APressOnALaneArrowTakesTheCarIntoTheNextLane) {
  // Going up from -120, 0.3 seconds of holding ends before the car is past lane 0, so it settles
  // there, while 0.5 carries it past and on to 120. A car between lanes, at 60, goes down to 0 and
  // not a full 120.
  const struct {
    float from;
    int way;
    float heldSeconds;
    float lane;
  } kCases[] = {
      {0, 1, 0, 120},     {0, -1, 0, -120}, {0, 1, kStep, 120}, {-120, 1, 0.5f, 120},
      {-120, 1, 0.3f, 0}, {120, 1, 0, 120}, {120, -1, 0, 0},    {60, -1, 0, 0},
  };
  for (const auto& c : kCases) {
    DriveRules rules;
    rules.Reset();
    rules.y = c.from;
    // With heldSeconds at 0 the loop below does not run, so this call alone must give the car its
    // lane.
    rules.PressLane(c.way);
    float held = 0;
    for (; held < c.heldSeconds; held += kStep) rules.Step(kStep, {.lane = c.way});
    for (int i = 0; i < 240; ++i) rules.Step(kStep, {});
    EXPECT_FLOAT_EQ(rules.y, c.lane) << c.from << " " << c.way << " " << c.heldSeconds;
  }
}

TEST(DriveRules, TheFinishWinsAndSlowsTheCarToTen) {
  DriveRules rules;
  rules.finish = 5;
  rules.Reset();
  rules.speed = 20;
  EXPECT_TRUE(rules.Step(kStep, {}).finished);
  EXPECT_TRUE(rules.won);
  EXPECT_EQ(rules.speed, 10);
}

TEST(SceneryRules, APiecePastTheEndComesBackASpacingRightOfTheRightmostOfItsOwnKind) {
  // Three posts 400 apart and two trees 900 apart.
  SceneryRules scenery{
      .pieces = {{-600, 0}, {-200, 0}, {200, 0}, {-650, 1}, {250, 1}}, .spacing = {400, 900}, .end = -700};
  scenery.Advance(50);
  // Every piece moves before one is put back. The first tree reaches -700, which already counts as
  // past the end, and goes to 200 + 900 = 1100, measured from the other tree's new place and not
  // its old 250. In the second advance the first post reaches -710 and goes to 90 + 400 = 490.
  const std::vector<float> once = {-650, -250, 150, 1100, 200};
  for (size_t i = 0; i < once.size(); ++i) EXPECT_FLOAT_EQ(scenery.pieces[i].x, once[i]) << i;
  scenery.Advance(60);
  const std::vector<float> twice = {490, -310, 90, 1040, 140};
  for (size_t i = 0; i < twice.size(); ++i) EXPECT_FLOAT_EQ(scenery.pieces[i].x, twice[i]) << i;
}

TEST(DriveRules, TheViewDrawsBackWithTheSpeed) {
  // The size is 5 plus twice the speed's share of the top speed, with that share kept between 0
  // and 1: 10 of 20 gives 6, 30 of 20 gives 7. A top speed of 0 gives 5 rather than a division by
  // zero.
  EXPECT_FLOAT_EQ(DriveRules::ViewSize(0, 20), 5);
  EXPECT_FLOAT_EQ(DriveRules::ViewSize(10, 20), 6);
  EXPECT_FLOAT_EQ(DriveRules::ViewSize(30, 20), 7);
  EXPECT_FLOAT_EQ(DriveRules::ViewSize(-1, 20), 5);
  EXPECT_FLOAT_EQ(DriveRules::ViewSize(10, 0), 5);
}

// A car that jumps a wall is seen to: it leaves the road before the wall, is highest over it and lands beyond it. One
// too slow to jump stays on the road and crashes.
TEST(DriveRules, ACarFastEnoughToJumpAWallFliesOverIt) {
  constexpr float kSpan = 320;
  DriveRules rules;
  rules.obstacles = {{.x = 400, .y = 0, .kind = Kind::kWall}, {.x = 400, .y = 120, .kind = Kind::kWall}};
  rules.Reset();
  rules.speed = 18;
  EXPECT_FALSE(rules.Airborne(kSpan));  // still well short of it
  std::vector<float> arc;
  for (int step = 0; step < 120 && rules.x < 700; ++step) {
    rules.Step(kStep, {.accelerate = true});
    if (const std::optional<float> air = rules.Airborne(kSpan)) arc.push_back(*air);
  }
  EXPECT_FALSE(rules.Crashed());
  // This must stop the test when it fails, because front() and back() may not be called on an
  // empty vector.
  ASSERT_GT(arc.size(), 4u);
  EXPECT_LT(arc.front(), -0.8f);
  EXPECT_GT(arc.back(), 0.8f);
  EXPECT_TRUE(std::ranges::is_sorted(arc));
  EXPECT_FALSE(rules.Airborne(kSpan));  // landed
  DriveRules slow = RoadWith(Kind::kWall, 15.9f);
  // One short of the wall, close enough that a car with the speed to jump would be in the air.
  slow.x = 4;
  EXPECT_FALSE(slow.Airborne(kSpan));
  slow.Step(kStep, {});
  EXPECT_TRUE(slow.Crashed());
  EXPECT_FALSE(slow.Airborne(kSpan));
}

}  // namespace
}  // namespace tolv::puzzles
