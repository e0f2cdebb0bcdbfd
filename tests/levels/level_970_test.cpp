#include <gtest/gtest.h>

#include "bulb_rows.h"
#include "engine/render/graphic.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 970;
// The coil's item, as saves hold it.
constexpr int kCoil = 10;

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

// The wiring is up close at the box beside the door, where its wires are drawn; the vault door itself only says that
// its lock wants the wiring right.
TEST(Level970, TheWiringOpensFromItsBoxBesideTheDoor) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the keys", [&] { return driver.PointOn("key_board_trigger").has_value(); });
  solver.Run("[{wait: 2}, door_remark, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("in the box beside it"));
  EXPECT_FALSE(driver.PointOn("w1").has_value()) << "the door opened the wiring";
  solver.Run("[{wait: 3}, door_lock_trigger, {wait: 1}]");
  EXPECT_TRUE(driver.PointOn("w1").has_value());
  solver.Solve();
}

// The porter's drawer, drawn with its forced lock, says at its first opening that it needs no key.
TEST(Level970, TheForcedDrawerSaysAtOnceThatItNeedsNoKey) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the keys", [&] { return driver.PointOn("key_board_trigger").has_value(); });
  solver.Run("[{wait: 2}, drawer_trigger, {wait: 1.5}, desk_drawer1_spot, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("No key needed"));
  solver.Solve();
}

// Tally's count is on the screen of its head in the store, as it says, and the coil struck out there once taken.
TEST(Level970, TallysHeadShowsTheCountOfItsCloseUp) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("door store 0");
  solver.Settle();
  EXPECT_EQ(driver.Find("tally.count"), nullptr) << "a count before Tally is on";
  solver.PlayUntilFlag("Robo_On");
  solver.Settle();
  EXPECT_NE(driver.Find("tally.count"), nullptr);
  EXPECT_EQ(driver.Find("tally.count_moved"), nullptr);
  solver.PlayUntil("the coil", [&] {
    return solver.Hub().inventoryObjectManager->FindInventoryObjectCollectable(kCoil, 0)->IsCollected;
  });
  solver.Settle();
  EXPECT_NE(driver.Find("tally.count_moved"), nullptr);
  solver.Solve();
}

// The chip's task is shown again once Tally has spoken, however short the look at it after the door's task was.
TEST(Level970, TheChipsTaskShowsAgainOnceTallyHasSpoken) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("door store 0");
  // The door's task done and the chip's shown, while the player looks round the store.
  driver.Expect("the door's task done", [&] { return solver.Hub().HasFlag("Task1"); });
  driver.Wait(6);
  ASSERT_FALSE(driver.Shows("Find the third key chip."));
  solver.PlayUntilFlag("say tally 0");
  driver.Expect(
      "the chip's task", [&] { return driver.Shows("Find the third key chip."); }, 6);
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

// A key is taken at its tag, the larger thing to tap; the tag stays on its hook, and the board then says which key is
// left. The gears set in order say so as the panel closes.
TEST(Level970, AKeyIsTakenAtItsTagAndTheBoardSaysWhatIsLeft) {
  Driver driver;
  Solver solver(driver, kLevel);
  // At the middle of the tag, below the key that hangs from it.
  const auto tapTag = [&](const char* tag) {
    const Object* drawn = driver.Find(tag);
    ASSERT_NE(drawn, nullptr) << tag;
    driver.Tap(drawn->WorldBounds().Center());
    driver.Wait(2);
  };
  // Near its edge, clear of the hooks.
  const auto tapBoard = [&] {
    const Object* board = driver.Find("key_board.board");
    ASSERT_NE(board, nullptr);
    driver.Tap(board->WorldBounds().At({0.5f, 0.08f}));
    driver.Wait(0.5f);
  };
  solver.PlayUntilFlag("see key_board 0");
  driver.Wait(2);
  tapTag("brass_hook.brass_tag");
  ASSERT_TRUE(driver.Find("slot_brass_key"));
  EXPECT_FALSE(driver.Find("slot_steel_key"));
  EXPECT_TRUE(driver.Find("orange_tag"));
  tapBoard();
  EXPECT_TRUE(driver.Shows("the steel key still hangs by the blue tag"));
  driver.Wait(3);
  tapTag("steel_hook.steel_tag");
  EXPECT_TRUE(driver.Find("slot_steel_key"));
  tapBoard();
  EXPECT_TRUE(driver.Shows("its blue and orange tags left hanging"));

  solver.PlayUntilFlag("solve circuit 0");
  driver.Expect(
      "the gears' line", [&] { return driver.Shows("Every gear sits on its mark."); }, 3);
  solver.Solve();
}

// Once the wiring is right, Juno remarks on it, and the door says that a key is all it wants now.
TEST(Level970, TheMendedWiringSaysTheDoorNowWantsItsKey) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("say wires_done 0");
  solver.Run("[{wait: 1}, door_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("Its keyhole is cut for a steel key"));
  EXPECT_FALSE(driver.Shows("no power until"));
  solver.Solve();
}

// The coil brought before Dad's note in the cabinet is read, on the bench in the room or on the display up close, is
// refused with where the note is, and the dark display answers a tap meanwhile; once the note is read the same drop
// on the bench in the room lights the display.
TEST(Level970, TheCoilWaitsForDadsNoteInTheCabinet) {
  constexpr const char* kWhere =
      "top drawer of the filing cabinet, under the poster, the one shut by three number wheels";
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG2_keyrre_add");
  solver.Run(
      "[{wait: 1.5}, coil_spot, {wait: 1.5}, floor_trigger, {wait: 2}, {drag: slot_coil, to: bench_top_trigger},"
      " {wait: 1}]");
  EXPECT_TRUE(driver.Shows(kWhere));
  solver.Run("[{wait: 5}, bench_top_trigger, {wait: 1.5}, display_remark, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("Its coil is missing"));
  solver.Run("[{wait: 5}, {drag: slot_coil, to: display_remark}, {wait: 1}]");
  EXPECT_TRUE(driver.Shows(kWhere));
  EXPECT_FALSE(solver.Hub().HasFlag("display_on"));
  EXPECT_TRUE(driver.PointOn("slot_coil").has_value());

  solver.PlayUntilFlag("say cabinet 0");
  solver.Settle();
  solver.Run(
      "[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 3},"
      " {drag: slot_coil, to: bench_top_trigger}, {wait: 2}]");
  EXPECT_TRUE(solver.Hub().HasFlag("display_on"));
  EXPECT_TRUE(driver.Shows("the display wakes up"));
  solver.Solve();
}

// The cabinet's top drawer is drawn with three number wheels and no keyhole, says so, and a tap anywhere on its front
// opens its number lock, not only one on the wheels.
TEST(Level970, TheCabinetsTopDrawerIsANumberLockOpenedFromAnywhereOnItsFront) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("door floor 0");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close, {wait: 1}]}, drawers_trigger, {wait: 1.5}]");
  EXPECT_NE(driver.Find("cabinet_wheels"), nullptr);
  EXPECT_EQ(driver.Find("cabinet.drawer1.lock"), nullptr);
  const Vec2 front = driver.Reach("cabinet_lock_trigger");
  // Left of the handle's middle and below it, well away from the wheels at the drawer's top right.
  driver.Tap(Vec2{front.x - 80, front.y - 30});
  driver.Wait(1.5);
  EXPECT_TRUE(driver.PointOn("wheel1.up").has_value());
  solver.Solve();
}

// Tally's count strikes out the coil's one once the coil is taken. The lock says from the start that it wants the count
// from before anything was moved, and the code read from the nought beside it is refused in the same words.
TEST(Level970, TheCodeFromTheCorrectedCountIsToldTheLockKeepsTheOldCount) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lock", [&] { return driver.PointOn("wheel1.up").has_value(); });
  ASSERT_TRUE(solver.Hub().HasFlag("Clue_scan_on"));
  EXPECT_TRUE(driver.Shows("Tally's count as it stood before anything was moved"));
  solver.Run(
      "[{wait: 1}, wheel1.up, {wait: 0.6}, wheel1.up, {wait: 0.6}, wheel1.up, {wait: 0.6}, wheel3.down, {wait: 0.6},"
      " wheel3.down, {wait: 0.6}]");
  const auto& lock = *FindByType<level::BaseNumberSolving>();
  ASSERT_EQ(lock.ObjButtons[0]->thisObjects.currentIndex, 3);
  ASSERT_EQ(lock.ObjButtons[1]->thisObjects.currentIndex, 0);
  ASSERT_EQ(lock.ObjButtons[2]->thisObjects.currentIndex, 8);
  solver.Run("[try_code, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("set on Tally's count before anything was moved"));
  EXPECT_FALSE(solver.Hub().HasFlag("Bg3SolvingCompleted"));
  solver.Solve();
}

// At the cabinet's lock, with Tally's scanner read and the wheels not yet on the code, the bulb opens the lock's side
// clue, the scanner's count, and the save keeps that it was seen.
TEST(Level970, TheBulbAtTheCabinetsLockShowsItsSideClue) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lock", [&] { return driver.PointOn("wheel1.up").has_value(); });
  ASSERT_TRUE(solver.Hub().HasFlag("Clue_scan_on"));
  const auto& lock = *FindByType<level::BaseNumberSolving>();
  ASSERT_FALSE(lock.IsSideHintViewed);
  PressBulb(driver, solver);
  EXPECT_TRUE(lock.IsSideHintViewed);
  EXPECT_TRUE(solver.Hub().HasFlag("Bg3sideHint"));
  solver.Solve();
}

// The door's wiring, once mended, counts on the progress bar like any step, and with the chip in hand only its drop
// on Tally is left to count.
TEST(Level970, TheMendedWiringCountsOnTheProgressBar) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Bg1_magnigifier_Clue_view");
  solver.Settle();
  const int before = solver.Hub().Record().currentObjectCount;
  solver.PlayUntilFlag("BG1solving_Completed");
  solver.Settle();
  EXPECT_EQ(solver.Hub().Record().currentObjectCount, before + 1);
  solver.PlayUntilFlag("say chip 0");
  solver.Settle();
  EXPECT_EQ(solver.Hub().Record().currentObjectCount + 1, solver.Hub().progressManager->totalObjectCount);
  solver.Solve();
}

// A picked gear keeps its colour and wears a ring, which goes once the swap is made.
TEST(Level970, APickedGearKeepsItsColourAndWearsARing) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the gears", [&] { return driver.PointOn("g0").has_value(); });
  solver.Run("[{wait: 1}, g0, {wait: 0.3}]");
  ASSERT_NE(driver.Find("g0"), nullptr);
  const engine::Color color = driver.Find("g0")->Get<engine::Graphic>()->color;
  EXPECT_EQ(color.r, 1);
  EXPECT_EQ(color.g, 1);
  EXPECT_EQ(color.b, 1);
  EXPECT_NE(driver.Find("g0.ring"), nullptr);
  EXPECT_EQ(driver.Find("g1.ring"), nullptr);
  solver.Run("[g1, {wait: 1}]");
  EXPECT_EQ(driver.Find("g0.ring"), nullptr);
  EXPECT_EQ(driver.Find("g1.ring"), nullptr);
  solver.Solve();
}

// The lit doorway down the aisle has its arrow and leads to the floor; there the drain, clear of the way back, only
// speaks.
TEST(Level970, TheDoorwayToTheFloorHasAnArrowAndTheDrainKeepsYouThere) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the store", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  solver.Run("[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 2}]");
  EXPECT_NE(driver.Find("floor_arrow"), nullptr);
  driver.Tap(driver.Reach("floor_trigger"));
  driver.Wait(2);
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 2);
  driver.Tap(driver.Reach("drain_remark"));
  driver.Wait(1);
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 2);
  EXPECT_TRUE(driver.Shows("smells of oil"));
  solver.Solve();
}

// The porter's drawer has no keyhole left, only a forced lock: a key tried on its front or on the lock hears that it
// opens by hand, and a tap does open it.
TEST(Level970, ThePortersDrawerIsForcedAndOpensWithoutAKey) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("both keys", [&] {
    return driver.PointOn("slot_steel_key").has_value() && driver.PointOn("slot_brass_key").has_value();
  });
  solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close, {wait: 1}]}, drawer_trigger, {wait: 1.5}]");
  EXPECT_EQ(driver.Find("desk.drawer1.lock"), nullptr);
  for (const char* where : {"desk_lock", "desk.drawer1"}) {
    driver.Drag("slot_steel_key", where);
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("It opens by hand")) << where;
    EXPECT_FALSE(driver.Shows("doesn't fit")) << where;
    driver.Wait(4);
  }
  EXPECT_TRUE(driver.PointOn("slot_steel_key").has_value());
  solver.Solve();
}

// The cabinet's wheels wear the signs of Tally's count, in the close-up of the lock as on the drawer, and once the
// drawer is open they read its code, after a reopening too.
TEST(Level970, TheCabinetsWheelsWearTallysSignsAndKeepTheCodeOnceOpen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lock", [&] { return driver.PointOn("wheel1.up").has_value(); });
  EXPECT_NE(driver.Find("wheel_signs"), nullptr);
  solver.PlayUntilFlag("Bg3solving_Anim_Complted");
  solver.Settle();
  solver.Run("[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 3}]");
  EXPECT_NE(driver.Find("cabinet_wheels.set"), nullptr);
  EXPECT_EQ(driver.Find("cabinet_wheels.unset"), nullptr);
  driver.Restart();
  driver.OpenLevel(kLevel);
  driver.Expect(
      "the floor again", [&] { return driver.Find("cabinet_wheels") != nullptr; }, 30);
  driver.Wait(2);
  EXPECT_NE(driver.Find("cabinet_wheels.set"), nullptr);
  EXPECT_EQ(driver.Find("cabinet_wheels.unset"), nullptr);
}

// A quick player's taps are all played: the gears come into place with the next tap made while a swap still moves.
// A gear dragged onto a gear it is joined to swaps with it, as the two taps would; dragged onto one it is not joined
// to, nothing moves, and the board plays on.
TEST(Level970, AGearDraggedOntoAJoinedGearSwapsWithIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the gears", [&] { return driver.PointOn("g0").has_value(); });
  solver.Run("[{wait: 1}]");
  const Vec2 first = driver.Find("g0")->WorldPosition();
  const Vec2 second = driver.Find("g1")->WorldPosition();
  driver.Drag("g0", "g1");
  driver.Wait(1);
  EXPECT_LT(Distance(driver.Find("g0")->WorldPosition(), second), 1);
  EXPECT_LT(Distance(driver.Find("g1")->WorldPosition(), first), 1);
  // g1 now stands at the far left, joined to nothing but the slot beside it.
  const Vec2 far = driver.Find("g4")->WorldPosition();
  driver.Drag("g1", "g4");
  driver.Wait(1);
  EXPECT_LT(Distance(driver.Find("g1")->WorldPosition(), first), 1);
  EXPECT_LT(Distance(driver.Find("g4")->WorldPosition(), far), 1);
  solver.Solve();
}

TEST(Level970, GearsTappedWhileASwapMovesStillSwap) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the gears", [&] { return driver.PointOn("g0").has_value(); });
  solver.Run("[{wait: 1}]");
  for (const char* piece : {"g0", "g1", "g0", "g2", "g0", "g3", "g0", "g4", "g1", "g2", "g1", "g4"}) {
    driver.Tap(piece);
    driver.Wait(0.35f);
  }
  driver.Wait(1.5f);
  EXPECT_TRUE(solver.Hub().HasFlag("puzzleHasCompleted"));
  solver.Solve();
}

// The remark from the magnifier goes when the door's wiring opens, so that its own instruction can be read.
TEST(Level970, TheMagnifiersRemarkMakesWayForTheWiresInstruction) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Bg1_magnigifier_Clue_view");
  ASSERT_TRUE(driver.Shows("Through the magnifier"));
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 0.5}, door_lock_trigger, {wait: 0.8}]");
  EXPECT_FALSE(driver.Shows("Through the magnifier"));
  EXPECT_TRUE(driver.Shows("Set the four wire ends"));
  solver.Solve();
}

// At the door's dead wires the bulb leads to the magnifier, and with it in hand to the plate it reads.
TEST(Level970, TheBulbAtTheDeadWiresLeadsToTheMagnifierAndThePlate) {
  constexpr int kMagnifier = 252464;
  constexpr int kPlate = 963828;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the keys", [&] { return driver.PointOn("key_board_trigger").has_value(); });
  solver.Run("[{wait: 2}, door_lock_trigger, {wait: 1}]");
  EXPECT_EQ(Bulb(driver, solver), kMagnifier);
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");

  solver.PlayUntil("the magnifier",
                   [&] { return solver.Hub().baseHintManager->GetHintClueObject(kMagnifier)->IsCompleted; });
  solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, door_lock_trigger, {wait: 1}]");
  EXPECT_EQ(Bulb(driver, solver), kPlate);
  solver.Solve();
}

// The bulb, pressed at each stage, leads from the key board to the plate's wiring, in the store wakes Tally and reads
// his scanner, and on the floor takes the coil to the cabinet with Dad's note before the display.
TEST(Level970, TheBulbLeadsFromTheKeyBoardToTallysScannerAndTheCabinet) {
  struct Stage {
    const char* after;  // a flag, or "store" once the player stands in it
    int hint;
  };
  const Stage stages[] = {
      {"", 468157},                // the key board
      {"store", 699980},           // Tally
      {"Robo_On", 936339},         // his scanner
      {"BG2_keyrre_add", 625215},  // the coil in the open locker
      {"door floor 0", 222191},    // on the floor, coil in hand: the lock of the cabinet with Dad's note first
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const Stage& stage : stages) {
    if (std::string_view(stage.after) == "store") {
      solver.PlayUntil("the store", [&] { return solver.Hub().CurrentBGIndex == 1; });
    } else if (*stage.after) {
      solver.PlayUntilFlag(stage.after);
    }
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    solver.Settle();
    EXPECT_EQ(Bulb(driver, solver), stage.hint) << "after " << stage.after;
  }
  solver.Solve();
}

// The bulb along the whole level, fresh and in a level opened again after each row.
TEST(Level970, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "key_board"},
      {"tap key_board_trigger", "steel_key"},
      {"steel_key", "brass_key"},
      {"brass_key", "out", nullptr, "desk.drawer1"},
      {"out", "desk.drawer1"},
      {"tap drawer_trigger", "desk.drawer1"},
      {"tap desk_drawer1_spot", "magnifier", nullptr, "desk.drawer1"},
      {"magnifier", "out", nullptr, "wiring"},
      {"out", "wiring"},
      {"tap wiring_trigger", "marks"},
      {"marks", "out", nullptr, "wires"},
      {"out", "wires"},
      {"tap door_lock_trigger", "wires"},
      {"wires", "unlocked"},
      {"unlocked", "store"},
      {"store", "robot_on"},
      {"robot_on", "scanner"},
      {"#936339", "out", nullptr, "locker_open"},
      {"out", "locker_open"},
      {"locker_open", "coil"},
      {"coil", "floor"},
      {"floor", "code"},
      {"tap drawers_trigger", "code"},
      {"tap cabinet_lock_trigger", "code"},
      {"code", "out", nullptr, "powered"},
      {"out", "powered"},
      {"tap bench_top_trigger", "powered"},
      {"powered", "circuit"},
      {"circuit", "chip"},
      {"chip", "out", nullptr, "scanned"},
      {"out", "scanned"},
      {"tap floor_to_store_trigger", "scanned"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
