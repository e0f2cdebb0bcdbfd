#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 977;

TEST(Level977, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level977, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level977, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level977, IsSolvedThoughTheGameIsDroppedOnceAllHasSettled) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kSettled}).Solve();
}

// Leaving the fish close-up before it discharges loses the count, not the level: the fish is teased again.
TEST(Level977, TheFishIsTeasedAgainAfterAQuitPartWay) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DialogueID3");
  solver.Reopen();
  solver.Settle();
  solver.Solve();
}

// The valve board set, the sea door's close-up comes up with its button, and that button opens the door.
TEST(Level977, TheSeaDoorsButtonUpCloseOpensIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("PuzzleCompleted");
  solver.Settle();
  // The board set, the game leaves the player where they were: they go to the button themselves.
  EXPECT_EQ(driver.Find("gate_control.spots.gate_button_button_spot"), nullptr);
  solver.Run("[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 2}, gate_control_trigger, {wait: 1}]");
  driver.Tap("gate_control.spots.gate_button_button_spot");
  driver.Expect("the sea door to open", [&] { return solver.Hub().HasFlag("BG2BGDoorOpend"); });
  solver.Solve();
}

// The reef search skipped and the level left before its prize is collected: the figure is there when it reopens.
TEST(Level977, ASearchLeftBeforeItsPrizeStillGivesTheFigure) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DialogueID1");
  solver.Settle();
  driver.Tap("chest_close_trigger");
  driver.Tap("reef_inside_spot");
  driver.Tap("reef_search.view.tools.skip");
  driver.Expect("the search won", [&] { return solver.Hub().HasFlag("Won:solve reef_search 0"); });
  ASSERT_FALSE(solver.Hub().HasFlag("BG3HiddenGameCompleted"));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG3HiddenGameCompleted"));
  solver.Solve();
}

// The bulb at every step of the solution, where the player then stands: the cupboard's food and coin, the tank and its
// fish; the machine's slot before its flap pays out, the other coins, the valves and then the sea door's button, which
// the player opens; the reef's chest, the panda, the winch, the console, Rusk and his tablet, and the sea gate.
TEST(Level977, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "fish_food"},
      {"fish_food", "coin_old"},
      {"coin_old", "out", nullptr, "tank_close"},
      {"out", "tank_close"},
      {"tap tank_close_trigger", "fed", nullptr, "tank_close"},
      {"fed", "teased", nullptr, "fish_close"},
      {"teased", "out", nullptr, "coin_hall"},
      {"out", "coin_hall"},
      {"coin_hall", "machine_close"},
      {"tap machine_close_trigger", "slot_close"},
      {"tap slot_close_trigger", "slot_panel.slot", nullptr, "pay_out"},
      {"pay_out", "slot_panel.slot", nullptr, "slot_close"},
      {"#23", "out", nullptr, "valves"},  // all four coins in the slot: back out to the machine,
      {"out", "valves"},                  // which starts up there, and its buttons come next
      {"valves", "out", nullptr, "gate_button.button"},
      {"out", "gate_button.button"},  // the board set, the button is the player's to find
      {"door_open", "gate_room"},
      {"gate_room", "reef_close"},
      {"tap reef_close_trigger", "chest_close"},
      {"tap chest_close_trigger", "reef_search"},
      {"reef_search", "out", nullptr, "panda_in"},
      {"out", "panda_in"},
      {"panda_in", "crank"},
      {"crank", "cranked"},
      {"cranked", "out", nullptr, "console_on"},
      {"out", "console_on"},
      {"console_on", "out", nullptr, "rusk_awake"},
      {"out", "rusk_awake"},
      {"rusk_awake", "look tablet"},
      {"look tablet", "out", nullptr, "gate_open"},
      {"out", "gate_open"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
