// `tap: NAME` taps that button of a tap gauge quickly, until the gauge is full.

#include "playtest/solutions.h"
#include "puzzles/tap_gauge.h"

namespace tolv::playtest {
namespace {

void TapUntilFull(Driver& driver, Object* board, const Value& argument) {
  constexpr int kMostTaps = 200;
  const Ref<puzzles::TapGauge> gauge = &Mechanic<puzzles::TapGauge>(driver, board);
  const std::string button = argument.Text();
  for (int taps = 0; gauge && !gauge->Rules().full; ++taps) {
    if (taps == kMostTaps) driver.Fail("the gauge never fills");
    driver.Tap(button);
    driver.Wait(0.1f);
  }
}

TOLV_SOLVER("tap_fast", TapUntilFull);

}  // namespace
}  // namespace tolv::playtest
