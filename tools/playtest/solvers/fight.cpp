// `fight` keeps attacking until the duel is won. The enemy moves at random, so no move is better than another.

#include "playtest/solutions.h"
#include "puzzles/duel.h"

namespace tolv::playtest {
namespace {

void Fight(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr int kMostTurns = 1000;
  constexpr float kTurnSeconds = 2.8f;
  const Ref<puzzles::Duel> duel = &Mechanic<puzzles::Duel>(driver, board);
  for (int turn = 0; duel && !duel->IsGameWin(); ++turn) {
    if (turn == kMostTurns) driver.Fail("the duel does not end");
    TapOn(driver, duel->Self().At("light_attack"));
    driver.Wait(kTurnSeconds);
  }
}

TOLV_SOLVER("fight", Fight);

}  // namespace
}  // namespace tolv::playtest
