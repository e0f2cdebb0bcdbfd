// `lanes` drives a lane drive out of the way of each oncoming car, by swipes on the driver's car, until the countdown
// has run out.

#include "playtest/solutions.h"
#include "puzzles/lane_drive.h"

namespace tolv::playtest {
namespace {

using puzzles::LaneDriveRules;

void Lanes(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr float kLookSeconds = 0.05f;
  constexpr float kSwipe = 160;
  const Ref<puzzles::LaneDrive> game = &Mechanic<puzzles::LaneDrive>(driver, board);
  const float most = game->seconds * 3 + 10;
  for (float waited = 0; game && !game->Rules().Won(); waited += kLookSeconds) {
    if (waited > most) driver.Fail("the countdown never ran out");
    const LaneDriveRules& rules = game->Rules();
    const bool threatened = std::ranges::any_of(
        rules.Cars(), [&](const LaneDriveRules::Oncoming& car) { return car.active && car.lane == rules.Lane(); });
    if (threatened && !rules.Changing()) {
      // Away from the edge: the middle lane goes right, either edge towards the middle.
      const int way = rules.Lane() == 1 ? -1 : 1;
      const Vec2 at = Reach(driver, *game->car);
      driver.Drag(at, at + Vec2(way * kSwipe, 0), 0.1f);
    } else {
      driver.Wait(kLookSeconds);
    }
  }
}

TOLV_SOLVER("lanes", Lanes);

}  // namespace
}  // namespace tolv::playtest
