#include <gtest/gtest.h>

#include "engine/render/window.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 978;
constexpr int kSuit = 4;

TEST(Level978, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level978, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level978, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level978, IsSolvedThoughTheGameIsDroppedOnceAllHasSettled) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kSettled}).Solve();
}

// Once the suit is on, its four parts leave the bar, and they stay gone when the level is opened again.
TEST(Level978, TheSuitLeavesTheBarOnceItIsOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG3HelmetandSuitCollectedAndRemoved");
  const auto suitInBar = [&] { return solver.Hub().inventoryObjectManager->SlotHolding(kSuit) != nullptr; };
  driver.Wait(2);
  EXPECT_FALSE(suitInBar());
  solver.Reopen();
  solver.Settle();
  EXPECT_FALSE(suitInBar());
  solver.Solve();
}

// The suit is put on, and its video plays, even when the level is left the moment the last part is picked up.
TEST(Level978, TheSuitGoesOnThoughTheLevelIsLeftAtTheLastPart) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Suit4Collected");
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("MidVideoCutsceneCompleted"));
  EXPECT_TRUE(solver.Hub().HasFlag("FirstTaskCompleted"));
  solver.Solve();
}

// Releasing the gate and winching the car aboard shut the control room behind Juno, and with the car aboard the second
// task is done, as the hint table sees them used.
TEST(Level978, TheCarAboardAndTheGateOpenFinishTheSecondTask) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG4DoorClosed");
  EXPECT_FALSE(solver.Hub().HasFlag("SecondTaskCompleted")) << "the truck has not left yet";
  EXPECT_FALSE(driver.Find("control_door_close_trigger"));
  // The truck's cab starts the end at once, so it is tapped here and the task looked for before the end is over.
  while (!driver.PointOn("truck_cab_door_spot")) solver.Play(1);
  driver.Tap("truck_cab_door_spot");
  driver.Wait(1);
  const bool secondTask = solver.Hub().HasFlag("SecondTaskCompleted");
  EXPECT_TRUE(secondTask);
}

// Once the suit is on, the lead dropped on the power box in the road brings up the door and its box close, and goes in
// there; a doorway opened up close leads through.
TEST(Level978, TheLeadOnThePowerBoxInTheRoadBringsItUpClose) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("MidVideoCutsceneCompleted");
  solver.Settle();
  driver.Tap("store_to_road_trigger");
  solver.Settle();
  // The power box, where a 1280 by 720 screen shows it beside the control room's door.
  const Vec2 box = driver.GetWindow().ToView({547, 413});
  // One drag: the close-up opens without a line in the lead's way, and the lead goes on the box.
  driver.Drag(driver.Reach("slot_wire"), box);
  driver.Expect("the door to open", [&] { return solver.Hub().HasFlag("BG1BG4DoorOpenCompleted"); });
  driver.Wait(3);
  driver.Tap("control_door_inside_spot");
  driver.Expect("the control room", [&] { return solver.Hub().CurrentBGIndex == 3; });
  solver.Solve();
}

// The gate console's lock turns both ways, up close over the console: 1207 set with its up and down arrows opens it.
TEST(Level978, TheGateLockTurnsBothWaysOverTheConsole) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG4BookClueViewed");
  solver.Settle();
  if (driver.PointOn("zoom_close")) driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("console_close_trigger");
  const auto turn = [&](std::string_view arrow, int times) {
    for (int i = 0; i < times; ++i) {
      driver.Tap(fmt::format("gate_lock.board.plate.{}", arrow));
      driver.Wait(0.5f);
    }
  };
  turn("wheel1.up", 1);
  turn("wheel2.up", 2);
  turn("wheel4.down", 3);
  driver.Tap("gate_lock.board.try_code");
  driver.Expect("the lock to open", [&] { return solver.Hub().HasFlag("BG4NumberSolvingCompelted"); });
  solver.Solve();
}

// With the road surveyed, the truck's ramp sends Juno to the gate console; with the far gate open, to the handbrake, a
// pull handle under the dashboard that the car's door leads to.
TEST(Level978, TheRampPointsToTheGateAndThenToTheHandbrakeLeverMarkedP) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto toTheRamp = [&] {
    solver.Settle();
    for (const char* close : {"inner_close", "zoom_close", "zoom_close"}) {
      if (driver.PointOn(close)) driver.Tap(close);
      driver.Wait(1);
    }
    if (driver.PointOn("control_to_road_trigger")) driver.Tap("control_to_road_trigger");
    driver.Wait(1.5f);
    driver.Tap("truck_close_trigger");
    driver.Wait(1.5f);
    driver.Tap("truck_lever_spot");
    driver.Wait(0.5f);
  };
  solver.PlayUntilFlag("PuzzleCompleted");
  toTheRamp();
  EXPECT_TRUE(driver.Shows("gate console"));
  solver.PlayUntilFlag("say gate_talk 0");
  toTheRamp();
  EXPECT_TRUE(driver.Shows("handbrake is still on"));
  EXPECT_TRUE(driver.Shows("lever marked P")) << "as the dashboard draws it";
  driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("car_inside_trigger");
  driver.Wait(1.5f);
  driver.Tap("glovebox_trigger");
  driver.Wait(1.5f);
  driver.Tap("dash_handbrake_spot");
  driver.Expect("the handbrake off", [&] { return driver.Shows("Handbrake off"); });
  solver.Solve();
}

// The spanner frees the rusted clamp, which comes off the battery's post up close, and Juno says what that leaves: a
// post for a lead.
TEST(Level978, TheClampComingOffSaysALeadCanGoOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CarFrontWireRemove");
  // Its clip plays once the battery's close-up is open; the line comes with it, before the lead is on.
  solver.PlayUntil("the clamp's line", [&] { return driver.Shows("A lead could clip on there now"); });
  EXPECT_FALSE(solver.Hub().HasFlag("BG1CarFrontsideWireAttach"));
  solver.Solve();
}

// The battery's close-up opens without a word, so that a lead carried into it is clipped on at once; Pip frets over
// the lead as it goes on.
TEST(Level978, PipSpeaksOfTheLeadAsItGoesOnNotAsTheBatteryOpens) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CarFrontWireRemove");
  solver.Settle();
  ASSERT_TRUE(solver.Hub().HasFlag("BG2WireCollected"));
  solver.Run("[{if: terminal_close_trigger, then: [terminal_close_trigger]}, {wait: 1.5}]");
  EXPECT_FALSE(driver.Shows("clipping a lead"));
  EXPECT_FALSE(solver.Hub().HasFlag("DialogueID4"));
  solver.PlayUntilFlag("BG1CarFrontsideWireAttach");
  EXPECT_TRUE(driver.WaitFor([&] { return solver.Hub().HasFlag("DialogueID4"); }, 3));
  solver.Solve();
}

// Live Water finished, the map offers The Hot Road.
TEST(Level978, OpensFromTheMapOnceLiveWaterIsFinished) {
  Driver driver;
  FinishThenOpen(driver, kLevel - 1, kLevel);
  EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, fmt::format("Tolv_{}", kLevel));
}

// The bulb at every step of the solution, where the player then stands, and again after a reopening: the radiation
// counter first (no longer opened by itself), the glovebox's key and spanner, the truck's doors, the hold's wire and
// cutters, the bonnet and the clamp, then the terminal (the player's to open), the store's chain, the suit from three
// lockers, the control door's box and the terminal; the folders, the board's paper and its note, the shelf's manual,
// the gate lock, the survey and its route, the gate release; then the handbrake, the ramp, the winch and the drive off.
TEST(Level978, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "counter.button"},
      {"counter.button", "out", nullptr, "truck_key"},
      {"out", "truck_key"},
      {"tap car_inside_trigger", "glovebox", nullptr, "truck_key"},
      {"tap glovebox_trigger", "truck_key"},
      {"truck_key", "spanner"},
      {"spanner", "truck_close", nullptr, "truck.doors"},
      {"tap truck_close_trigger", "truck.doors"},
      {"truck.doors", "out", nullptr, "hold"},
      {"out", "hold"},
      {"hold", "wire"},
      {"wire", "out", nullptr, "cutters"},
      {"out", "cutters"},
      {"cutters", "out", nullptr, "car.bonnet"},
      {"out", "car.bonnet"},
      {"car.bonnet", "car.engine"},
      {"car.engine", "clamp_off"},  // the clamp loosened, the terminal is the player's to open
      {"clamp_off", "battery.terminal"},
      {"battery.terminal", "out", nullptr, "store_door.lock"},
      {"out", "out", nullptr, "store_door.lock"},
      {"out", "out", nullptr, "store_door.lock"},
      {"out", "store_door.lock"},
      {"store_door.lock", "out", nullptr, "store"},
      {"out", "store"},
      {"store", "lockers_a.door1"},
      {"lockers_a.door1", "suit"},
      {"tap suit_spot", "lockers_a.door3"},
      {"lockers_a.door3", "suit"},
      {"tap boots_spot", "lockers_b.door2"},
      {"lockers_b.door2", "suit"},
      {"tap gloves_spot", "suit"},
      {"tap helmet_spot", "control_box"},
      {"control_box", "out", nullptr, "control"},
      {"out", "control"},
      {"control", "system_on"},
      {"system_on", "system.folder0"},
      {"system.folder0", "out", nullptr, "paper"},
      {"out", "paper"},
      {"tap board_close_trigger", "paper"},
      {"paper", "out", nullptr, "paper_panel"},
      {"out", "paper_panel"},
      {"#74", "out", nullptr, "manual_out"},
      {"out", "manual_out"},
      {"manual_out", "out", nullptr, "gate_lock"},
      {"out", "gate_lock"},
      {"gate_lock", "survey"},
      {"survey", "out", nullptr, "survey_game"},
      {"survey_game", "out", nullptr, "gate_release"},
      {"out", "gate_release"},
      {"gate_release", "out", nullptr, "handbrake"},
      {"out", "handbrake"},
      {"handbrake", "out", nullptr, "ramp_down"},
      {"out", "out", nullptr, "ramp_down"},
      {"out", "ramp_down"},
      {"tap truck_close_trigger", "ramp_down"},
      {"ramp_down", "winched"},
      {"winched", "drive_off"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
