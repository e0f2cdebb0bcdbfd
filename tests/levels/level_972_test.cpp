#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "levels/bulb_rows.h"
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

// The call panel's four signal lamps are drawn beside the lift's doors, where its close-up opens from; set, they show
// the chalked arrows, also in a level opened again.
TEST(Level972, TheLiftsFourLampsAreDrawnInTheHallAndShowTheirArrowsOnceSet) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lift's lamps", [&] { return driver.Find("call_panel_trigger") != nullptr; });
  solver.Settle();
  EXPECT_NE(driver.Find("call_lamps.up"), nullptr);
  EXPECT_EQ(driver.Find("lift.buttons"), nullptr) << "a second panel, of two buttons, is drawn beside the lamps";
  solver.PlayUntilFlag("bg3solvingCompleted");
  solver.Settle();
  for (const bool reopened : {false, true}) {
    SCOPED_TRACE(reopened ? "reopened" : "as solved");
    if (reopened) {
      solver.Reopen();
      solver.Settle();
    }
    EXPECT_NE(driver.Find("call_lamps.set"), nullptr);
    EXPECT_EQ(driver.Find("call_lamps.up"), nullptr);
  }
  solver.Solve();
}

// The search's picture draws the crowbar it is for, under the sacks: a tap on it says so and costs no try.
TEST(Level972, TheCrowbarIsDrawnInTheSearchAndATapOnItIsNoMiss) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the search", [&] { return driver.PointOn("scenery.crowbar").has_value(); });
  solver.Settle();
  driver.Tap("scenery.crowbar");
  driver.Wait(0.3f);
  EXPECT_TRUE(driver.Shows("The crowbar, under the sacks."));
  EXPECT_EQ(driver.Find("board.miss"), nullptr) << "the tap on the crowbar was counted as a miss";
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

// The bulb at every step of the solution, where the player then stands: the junk's crowbar, the slate and the stair
// door's release on the landing; the plant's three drawers bottom up, the relay, both breakers' doors and fuses and the
// lever; the hall's switch, Dad's arrows and the signals; then the lift, open in the hall, and aboard.
TEST(Level972, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "search"},
      {"search", "out", nullptr, "prised"},
      {"out", "prised"},
      {"prised", "slate_close"},
      {"slate_close", "out", nullptr, "order"},
      {"out", "order"},
      {"order", "out", nullptr, "plant"},
      {"out", "plant"},
      {"plant", "tools.drawer3"},
      {"tools.drawer3", "jumper"},
      {"jumper", "tools.drawer2"},
      {"tools.drawer2", "fuse"},
      {"fuse", "tools.drawer1"},
      {"tools.drawer1", "second_fuse"},
      {"second_fuse", "out", nullptr, "relay.door"},
      {"out", "relay.door"},
      {"relay.door", "handle"},
      {"handle", "bridged"},
      {"bridged", "out", nullptr, "mains_a.door"},
      {"out", "mains_a.door"},
      {"mains_a.door", "mains_b.door"},
      {"mains_b.door", "fuse_a"},
      {"fuse_a", "fuse_b"},
      {"fuse_b", "lever"},
      {"lever", "hall"},
      {"hall", "hall_switch"},
      {"hall_switch", "chalk_close"},
      {"chalk_close", "out", nullptr, "signals"},
      {"out", "signals"},
      {"signals", "lift_open"},  // the call panel shut, the lift is the player's to open
      {"lift_open", "aboard"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
