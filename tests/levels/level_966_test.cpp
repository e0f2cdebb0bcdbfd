#include <fmt/core.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "level/core/base_level_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 966;
// The gravel wheel's item, as saves hold it.
constexpr int kRallyWheel = 707583;

bool Lit(Driver& driver, std::string_view lamp) { return driver.Find(fmt::format("{}.on", lamp)) != nullptr; }

TEST(Level966, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

// The yard's first opening is marked in the save once the task is shown.
TEST(Level966, TheFirstOpeningIsMarkedOnceTheTaskIsShown) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("IntroSceneOff");
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("Preset"));
  solver.Solve();
}

TEST(Level966, ALampPressedWhileTheLastFadesInGoesUnheard) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the program", [&] { return driver.PointOn("l0").has_value(); });
  // l5 is not next; pressed while l0 still fades in, it is not counted as wrong, and flashes to show it was not taken.
  solver.Run("[{wait: 1}, {tap: l0, pause: 0.2}, {tap: l5, pause: 0.1}]");
  EXPECT_NE(driver.Find("l5.dud"), nullptr);
  // And the screen says so, lest the reset that a later press may bring be taken for a wrong order.
  EXPECT_TRUE(driver.Shows("Too soon"));
  solver.Run("[{wait: 1}]");
  EXPECT_EQ(driver.Find("l5.dud"), nullptr);
  EXPECT_TRUE(Lit(driver, "l0"));
  EXPECT_FALSE(Lit(driver, "l5"));
  // The right lamp pressed too soon is not taken either, and can be pressed again once l0 is lit.
  solver.Run("[{tap: l1, pause: 0.2}, {tap: l2, pause: 0.1}]");
  EXPECT_NE(driver.Find("l2.dud"), nullptr);
  solver.Run("[{wait: 1}, {tap: l2, pause: 1}]");
  for (const char* lamp : {"l0", "l1", "l2"}) EXPECT_TRUE(Lit(driver, lamp)) << lamp;
}

// At an easy pace, half a second a press, every lamp has lit before the next is pressed: none goes unheard.
TEST(Level966, LampsPressedAtAnEasyPaceAreAllTaken) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the program", [&] { return driver.PointOn("l0").has_value(); });
  solver.Run("[{wait: 1}, {tap: l0, pause: 0.5}, {tap: l1, pause: 0.5}, {tap: l2, pause: 0.5}, {tap: l3, pause: 0.5}]");
  EXPECT_FALSE(driver.Shows("Too soon"));
  for (const char* lamp : {"l0", "l1", "l2", "l3"}) EXPECT_TRUE(Lit(driver, lamp)) << lamp;
}

TEST(Level966, AWrongSixteenthLampPutsThemAllOut) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the program", [&] { return driver.PointOn("l0").has_value(); });
  solver.Run(
      "[{wait: 1}, {do: [l0, {wait: 0.8}, l1, {wait: 0.8}, l2, {wait: 0.8}, l3, {wait: 0.8}, l7, {wait: 0.8}, l11,"
      " {wait: 0.8}, l15, {wait: 0.8}, l14, {wait: 0.8}, l13, {wait: 0.8}, l12, {wait: 0.8}, l8, {wait: 0.8}, l4,"
      " {wait: 0.8}, l5, {wait: 0.8}, l6, {wait: 0.8}, l10, {wait: 0.8}]}, {tap: l0, pause: 1.5}]");
  EXPECT_FALSE(solver.Hub().HasFlag("puzzleManager"));
  for (const char* lamp : {"l0", "l6", "l10"}) EXPECT_FALSE(Lit(driver, lamp)) << lamp;
  solver.Solve();
}

// The store's lock, tapped in the yard, brings the door up close, and turns from its first opening, as its How to
// play says, before Greta's board is seen; the board says which pictures open it.
TEST(Level966, TheStoresLockTurnsBeforeTheBoardIsSeen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("IntroSceneOff");
  solver.Settle();
  ASSERT_FALSE(solver.Hub().HasFlag("BaseClueViewed"));
  solver.Run(
      "[{wait: 4}, lift_back_trigger, {wait: 2}, store_dial_spot, {wait: 1.5}, store_lock_trigger, {wait: 1.5},"
      " wheel1.up, {wait: 0.6}, wheel2.up, {wait: 0.6}, wheel2.up, {wait: 0.6}]");
  const auto& lock = *FindByType<level::BaseNumberSolving>();
  EXPECT_EQ(lock.ObjButtons[0]->thisObjects.currentIndex, 1);
  EXPECT_EQ(lock.ObjButtons[1]->thisObjects.currentIndex, 2);
  EXPECT_FALSE(driver.Shows("Greta must have them written somewhere"));
  solver.Solve();
}

// Greta's board says what it shows, and whose lock it is for, as it opens, in place of a line said before it.
TEST(Level966, TheBoardSaysItsPicturesAsItOpens) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("door office 0");
  solver.Run("[{wait: 2}, cabinet_remark, {wait: 1}, chalk_board_trigger, {wait: 1.5}]");
  EXPECT_FALSE(driver.Shows("Invoices"));
  EXPECT_TRUE(driver.Shows("pictures like those on her store's lock"));
  solver.Solve();
}

// The gravel tyres still stacked beside the tyre machine, as drawn.
int SparesLeft(Driver& driver) {
  if (driver.Find("spares") == nullptr) return 0;
  int left = 0;
  for (const char* tyre : {"spares.t1", "spares.t2", "spares.t3"}) left += driver.Find(tyre) != nullptr;
  return left;
}

// The first gravel wheel out of the tyre machine is shown as it comes; the three after it go straight into the bar,
// so that the machine takes the next street wheel at once. The set beside the machine loses a tyre to each wheel, and
// the last tyre leaves the turntable with the fourth.
TEST(Level966, OnlyTheFirstGravelWheelIsShownAsItComes) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("PuzzleCompleted");
  solver.Run("[{wait: 3}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, machine_front_trigger, {wait: 1.5}]");
  EXPECT_EQ(SparesLeft(driver), 3);
  for (int wheel = 0; wheel < 4; ++wheel) {
    SCOPED_TRACE(wheel);
    driver.Drag("slot_street_wheel", "machine_spot");
    bool shown = false;
    for (int tick = 0; tick < 30; ++tick) {
      driver.Wait(0.1f);
      shown = shown || driver.Find("found_item") != nullptr;
    }
    EXPECT_EQ(shown, wheel == 0);
    if (shown) driver.Wait(3);
    EXPECT_TRUE(solver.Hub().inventoryObjectManager->FindInventoryObjectCollectable(kRallyWheel, wheel)->IsCollected);
    EXPECT_EQ(SparesLeft(driver), std::max(0, 2 - wheel));
    EXPECT_EQ(driver.Find("machine.tyre") != nullptr, wheel < 3);
  }
  solver.Solve();
}

// Brought down, the coupé stands on its gravel wheels, no longer held by the lift's pads, as the ending then shows it.
TEST(Level966, TheLoweredCoupeStandsOnItsOwnWheels) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("LiftCarUp");
  for (const char* pad : {"pads", "pads_front"}) EXPECT_NE(driver.Find(pad), nullptr) << pad;
  solver.PlayUntilFlag("CarLiftDown0");
  solver.Settle();
  for (const char* pad : {"pads", "pads_front"}) EXPECT_EQ(driver.Find(pad), nullptr) << pad;
  solver.Solve();
}

// Each wrong try at the tyre machine names what it still lacks: the gravel tyres, then its program.
TEST(Level966, TheTyreMachineSaysWhatItStillLacks) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DoorOpenBG3");
  solver.Run("[{wait: 2}, machine_front_trigger, {wait: 1.5}, machine_needle_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("only with a tyre on the turntable"));
  driver.Wait(4);
  driver.Drag("slot_street_wheel", "machine_remark");
  driver.Wait(0.5);
  EXPECT_TRUE(driver.Shows("no gravel tyres on its turntable"));

  solver.PlayUntilFlag("CanDragTyre");
  solver.Run("[{wait: 4}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, machine_front_trigger, {wait: 1.5}]");
  for (const char* where : {"machine_remark", "swap_wheel_remark"}) {
    driver.Drag("slot_street_wheel", where);
    driver.Wait(0.5);
    EXPECT_TRUE(driver.Shows("wants its program first")) << where;
    driver.Wait(4);
  }
  solver.Solve();
}

// The bulb at each stage: up close at the lift's controls it wants the fuse board open first; once the car is up it
// sends the player to the near side's street wheels and then round the lift; the first gravel wheel out of the machine
// goes to the far side's bare hubs beside it, not through the machine again, and once they are shod, to the near side.
TEST(Level966, TheBulbTakesTheWheelsOffAndPutsEachGravelWheelOnABareHub) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  const auto done = [&](int hint) { return [&hints, hint] { return hints.GetHintClueObject(hint)->IsCompleted; }; };
  struct Stage {
    const char* after;
    std::function<bool()> reached;
    const char* closeUp;  // pressed in this close-up, or in the room once the close-ups are shut
    int hint;
  };
  const Stage stages[] = {
      {"the opening", [&] { return solver.Hub().HasFlag("IntroSceneOff"); }, "controls_trigger", 243568},  // the fuses
      {"the car up", [&] { return solver.Hub().HasFlag("LiftCarUp"); }, nullptr, 689230},  // the near front wheel
      {"the near side's wheels", done(605669), nullptr, 901826},                           // round the lift
      {"the first gravel wheel", done(203288), nullptr, 393789},                           // the far side's hubs
      {"the far side's hubs and a third gravel wheel", [&] { return done(691522)() && done(243150)(); }, nullptr,
       436922},  // the near side's hubs
  };
  for (const Stage& stage : stages) {
    solver.PlayUntil(stage.after, stage.reached);
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    if (stage.closeUp) solver.Run(fmt::format("[{}, {{wait: 1.5}}]", stage.closeUp));
    hints.HintIndex = level::kNoHint;
    driver.Tap("hint_button");
    driver.Wait(1);
    EXPECT_EQ(hints.HintIndex, stage.hint) << "after " << stage.after;
    EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible())
        << "after " << stage.after;
  }
  solver.Solve();
}

// The bulb at every step of the solution names the step that comes next, or leads out of the close-up where the step
// was made: the fuse board and the office's fuse, Greta's board and the program card, the lift's fuse and controls, the
// street wheels off both sides, the store's lock, the rally tyres into the machine and its program, the four swaps,
// and each gravel wheel onto a bare hub by way of its side's close-up, then the car down.
TEST(Level966, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  const BulbRow rows[] = {
      {"", "fuses.door"},
      {"fuses.door", "out", nullptr, "office"},
      {"out", "office"},
      {"office", "desk.drawer1"},
      {"desk.drawer1", "fuse"},
      {"fuse", "out", nullptr, "chalk_board"},
      {"out", "chalk_board"},
      {"chalk_board", "out", nullptr, "program_card"},
      {"out", "program_card"},
      {"program_card", "out", nullptr, "fuse_in"},
      {"out", "fuse_in"},
      {"fuse_in", "out", nullptr, "car_up"},
      {"out", "car_up"},
      {"car_up", "out", nullptr, "near_front"},
      {"out", "near_front"},
      {"near_front", "near_rear"},
      {"near_rear", "out", nullptr, "lift_back"},
      {"out", "lift_back"},
      {"lift_back", "far_front"},
      {"far_front", "far_rear"},
      {"far_rear", "out", nullptr, "symbols"},
      {"out", "symbols"},
      {"symbols", "store"},
      {"store", "rally_tyres"},
      {"rally_tyres", "loaded"},
      {"loaded", "program"},
      {"program", "swap1"},
      {"swap1", "swap2", nullptr, "far_wheels"},
      {"swap2", "swap3", nullptr, "far_wheels"},
      {"swap3", "swap4", nullptr, "near_wheels"},
      {"swap4", "out", nullptr, "near_wheels"},
      {"out", "far_wheels", nullptr, "near_wheels"},
      {"tap far_wheels_trigger", "fit_far_front"},
      {"fit_far_front", "fit_far_rear"},
      {"fit_far_rear", "out"},
      {"out", "near_wheels"},
      {"tap near_wheels_trigger", "fit_near_front"},
      {"fit_near_front", "fit_near_rear"},
      {"fit_near_rear", "out"},
      {"out", "car_down"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  // Opened again after a swap, the bulb leads to a fit first (a wheel in hand goes on a bare hub, in whichever order),
  // and the fits that follow no longer stand where the fresh rows have them: the reopened walk ends with the swaps.
  ExpectBulbAtEveryRow(kLevel, std::span(rows).first(32), BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
