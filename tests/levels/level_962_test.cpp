#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"
#include "puzzles/countdown.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 962;

puzzles::Countdown& Clock() { return *FindByType<puzzles::Countdown>(); }

TEST(Level962, IsSolvedAfterBeingCaughtAndWithTimeToSpare) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("startingCutsceneEnd");
  solver.Run("[{wait: 2}, {tap: step1_1_2, pause: 2.2}, {tap: step1_2_2, pause: 2.2}]");
  EXPECT_TRUE(driver.Shows("Swept up"));
  driver.Wait(5);

  solver.PlayUntilFlag("processCompleted");
  EXPECT_FALSE(solver.Hub().HasFlag("progressvalue")) << "the time ran out";
  EXPECT_LT(Clock().elapsed, 60);
  driver.Wait(100);
  EXPECT_FALSE(solver.Hub().HasFlag("progressvalue")) << "the clock ran on";
  solver.Solve();
}

TEST(Level962, ResumesItsClockAndStartsTheOfficeOverAfterATimeOut) {
  Driver driver;
  Solver solver(driver, kLevel, {.skip = true});
  solver.PlayUntilFlag("CodeLabelSeen");
  const float before = Clock().elapsed;
  solver.Reopen();
  EXPECT_NEAR(Clock().elapsed, before, 7);

  driver.Wait(95 - Clock().elapsed);
  EXPECT_TRUE(solver.Hub().HasFlag("progressvalue"));
  EXPECT_FALSE(solver.Hub().HasFlag("movesolvingCompleted"));
  EXPECT_LT(Clock().elapsed, 10);
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
