#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "bulb_rows.h"
#include "engine/render/image.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/interaction/steps/eye_catcher.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 973;

TEST(Level973, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level973, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

// The brake is freed the way of the close-up that is opened first, and stays so.
TEST(Level973, TheFirstBrakeCloseUpOpenedChoosesTheWayForGood) {
  for (const bool wheelFirst : {true, false}) {
    SCOPED_TRACE(wheelFirst ? "the wheel first" : "the key first");
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntil("the station", [&] { return solver.Hub().CurrentBGIndex == 1; });
    solver.Settle();
    solver.Run("[{if: zoom_close, then: [zoom_close]}]");
    EXPECT_NE(driver.Find("key_in"), nullptr) << "Dad's key is drawn in its switch before either way is chosen";
    const char* first = wheelFirst ? "wheel_close_trigger" : "switch_close_trigger";
    const char* second = wheelFirst ? "switch_close_trigger" : "wheel_close_trigger";
    solver.Run(fmt::format("[{}, zoom_close, {}, zoom_close]", first, second));
    level::BaseLevelManager& hub = solver.Hub();
    EXPECT_EQ(hub.HasFlag("WheelProcessViewedFirst"), wheelFirst);
    EXPECT_EQ(hub.HasFlag("KeyProcessViewedFirst"), !wheelFirst);
    EXPECT_TRUE(hub.HasFlag("dynamicProcess"));

    solver.Reopen();
    solver.Settle();
    solver.Run("[switch_close_trigger]");
    ASSERT_NE(driver.Find("key_in"), nullptr) << "Dad's key stays in its switch, as the room first showed it";
    if (wheelFirst) {
      driver.Tap("key_in_spot");
      driver.Wait(0.5f);
      EXPECT_TRUE(driver.Shows("stuck fast")) << "on the wheel's way the key says why it is no use";
    }
    EXPECT_EQ(driver.Find("brake_chain"), nullptr) << "nothing chains the hand wheel out of sight";
    solver.Run("[zoom_close]");
    EXPECT_EQ(solver.Hub().HasFlag("WheelProcessViewedFirst"), wheelFirst);
    solver.Solve();
  }
}

// The brake's switch drawn beside the locker, or its key, opens the switch's own close-up, where the key turns, and so
// chooses the key's way.
TEST(Level973, TheSwitchBesideTheLockerOpensItsOwnCloseUp) {
  for (const char* tapped : {"brake_switch_spot", "key_in_spot"}) {
    SCOPED_TRACE(tapped);
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntilFlag("door station 0");
    solver.Settle();
    solver.Run("[{if: zoom_close, then: [zoom_close]}, locker_close_trigger, {wait: 1.5}]");
    driver.Tap(tapped);
    driver.Wait(1.5f);
    EXPECT_TRUE(solver.Hub().HasFlag("KeyProcessViewedFirst"));
    EXPECT_TRUE(driver.Shows("He meant me to let the brake off with it"));
    solver.Solve();
  }
}

// The spare pulley, once fitted, is seen on the winding drum in place of the cracked one, and stays there.
TEST(Level973, TheFittedPulleyIsDrawnOnTheDrum) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the drive", [&] { return solver.Hub().CurrentBGIndex == 2; });
  solver.Settle();
  EXPECT_EQ(driver.Find("winder.drum.pulley"), nullptr);
  solver.PlayUntilFlag("afterWheelPlacement");
  solver.Settle();
  for (const bool reopened : {false, true}) {
    if (reopened) {
      solver.Reopen();
      solver.Settle();
    }
    EXPECT_NE(driver.Find("winder.drum.pulley"), nullptr) << (reopened ? "reopened" : "as it is fitted");
    EXPECT_EQ(driver.Find("drum_crack"), nullptr);
  }
  solver.Solve();
}

// Each half of the desk's code counts as read once it is on screen: the wall's when the goggles show it, the locker's
// when its door opens, with no tap on the paint itself.
TEST(Level973, ThePaintedHalvesCountAsSoonAsTheyAreSeen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("afterNumberSolvingBG1ClueViewed");
  EXPECT_FALSE(solver.Hub().HasFlag("see notes 0"));
  solver.PlayUntil("the station", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, locker_close_trigger, locker_door_spot, {wait: 1}]");
  EXPECT_TRUE(solver.Hub().HasFlag("afterNumberSolvingBG2ClueViewed"));
  EXPECT_FALSE(solver.Hub().HasFlag("look look locker_paint 0"));
  solver.Solve();
}

TEST(Level973, TheGogglesComeOffWhenReopenedDuringTheirSecond) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("removeGoggles");
  solver.Reopen();
  driver.Wait(3);
  const level::AnimationType* off = solver.Hub().animationManager->FindAnimationTypes(23, 0);
  ASSERT_NE(off, nullptr);
  EXPECT_TRUE(off->IsDone);
  solver.Solve();
}

// Asked for at the desk's lock once both halves of Dad's code have been seen, the bulb explains it on its page, shows
// the lock's side clue, and says so in the save.
// A way out that opens, where no arrow stood before, draws the eye to its arrow: the lower station's once Dad's paint
// is read, the drive's once the gears turn.
TEST(Level973, EachWayOutDrawsTheEyeAsItOpens) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto& catcher = *FindByType<level::EyeCatcher>();
  const auto catches = [&](std::string_view name) {
    return std::ranges::any_of(catcher.Caught(), [&](const Object* each) { return each->name == name; });
  };
  for (const char* arrow : {"station_trigger", "drive_trigger"}) {
    solver.PlayUntil(arrow, [&] { return catches(arrow); });
  }
  solver.Solve();
}

// Before Dad's paint is read, the way down to the station is not open yet: the engine's gears say what stops them
// without sending Juno down a tunnel she cannot see, and point her to what Dad left in the hall.
TEST(Level973, TheGearsSendJunoDownTheTunnelOnlyOnceItsWayIsOpen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCutsceneCompleted");
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap("control_desk_trigger");
  driver.Wait(1.5f);
  driver.Tap("desk_spanner_spot");
  driver.Wait(2.5f);
  solver.Run("[{if: zoom_close, then: [zoom_close]}]");
  driver.Wait(1);
  driver.Tap("engine_cover_trigger");
  driver.Wait(1.5f);
  driver.Drag("slot_spanner", "engine_door_spot");
  driver.Wait(2);
  driver.Tap("engine_door_spot");
  driver.Wait(2);
  driver.Tap("gearbox_trigger");
  driver.Wait(1.5f);
  driver.Tap("train_spot");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("whatever Dad left for me"));
  EXPECT_FALSE(driver.Shows("down the tunnel"));
  solver.Solve();
}

// The engine's hatch shows the gears' board as the puzzle has it: its loose gears on their spare pins, and once the
// puzzle is solved the chain on the pins from the drive gear to the lift's, also in a level opened again.
TEST(Level973, TheHatchShowsTheGearsAsThePuzzleLeftThem) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto shown = [&](const char* gear) {
    return World::Get().Scene().At("zoom_shots.gearbox.stage." + std::string(gear)).IsActive();
  };
  solver.PlayUntilFlag("afterLeverPull");
  EXPECT_TRUE(shown("spare_big"));
  EXPECT_FALSE(shown("chain_big"));
  solver.PlayUntilFlag("afterPuzzle");
  solver.Settle();
  for (const bool reopened : {false, true}) {
    if (reopened) solver.Reopen();
    for (const char* gear : {"chain_big", "chain_mid", "chain_small", "spare_odd"}) EXPECT_TRUE(shown(gear)) << gear;
    for (const char* gear : {"spare_big", "spare_mid", "spare_small"}) EXPECT_FALSE(shown(gear)) << gear;
  }
  solver.Solve();
}

// A still picture of the gears' board tells a driven gear from one that only looks meshed: each gear that turns shows
// its arrows, flipped for the way it turns, and one left a little short of its neighbour shows none.
TEST(Level973, EachTurningGearShowsItsArrowsAndAGearNotDrivenShowsNone) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the gears' board", [&] { return driver.Find("gears.view.board.gear_big") != nullptr; });
  driver.Wait(2);
  const auto arrows = [&](const char* gear) -> const Object* { return driver.Find(std::string("board.") + gear); };
  ASSERT_NE(arrows("drive_turns"), nullptr) << "the drive gear turns from the first";
  EXPECT_EQ(arrows("big_turns"), nullptr);
  driver.Drag("gear_big", "pin1");
  driver.Wait(1);
  ASSERT_NE(arrows("big_turns"), nullptr) << "meshed with the drive gear";
  EXPECT_NE(arrows("big_turns")->Get<Image>()->flipX, arrows("drive_turns")->Get<Image>()->flipX)
      << "it turns the other way";
  driver.Drag("gear_odd", "pin2");
  driver.Wait(1);
  EXPECT_EQ(arrows("odd_turns"), nullptr) << "the olive gear stands a little short of the big one";
  EXPECT_EQ(arrows("lift_turns"), nullptr);
  solver.Solve();
}

TEST(Level973, TheBulbExplainsTheDesksLockOnItsPage) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the desk's lock", [&] {
    return solver.Hub().HasFlag("afterNumberSolvingBG2ClueViewed") && driver.Find("desk_lock.code.board") != nullptr;
  });
  driver.Wait(1.5f);
  driver.Tap("hint_button");
  driver.Wait(1);
  EXPECT_NE(driver.Find("solving_hints.code"), nullptr) << "no page explains the lock";
  EXPECT_TRUE(solver.Hub().HasFlag("NS"));
  driver.Tap("solving_hints.close");
  driver.Wait(1);
  EXPECT_NE(driver.Find("desk_lock.code.side_hint"), nullptr);
  solver.Solve();
}

// The bulb, pressed at each stage, by the level's hint table: the workbench first; with the panel in, the desk's code,
// and up close at its lock, the station's locker with the code's other half; the start key the code gave; the motor
// running, the bell, and once Greta has come, Greta.
TEST(Level973, TheBulbFollowsTheHintTableRoomByRoom) {
  struct Stage {
    const char* after;  // a flag
    const char* open;   // a close-up opened before the bulb is pressed, or ""
    int hint;
  };
  const Stage stages[] = {
      {"", "", 2},                                       // the workbench, not yet looked into
      {"afterPanelPlaced", "", 33},                      // the desk's code
      {"afterPanelPlaced", "control_desk_trigger", 28},  // at its lock: the locker, whose paint is the other half
      {"afterNumberSolving", "", 31},                    // the start key that the code gave, still in the desk
      {"ShowTaskOneCompleted", "", 56},                  // the motor runs: the bell
      {"Show_1_Character", "", 55},                      // Greta has come
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const Stage& stage : stages) {
    if (*stage.after) solver.PlayUntilFlag(stage.after);
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    solver.Settle();
    if (*stage.open)
      solver.Run(fmt::format("[{}, {{wait: 1}}, {{if: desk_lock_trigger, then: [desk_lock_trigger]}}, {{wait: 1}}]",
                             stage.open));
    EXPECT_EQ(Bulb(driver, solver), stage.hint) << "after " << stage.after << " " << stage.open;
  }
  solver.Solve();
}

// The control desk's three uses, the spanner, the oil and the panel: once all are done the desk's own hint is done at
// once, so that its bulb leads on from the desk and not back into it; and once it is done, the desk's bulb goes to its
// lock before the key that the lock's cabinet holds.
TEST(Level973, TheDeskIsDoneWithItsThirdUseAndItsBulbGoesToItsLockBeforeItsKey) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  const auto named = [&](std::string_view name) {
    return *std::ranges::find_if(hints.hintClueObjects, [&](const auto& hint) { return hint.Name == name; });
  };
  solver.PlayUntil("the panel in", [&] { return named("panel_in").IsCompleted; });
  EXPECT_TRUE(named("control_desk").IsCompleted);
  // The paint read and the desk open again: its lock, not the key.
  solver.PlayUntilFlag("afterNumberSolvingBG2ClueViewed");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  solver.Run("[station_to_pump_hall_trigger, {wait: 1.5}, control_desk_trigger, {wait: 1.5}]");
  ASSERT_FALSE(named("start_key").IsCompleted);
  PressBulb(driver, solver);
  EXPECT_NE(hints.HintIndex, named("start_key").UniqueID);
  solver.Solve();
}

// The bulb at every step of the pump hall's first half, fresh and in a level opened again after each row: the
// workbench's goggles and panel, the goggles on, the notes, and the control desk's spanner, oil and panel. From there
// on the shared walk presses it at every step.
TEST(Level973, TheBulbAtEveryStepOfThePumpHallShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "workbench"},
      {"tap workbench_trigger", "goggles"},
      {"goggles", "panel"},
      {"panel", "out", nullptr, "goggles_on"},
      {"out", "goggles_on"},
      {"goggles_on", "notes"},
      {"#9", "out", nullptr, "spanner"},
      {"out", "spanner"},
      {"tap control_desk_trigger", "spanner"},
      {"spanner", "oil_can"},
      {"oil_can", "panel_in"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
