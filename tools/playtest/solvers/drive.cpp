// `drive` keeps an escape drive's accelerator down, and changes lanes by the arrows to stay clear of the mines and
// holes ahead, until the finish.

#include <cmath>

#include "playtest/solutions.h"
#include "puzzles/escape_drive.h"

namespace tolv::playtest {
namespace {

using puzzles::DriveRules;

// Whether a lane is clear of mines and holes from here on for a while.
bool IsClear(const DriveRules& rules, float lane, float ahead) {
  for (const DriveRules::Obstacle& obstacle : rules.obstacles) {
    if (obstacle.kind == DriveRules::Kind::kWall || obstacle.x <= rules.x || obstacle.x > rules.x + ahead) continue;
    if (std::abs(obstacle.y - lane) < rules.reach) return false;
  }
  return true;
}

void Drive(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr float kHoldSeconds = 0.05f;
  constexpr float kMostSeconds = 120;
  constexpr float kLookAhead = 900;
  const Ref<puzzles::EscapeDrive> game = &Mechanic<puzzles::EscapeDrive>(driver, board);
  const Vec2 gas = Reach(driver, game->Self().At("accelerator"));
  const Vec2 up = Reach(driver, game->Self().At("up"));
  const Vec2 down = Reach(driver, game->Self().At("down"));
  for (float waited = 0; game && !game->Rules().won; waited += kHoldSeconds) {
    if (waited > kMostSeconds) driver.Fail("the car never reached the finish");
    const DriveRules& rules = game->Rules();
    if (rules.Crashed()) driver.Fail("the car crashed");
    float target = rules.y;
    if (!IsClear(rules, rules.y, kLookAhead)) {
      for (const float lane : {rules.top, 0.f, rules.bottom}) {
        if (IsClear(rules, lane, kLookAhead)) target = lane;
      }
    }
    if (std::abs(target - rules.y) > 8) {
      driver.Hold(target > rules.y ? up : down, kHoldSeconds);
    } else {
      driver.Hold(gas, kHoldSeconds);
    }
  }
}

TOLV_SOLVER("drive", Drive);

}  // namespace
}  // namespace tolv::playtest
