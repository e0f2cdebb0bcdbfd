// `bricks` keeps a brick-breaker's paddle under its ball by holding the board's buttons `left` and `right`, until
// the last block breaks.

#include <cmath>

#include "playtest/solutions.h"
#include "puzzles/brick_breaker.h"

namespace tolv::playtest {
namespace {

void Bricks(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr float kHoldSeconds = 0.04f;
  constexpr float kLookSeconds = 0.03f;
  constexpr float kMostSeconds = 180;
  const Ref<puzzles::BrickBreaker> game = &Mechanic<puzzles::BrickBreaker>(driver, board);
  Object& left = game->Self().At("left");
  Object& right = game->Self().At("right");
  const Vec2 leftAt = Reach(driver, left);
  const Vec2 rightAt = Reach(driver, right);
  for (float waited = 0; game && game->IsRunning(); waited += kLookSeconds) {
    if (waited > kMostSeconds) driver.Fail("the ball never cleared the board");
    const puzzles::BrickRules& rules = game->Rules();
    // Within a quarter of the paddle the ball comes back as it went.
    const float off = rules.ball.x - rules.paddleX;
    if (std::abs(off) > rules.Board().paddle.half.x / 4) {
      driver.Hold(off < 0 ? leftAt : rightAt, kHoldSeconds);
    } else {
      driver.Wait(kLookSeconds);
    }
  }
}

TOLV_SOLVER("bricks", Bricks);

}  // namespace
}  // namespace tolv::playtest
