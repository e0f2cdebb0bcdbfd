// `dance` keeps the beat: it waits until the travelling arrow is well inside the circle and presses its direction,
// until the game is won; after a loss it tries again.

#include "playtest/solutions.h"
#include "puzzles/dance_sneak.h"

namespace tolv::playtest {
namespace {

void Dance(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr float kLookSeconds = 0.02f;
  constexpr float kMostSeconds = 120;
  const Ref<puzzles::DanceSneak> game = &Mechanic<puzzles::DanceSneak>(driver, board);
  for (float waited = 0; game && !game->IsGameWin(); waited += kLookSeconds) {
    if (waited > kMostSeconds) driver.Fail("the dance never ends");
    const puzzles::BeatRules& rules = game->Rules();
    // Caught: once the frame says so, another go.
    if (rules.caught) {
      if (driver.PointOn("try_again")) driver.Tap("try_again");
      driver.Wait(kLookSeconds);
      continue;
    }
    const float middle = (rules.circleFrom + rules.circleTo) / 2;
    if (game->CanPlay() && rules.arrow != puzzles::BeatRules::Direction::kNone && rules.Along() >= middle) {
      TapOn(driver, *game->ButtonFor(rules.arrow));
    } else {
      driver.Wait(kLookSeconds);
    }
  }
}

TOLV_SOLVER("dance", Dance);

}  // namespace
}  // namespace tolv::playtest
