#include <fmt/core.h>
#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "levels/bulb_rows.h"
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

// The bulb at every step of the solution, by the level's checklists: the street's locker, radar, crates and gate,
// then the hall's controls and what they want, the radar jammed, the code and the cage, the bars and the core.
TEST(Level980, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "powered"},
      {"powered", "pass"},
      {"pass", "out", nullptr, "at radar_close_trigger"},
      {"out", "at radar_close_trigger"},
      {"tap radar_close_trigger", "crates_close"},  // the cutters first, from the crates
      {"tap crates_close_trigger", "bolt_cutters", nullptr, "crates_close"},
      {"crates.lid", "bolt_cutters", nullptr, "crates_close"},
      {"bolt_cutters", "gate_close"},
      {"tap gate_close_trigger", "chain_cut", nullptr, "gate_close"},
      {"chain_cut", "gate_button"},
      {"gate_button", "radar_close"},  // the radar, seen at last
      {"tap radar_close_trigger", "radar_seen", nullptr, "radar_close"},
      {"radar_seen", "out", nullptr, "hall"},
      {"out", "hall"},
      {"hall", "controls_close"},
      {"tap controls_close_trigger", "pass_in", nullptr, "controls_close"},
      {"pass_in", "rack_close"},
      {"tap rack_close_trigger", "rack.door", nullptr, "rack_close"},
      {"rack.door", "fuse", nullptr, "rack_close"},
      {"fuse", "out", nullptr, "tools_close"},
      {"out", "tools_close"},  // the jammer next, by the hall's list; the fuse goes in later
      {"tap tools_close_trigger", "tools.lid", nullptr, "tools_close"},
      {"jammer", "out", nullptr, "vent_close"},
      {"out", "vent_close"},
      {"tap vent_close_trigger", "out", nullptr, "hall_to_street"},
      {"out", "hall_to_street"},  // the radar to be jammed, in the street
      {"tap hall_to_street_trigger", "jammed"},
      {"jammed", "screwdriver"},
      {"screwdriver", "vent.cover"},
      {"#365716", "vent.cover", nullptr, "vent_close"},
      {"#826774", "cable", nullptr, "vent_close"},
      {"cable", "out", nullptr, "security_close"},
      {"out", "security_close"},
      {"tap security_close_trigger", "look code_clock", nullptr, "security_close"},
      {"look code_clock", "out", nullptr, "fuse_in"},
      {"out", "fuse_in"},
      {"tap controls_close_trigger", "fuse_in"},
      {"fuse_in", "cable_in"},
      {"cable_in", "out", nullptr, "code"},
      {"out", "code"},
      {"code", "search"},
      {"search", "out", nullptr, "bars"},
      {"out", "bars"},
      {"bars", "core"},
      {"core", "console_close"},
      {"tap console_close_trigger", "first_night", nullptr, "console_close"},
      {"first_night", "second_night", nullptr, "console_close"},
      {"second_night", "bank_close", nullptr, "memory_bank.door"},
      {"memory_bank.door", "memory_in"},
      {"memory_in", "out", nullptr, "third_night"},
      {"out", "third_night"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
