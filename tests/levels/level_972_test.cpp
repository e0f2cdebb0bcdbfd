#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 972;
constexpr int kCrowbar = 0;

TEST(Level972, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level972, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

// The last find's flag may be saved without the search's own: the finds together count as the search done.
TEST(Level972, ASearchLeftAfterItsLastFindGivesTheCrowbar) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Hidden_gameCompleted");
  solver.Settle();
  solver.Hub().RemoveCustomStringFromSaveData("Hidden_gameCompleted");
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("Hidden_gameCompleted"));
  EXPECT_NE(solver.Hub().inventoryObjectManager->SlotHolding(kCrowbar), nullptr);
  EXPECT_FALSE(driver.Find("crowbar_end")) << "the crowbar is not also left lying in the junk";
  solver.Solve();
}

TEST(Level972, TheLiftsLampsWaitForTheChalkAndSaySo) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lift's lamps", [&] { return driver.Find("call_panel_trigger") != nullptr; });
  solver.Settle();
  solver.Run("[call_panel_trigger, lamp1]");
  EXPECT_TRUE(driver.Shows("which way"));
  solver.Run("[zoom_close]");
  solver.Solve();
}

TEST(Level972, TheClosingScenePlaysWhenReopenedAfterTheTaskIsDone) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("task1");
  solver.Reopen();
  driver.Wait(10);
  EXPECT_TRUE(solver.Hub().HasFlag("EndCutsceneHasStarted")) << "the done task is shown again, and then the ending";
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
