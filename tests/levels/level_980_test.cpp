#include <fmt/core.h>
#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 980;
constexpr int kMemory = 2;

TEST(Level980, IsSolvedWithEverySkipAndEndsTheTale) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
  EXPECT_TRUE(driver.Shows("Chapter complete"));
}

TEST(Level980, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

// The level was left after the last find of the second group but before the search said it was done.
TEST(Level980, TheSecondGroupFoundCountsAsTheSearchDone) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1HiddenCompleted");
  solver.Settle();
  solver.Hub().RemoveCustomStringFromSaveData("BG1HiddenCompleted");
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG1HiddenCompleted"));
  EXPECT_NE(solver.Hub().inventoryObjectManager->SlotHolding(kMemory), nullptr);
  solver.Solve();
}

// The search was skipped, and the level left before its haul was collected: no find of the second group is saved.
TEST(Level980, ASearchWonAndLeftBeforeTheHaulStillGivesTheMemoryStick) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1HiddenCompleted");
  solver.Settle();
  ASSERT_TRUE(solver.Hub().HasFlag("Won:solve search 0"));
  solver.Hub().inventoryObjectManager->RemoveInventoryObject(kMemory);
  solver.Hub().inventoryObjectManager->RemoveInventoryObjectFromSaveData(kMemory);
  solver.Hub().RemoveCustomStringFromSaveData("BG1HiddenCompleted");
  for (int find = 0; find < 10; ++find)
    solver.Hub().RemoveCustomStringFromSaveData(fmt::format("Object{}Collected", find));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG1HiddenCompleted"));
  EXPECT_NE(solver.Hub().inventoryObjectManager->SlotHolding(kMemory), nullptr);
  solver.Solve();
}

TEST(Level980, TheGlitchStopsAtTwelveAndStaysStopped) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the core", [&] { return solver.Hub().CurrentBGIndex == 2; });
  solver.Settle();
  EXPECT_TRUE(driver.Find("core_glitch"));
  solver.PlayUntilFlag("BG3GlitchOffFun");
  driver.Wait(1);
  solver.Reopen();
  driver.Wait(2);
  EXPECT_FALSE(driver.Find("core_glitch"));
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
