#include <gtest/gtest.h>

#include <functional>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 965;
constexpr const char* kSecondCode =
    "[{do: [{if: w1.steering_wheel, then: [], else: [w1]}], times: 4},"
    " {do: [{if: w2.spark_plug, then: [], else: [w2]}], times: 4},"
    " {do: [{if: w3.tyre, then: [], else: [w3]}], times: 4},"
    " {do: [{if: w4.compass, then: [], else: [w4]}], times: 4}, try_code]";

TEST(Level965, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level965, ThePadlocksSecondRowWaitsForTheBackOfThePlank) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1_clue1_solved");
  solver.Run(kSecondCode);
  solver.Run("[{wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("other side"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG1_clue2_solved"));
  solver.Solve();
}

// The padlock's wheels stand as they were left when its close-up is put away and brought up again.
TEST(Level965, ThePadlocksWheelsKeepTheirSymbolsWhenItIsShutAndOpenedAgain) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the padlock up close", [&] { return driver.Find("w1") != nullptr; });
  solver.Settle();
  solver.Run("[w1, w1, {wait: 0.5}]");
  ASSERT_NE(driver.Find("w1.spark_plug"), nullptr);
  solver.Run("[zoom_close, {wait: 1}, padlock_trigger, {wait: 1}]");
  EXPECT_NE(driver.Find("w1.spark_plug"), nullptr) << "the wheels went back to their first symbols";
  solver.Solve();
}

// Once the stand's engine has run on the good coil, the first tap on the coil takes it, with no line in the way; Juno
// then says that she borrows it.
TEST(Level965, TheTestedCoilIsTakenAtTheFirstTap) {
  constexpr int kCoil = 3;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG3_solvingcompleted");
  driver.Wait(1.5f);
  ASSERT_FALSE(solver.Hub().inventoryObjectManager->FindInventoryObjectCollectable(kCoil, 0)->IsCollected);
  EXPECT_FALSE(driver.Shows("borrow it off the stand")) << "a line stands in the way of the first tap on the coil";
  driver.Tap("coil_spot");
  driver.Wait(2);
  EXPECT_TRUE(solver.Hub().inventoryObjectManager->FindInventoryObjectCollectable(kCoil, 0)->IsCollected);
  driver.Expect("Juno's line on the coil", [&] { return driver.Shows("borrow it off the stand"); });
  solver.Solve();
}

// The padlock opens a moment after its second code; a game dropped in that moment comes back with it open.
TEST(Level965, APadlockLeftBetweenItsLastCodeAndOpeningComesBackOpen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1_clue2viewed");
  solver.Run(
      "[{wait: 1}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, box_front_trigger, {wait: 1}, padlock_trigger, "
      "{wait: 1}]");
  solver.Run(kSecondCode);
  ASSERT_TRUE(solver.Hub().HasFlag("BG1_clue2_solved"));
  ASSERT_FALSE(solver.Hub().HasFlag("BG1_numsolved"));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG1_numsolved"));
  solver.Solve();
}

// What follows a solved board is armed again when the level opens, done or not.
TEST(Level965, TheShutterStillOpensWhenTheGameIsDroppedJustAfterTheWiring) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1_puzzle_solved");
  ASSERT_FALSE(solver.Hub().HasFlag("task1"));
  solver.Reopen();
  solver.Settle();
  // By itself, once the phone has shown the task on opening.
  for (int second = 0; second < 15 && !solver.Hub().HasFlag("task1"); ++second) driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("task1"));
  solver.Solve();
}

TEST(Level965, ASparkAtTheCoilTooSoonStartsAgain) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the leads", [&] { return driver.PointOn("pad").has_value(); });
  // Along the top, down the right and into the coil: the middle and left plugs stay dark.
  solver.Run(
      "[{wait: 1}, {drag: pad, by: [200, 0], pause: 0.4}, {drag: pad, by: [200, 0], pause: 0.4},"
      " {drag: pad, by: [0, -200], pause: 0.4}, {drag: pad, by: [0, -200], pause: 0.4},"
      " {drag: pad, by: [200, 0], pause: 0.5}]");
  EXPECT_TRUE(driver.Shows("every plug"));
  solver.Run("[{wait: 1.5}]");
  EXPECT_FALSE(solver.Hub().HasFlag("BG3_solvingcompleted"));
  solver.Solve();
}

// The rally book's page turns at a tap anywhere on the tab at its corner, not only on the arrow's strokes: taps beside
// them fell through to the page and heard only the book's line.
TEST(Level965, TheBooksPageTurnsAtATapAnywhereOnItsCornerTab) {
  for (const Vec2 offset : {Vec2{0, 20}, Vec2{-20, 27}}) {
    SCOPED_TRACE(offset.x);
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntilFlag("Bookopeneddone");
    solver.Settle();
    driver.Tap(driver.Reach("corner_spot") + offset);
    driver.Wait(1.5f);
    EXPECT_TRUE(solver.Hub().HasFlag("EnginefixingClueViewed")) << "the page did not turn";
  }
}

// Greta's locker lock draws its buttons faint until her photograph has been looked at, and says where to look.
TEST(Level965, TheLockerLockSaysWhyItsWheelsWait) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DialogueID11");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  driver.Tap("locker_front_trigger");
  driver.Wait(1.5f);
  driver.Tap("keypad_trigger");
  driver.Wait(1.5f);
  driver.Tap("locker_code.board.plate.wheel1.down");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("rally photo")) << "the refusal does not say where to look";
  solver.Solve();
}

// The code lock on the wall beside Greta's locker brings the locker up at a tap, its wheels there to be set; and the
// start number of her photograph, too small to read across the barn, is read up close.
TEST(Level965, TheWallLockBringsUpTheLockerAndThePhotosNumberIsReadUpClose) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DialogueID11");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  driver.Tap("locker_dial_spot");
  driver.Wait(1.5f);
  EXPECT_TRUE(driver.PointOn("keypad_trigger").has_value()) << "the locker's close-up did not open";
  driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("photograph_trigger");
  driver.Wait(1.5f);
  EXPECT_TRUE(driver.Shows("318"));
  solver.Solve();
}

// The bulb, pressed in the room at each stage, points at what moves the level on: the bonnet, the motor box, the back
// of the plank, the barn, Greta's locker and its lock before her photograph, the locker again for the hose, the stand's
// leads, the coil and, with both parts in hand, the way back to the coupé.
TEST(Level965, TheBulbLeadsThroughTheYardTheBarnAndTheKitchen) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  const auto flag = [&](const char* name) { return [&solver, name] { return solver.Hub().HasFlag(name); }; };
  struct Stage {
    const char* after;
    std::function<bool()> reached;
    int hint;
  };
  const Stage stages[] = {
      {"the opening", [] { return true; }, 452399},       // the bonnet
      {"the bonnet", flag("BG1_carBanetopen"), 1},        // the motor box
      {"the first row", flag("BG1_clue1_solved"), 6},     // the back of the plank
      {"the wiring", flag("BG1_puzzle_solved"), 175416},  // the shutter into the barn
      {"the locker's lock", [&] { return hints.GetHintClueObject(689003)->IsOpenedZS; }, 243615},  // the photograph
      {"the photograph", flag("BG2_clueviewed"), 247739},                                          // the locker
      {"the locker's code", flag("BG2_solvingcompleted"), 247739},  // the hose in the open locker
      {"the book's page", flag("EnginefixingClueViewed"), 776057},  // the leads on the stand
      {"the leads", flag("BG3_solvingcompleted"), 625215},          // the coil
      {"the coil", [&] { return hints.GetHintClueObject(625215)->IsCompleted; }, 713931},  // back to the barn
      {"the barn", [&] { return solver.Hub().CurrentBGIndex == 1; }, 563125},              // and on to the yard
  };
  for (const Stage& stage : stages) {
    solver.PlayUntil(stage.after, stage.reached);
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    hints.HintIndex = level::kNoHint;
    driver.Tap("hint_button");
    driver.Wait(1);
    EXPECT_EQ(hints.HintIndex, stage.hint) << "after " << stage.after;
    EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible())
        << "after " << stage.after;
  }
  solver.Solve();
}

// The save names the yard's plates once seen and each numbered dialogue as it starts.
TEST(Level965, TheSaveNamesEachStepAsItIsReached) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("EnginefixingClueViewed");
  for (const char* flag : {"bg1_sol_clue1viewed", "DialogueID2", "DialogueID3", "DialogueID11"}) {
    EXPECT_TRUE(solver.Hub().HasFlag(flag)) << flag;
  }
  solver.Solve();
}

// The bulb at every step of the solution names the step that comes next, or leads out of the close-up where the step
// was made; in a level dropped after the step and opened again, where the close-up is shut, it leads back into it.
TEST(Level965, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  const BulbRow rows[] = {
      {"", "bonnet_open"},
      {"bonnet_open", "out", nullptr, "box_front"},
      {"out", "box_front"},
      {"tap box_front_trigger", "out", nullptr, "plates"},
      {"out", "plates"},
      {"plates", "out", nullptr, "wheels"},
      {"out", "wheels"},
      {"wheels", "wiring"},
      {"wiring", "out", nullptr, "barn"},
      {"out", "barn"},
      {"barn", "locker_front"},
      {"tap locker_front_trigger", "keypad", nullptr, "locker_front"},
      {"tap keypad_trigger", "photograph"},
      {"photograph", "locker_front"},
      {"locker_code", "hose", nullptr, "locker_front"},
      {"hose", "out", nullptr, "kitchen"},
      {"out", "kitchen"},
      {"kitchen", "rally_book"},
      {"rally_book", "leads"},
      {"leads", "coil"},
      {"coil", "kitchen_to_barn"},
      {"car.engine", "coil_in", nullptr, "engine_bay"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
