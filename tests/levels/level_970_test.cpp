#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 970;

TEST(Level970, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level970, TheWiresAreDeadUntilTheMagnifierHasReadThePlate) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the keys", [&] { return driver.PointOn("key_board_trigger").has_value(); });
  solver.Run("[{wait: 2}, door_lock_trigger, {wait: 1}, w1, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("which colour goes where"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG1solving_Completed"));
  solver.Solve();
}

TEST(Level970, TheBrassKeyDoesNotFitTheFrontDoor) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1solving_Completed");
  // Back in the entrance, with the door's wiring mended.
  solver.Run(
      "[{wait: 3}, {do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 2},"
      " {drag: slot_brass_key, to: door}, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("doesn't even go in"));
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
