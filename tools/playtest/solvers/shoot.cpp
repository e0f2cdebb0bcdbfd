// `shoot` waits until a shot would meet the target in the sight and presses the game's `fire`, until it hits.

#include "playtest/solutions.h"
#include "puzzles/target_shooting.h"

namespace tolv::playtest {
namespace {

void Shoot(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr float kLookSeconds = 0.02f;
  constexpr float kMostSeconds = 60;
  const Ref<puzzles::TargetShooting> game = &Mechanic<puzzles::TargetShooting>(driver, board);
  const Vec2 fire = Reach(driver, game->Self().At("fire"));
  for (float waited = 0; game && !game->Quiver().hit; waited += kLookSeconds) {
    if (waited > kMostSeconds) driver.Fail("the target never came into the sight");
    if (game->WouldHit() && !game->Quiver().inFlight) {
      driver.Tap(fire);
    } else {
      driver.Wait(kLookSeconds);
    }
  }
}

TOLV_SOLVER("shoot", Shoot);

}  // namespace
}  // namespace tolv::playtest
