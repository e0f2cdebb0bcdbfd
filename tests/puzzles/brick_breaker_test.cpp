#include <gtest/gtest.h>

#include "puzzles/brick_breaker.h"

namespace tolv::puzzles {
namespace {

using Box = BrickRules::Box;

BrickRules::Setup Field(std::vector<Box> blocks = {{{3, 3}, {0.5f, 0.25f}}}) {
  return {.lowerLeft = {-5, -4},
          .upperRight = {5, 4},
          .ball = {0, -2},
          .speed = 1,
          .radius = 0.2f,
          .paddle = {{0, -3}, {1, 0.15f}},
          .paddleSpeed = 2,
          .blocks = std::move(blocks)};
}

TEST(BrickRules, TheBallAtThePaddlesHeightSetsEveryBlockBackAndJustAboveItDoesNot) {
  BrickRules rules(Field({{{3, 3}, {0.5f, 0.25f}}, {{-3, 3}, {0.5f, 0.25f}}}));
  rules.standing[0] = false;
  rules.paddleX = 4;  // Out of the way.
  rules.ball = {0, -2.99f};
  rules.direction = {0, -1};
  EXPECT_FALSE(rules.Step(0.0001f).lost);
  rules.ball = {0, -2.9f};
  const BrickRules::Events events = rules.Step(0.1f);
  EXPECT_TRUE(events.lost) << "exactly at the paddle's y";
  EXPECT_EQ(rules.Standing(), 2);
  EXPECT_EQ(rules.ball, Vec2(0, -2));
  EXPECT_EQ(rules.direction, BrickRules::kStartDirection);
  EXPECT_EQ(rules.paddleX, 0);

  BrickRules::Setup lenient = Field();
  lenient.loseMargin = 1;
  lenient.lowerLeft.y = -6;
  BrickRules unhooked(lenient);
  unhooked.paddleX = 4;
  unhooked.ball = {0, -3.9f};
  unhooked.direction = {0, -1};
  EXPECT_FALSE(unhooked.Step(0.09f).lost) << "0.99 below the paddle";
  EXPECT_TRUE(unhooked.Step(0.02f).lost);
}

TEST(BrickRules, WallsTurnItAndATouchMirrorsItAndBreaksTheBlockOnce) {
  BrickRules rules(Field());
  rules.ball = {4.85f, 0};
  rules.direction = {1, 0};
  EXPECT_EQ(rules.Step(0.1f).bounces, 1);
  EXPECT_FLOAT_EQ(rules.direction.x, -1);

  rules.ball = {3, 2.6f};
  rules.direction = {0, 1};
  const BrickRules::Events hit = rules.Step(0.1f);
  EXPECT_EQ(hit.broken, std::vector<int>{0});
  EXPECT_FLOAT_EQ(rules.direction.y, -1) << "straight back off its underside";
  EXPECT_TRUE(hit.cleared);
  EXPECT_TRUE(rules.won);
  // Won, it flies on and no longer loses below the paddle.
  rules.ball = {0, -3.5f};
  EXPECT_FALSE(rules.Step(0.1f).lost);
  EXPECT_FALSE(rules.Step(0.1f).cleared);
}

TEST(BrickRules, AContactAtItsOwnCentreSendsItBackAlongItsPath) {
  BrickRules rules(Field({{{1, 1}, {0, 0}}}));
  rules.ball = {0.9f, 0.9f};
  rules.direction = Vec2(1, 1).Normalized();
  rules.Step(0.1f);
  EXPECT_NEAR(rules.direction.x, -0.7071f, 1e-3);
  EXPECT_NEAR(rules.direction.y, -0.7071f, 1e-3);
}

TEST(BrickRules, APaddleStepThatWouldPassAWallIsRefusedWhole) {
  BrickRules rules(Field());
  rules.paddleX = 3.9f;
  EXPECT_FALSE(rules.MovePaddle(1, 0.1f)) << "0.2 more would put its edge past the wall";
  EXPECT_EQ(rules.paddleX, 3.9f);
  EXPECT_TRUE(rules.MovePaddle(1, 0.04f));
  EXPECT_TRUE(rules.MovePaddle(-1, 0.5f));
  EXPECT_FALSE(rules.MovePaddle(0, 1));
  rules.SetDirection({0, 0.001f});
  EXPECT_EQ(rules.direction, BrickRules::kStartDirection) << "too short to give a direction";
  rules.SetDirection({0, -3});
  EXPECT_EQ(rules.direction, Vec2(0, -1));
}

}  // namespace
}  // namespace tolv::puzzles
