/*
 * Checks the brick game twice: first its rules alone, then the same rules driven by pointer
 * presses in an opened level. The rule tests place ball, direction and paddle by hand and take one
 * short Step, so that a single contact or loss decides the result. The level tests read the
 * paddle's place back from the rules, after frames have run.
 */
#include <gtest/gtest.h>

#include "puzzles/brick_breaker.h"

#include "level/interaction/frames/game_frame.h"
#include "level/level_fixture.h"

namespace tolv::puzzles {
namespace {

using Box = BrickRules::Box;

// A box is a centre and its half sizes, so this paddle reaches from -1 to 1 and its top is at
// -2.85. At speed 1 a step of 0.1 s moves the ball by 0.1.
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
  // This step ends at -2.9901, still above the paddle's y of -3. The next one goes from -2.9 to -3
  // and loses, which also undoes the changes made to the blocks and the paddle above.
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

  // A margin of 1 lowers the losing line from -3 to -4, and the lower wall moves to -6 so that
  // this line lies well inside the field.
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
  // A block without extent can only be touched at its centre, so the offset from centre to contact
  // is zero and gives no side to mirror on. The ball must still leave with a usable direction.
  BrickRules rules(Field({{{1, 1}, {0, 0}}}));
  rules.ball = {0.9f, 0.9f};
  rules.direction = Vec2(1, 1).Normalized();
  rules.Step(0.1f);
  EXPECT_NEAR(rules.direction.x, -0.7071f, 1e-3);
  EXPECT_NEAR(rules.direction.y, -0.7071f, 1e-3);
}

TEST(BrickRules, APaddleStepThatWouldPassAWallIsRefusedWhole) {
  BrickRules rules(Field());
  // The refused step leaves the paddle at 3.9 instead of taking it up to the limit of 4. The 0.04
  // s step moves it 0.08, and its edge stops at 4.98.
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

TEST(BrickRules, OffThePaddleItLeansTheWayItLandedAndNeverGoesStraightUpNorFlat) {
  struct Case {
    float landed;  // From the paddle's middle.
    Vec2 coming;
    bool leansRight;
  };
  // The landing place outweighs the way it came: at 0.8 the ball leans right although it was
  // moving left. A straight drop on the exact middle has no side of its own and goes right.
  for (const Case& c : {Case{0, {0, -1}, true}, Case{-0.5f, {0, -1}, false}, Case{0.8f, {-0.2f, -1}, true},
                        Case{-0.9f, {0.2f, -1}, false}, Case{0.1f, Vec2(1, -1).Normalized(), true},
                        Case{0.7f, {3, -1}, true}, Case{-0.7f, {-3, -1}, false}}) {
    BrickRules rules(Field());
    rules.ball = {c.landed, -2.7f};
    rules.direction = c.coming.Normalized();
    EXPECT_EQ(rules.Step(0.1f).bounces, 1) << c.landed;
    EXPECT_GT(rules.direction.y, 0) << c.landed;
    EXPECT_EQ(rules.direction.x > 0, c.leansRight) << c.landed;
    EXPECT_GE(std::abs(rules.direction.x), BrickRules::kLeastSlant - 1e-4f) << c.landed;
    EXPECT_LE(std::abs(rules.direction.x), BrickRules::kMostSlant + 1e-4f) << c.landed;
    EXPECT_NEAR(rules.direction.Length(), 1, 1e-4) << c.landed;
  }
}

class BrickBreakerGame : public level::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    // At a ballSpeed of 1 the ball moves less than 2 units in the whole test, so it cannot be
    // lost, which would put the paddle back in the middle.
    OpenLevel(R"(
children:
  game:
    use: kit/templates/level/mini_game
    with: {flag: Cleared, instruction: Frame_Rules}
    children:
      .view.board:
        BrickBreaker: {ball: ball, paddle: paddle, blocks: [block], left: left, right: right, effects: bursts,
                       lowerLeft: [-360, -280], upperRight: [360, 280], ballSpeed: 1, ballRadius: 14,
                       paddleSpeed: 500, tapSeconds: 0.1}
        children:
          block: {at: [0, 200], size: [100, 40], Image: kit/ui/glow}
          bursts: {}
          paddle: {at: [0, -240], size: [160, 24], Image: kit/ui/glow}
          ball: {at: [60, -200], size: [28, 28], Image: kit/ui/glow}
          left: {at: [-520, -160], size: [200, 200], Image: kit/ui/glow, PointerEvents: {}}
          right: {at: [520, -160], size: [200, 200], Image: kit/ui/glow, PointerEvents: {}}
)");
    The<level::GameFrame>("game").Open();
    Run(0.1f);
  }
  static float PaddleX() { return The<BrickBreaker>("game.board").Rules().paddleX; }
};

TEST_F(BrickBreakerGame, ATapOnAnArrowMovesTheBarAStepAndHoldingKeepsItMoving) {
  const Vec2 right = PointOf("game.board.right");
  // Down and Up come with no frame between them, so tapSeconds alone carries the bar: 0.1 s at 500
  // is 50.
  Pointer::Get().Down(1, right);
  Pointer::Get().Up(1, right);
  Run(0.5f);
  EXPECT_NEAR(PaddleX(), 50, 10.1f) << "a tenth of a second at 500";

  const Vec2 left = PointOf("game.board.left");
  Pointer::Get().Down(1, left);
  Run(0.4f);
  EXPECT_NEAR(PaddleX(), 50 - 200, 10.1f) << "still moving while held";
  Pointer::Get().Up(1, left);
  Run(0.3f);
  // The left wall would let the bar go on to -280, half its width in from -360, so it is the
  // release that stops it here.
  EXPECT_NEAR(PaddleX(), -150, 10.1f) << "and still once let go";
}

}  // namespace
}  // namespace tolv::puzzles
