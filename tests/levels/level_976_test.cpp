#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "playtest/menu_steps.h"
#include "playtest/monkey.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 976;

bool LeverPulled(Solver& solver) {
  const level::AnimationType* lever = solver.Hub().animationManager->FindAnimationTypes(14, 0);
  return lever && lever->IsDone;
}

TEST(Level976, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level976, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level976, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level976, IsSolvedThoughTheGameIsDroppedOnceAllHasSettled) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kSettled}).Solve();
}

// The gate is up for 105 counts of 0.3 s. Left to run out, it drops, the room starts over from the lever, and the
// level can still be finished; a monkey let loose meanwhile finds no dead end either.
TEST(Level976, WhenTheCountRunsOutTheGateDropsAndTheTunnelStartsOver) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the gate's lever is pulled", [&] { return LeverPulled(solver); });
  EXPECT_FALSE(solver.Hub().HasFlag("BG1ResetProcessCalled"));
  // The lever's step is the first that the bar loses.
  const int stepsBeforeTheLever = solver.Hub().Record().currentObjectCount - 1;
  driver.Wait(40);
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG1ResetProcessEnd"));
  EXPECT_FALSE(LeverPulled(solver)) << "the lever is to be pulled again";
  EXPECT_TRUE(solver.Hub().HasFlag("BG1AfterTimeSettoStart")) << "the timer stays set";
  EXPECT_EQ(solver.Hub().Record().currentObjectCount, stepsBeforeTheLever);
  Monkey(driver, 300, kLevel);
  Solve(driver, kLevel);
}

// Leaving under the gate ends the countdown: a reopened level does not start the tunnel over.
TEST(Level976, AWalkUnderTheGateIsKeptThoughTheGameIsDropped) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CharGoTunelAnim");
  solver.Reopen();
  driver.Wait(40);
  solver.Settle();
  EXPECT_FALSE(solver.Hub().HasFlag("BG1ResetProcessCalled"));
  solver.Solve();
}

// Running on Empty, finished from the chapter's map, opens the tunnel there by a tap.
TEST(Level976, OpensFromTheMapOnceRunningOnEmptyIsFinished) {
  Driver driver;
  FinishThenOpen(driver, 975, kLevel);
  EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, "Tolv_976");
}

}  // namespace
}  // namespace tolv::playtest
