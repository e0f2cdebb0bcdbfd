// `count_down` taps everything that a counted search has left.

#include "playtest/solutions.h"
#include "puzzles/counted_finds.h"

namespace tolv::playtest {
namespace {

void CountDown(Driver& driver, Object* board, const Value& /*argument*/) {
  constexpr float kSpinSeconds = 1;
  const Ref<Object> things = Mechanic<puzzles::CountedFinds>(driver, board).things;
  for (int index = 0; things && index < things->ChildCount(); ++index) {
    if (!things->Child(index).IsActive()) continue;
    TapOn(driver, things->Child(index));
    driver.Wait(kSpinSeconds);
  }
}

TOLV_SOLVER("count_down", CountDown);

}  // namespace
}  // namespace tolv::playtest
