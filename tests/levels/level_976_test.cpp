#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/steps/animation_manager.h"
#include "playtest/menu_steps.h"
#include "playtest/monkey.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 976;

bool LeverPulled(Solver& solver) {
  const level::AnimationType* lever = solver.Hub().animationManager->FindAnimationTypes(14, 0);
  return lever && lever->IsDone;
}

TEST(Level976, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level976, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level976, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level976, IsSolvedThoughTheGameIsDroppedOnceAllHasSettled) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kSettled}).Solve();
}

// The gate is up for 105 counts of 0.3 s. Left to run out, it drops, the room starts over from the lever, and the
// level can still be finished; a monkey let loose meanwhile finds no dead end either.
TEST(Level976, WhenTheCountRunsOutTheGateDropsAndTheTunnelStartsOver) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the gate's lever is pulled", [&] { return LeverPulled(solver); });
  EXPECT_FALSE(solver.Hub().HasFlag("BG1ResetProcessCalled"));
  // The lever's step is the first that the bar loses.
  const int stepsBeforeTheLever = solver.Hub().Record().currentObjectCount - 1;
  driver.Wait(40);
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG1ResetProcessEnd"));
  EXPECT_FALSE(LeverPulled(solver)) << "the lever is to be pulled again";
  EXPECT_TRUE(solver.Hub().HasFlag("BG1AfterTimeSettoStart")) << "the timer stays set";
  EXPECT_EQ(solver.Hub().Record().currentObjectCount, stepsBeforeTheLever);
  Monkey(driver, 300, kLevel);
  Solve(driver, kLevel);
}

bool Wedged(Solver& solver) {
  const level::AnimationType* wedge = solver.Hub().animationManager->FindAnimationTypes(16, 0);
  return wedge && wedge->IsDone;
}

// Wedged, the gate can no longer drop: its count stops, and the tunnel does not start over however long the torch
// takes, in play or once the level is opened again.
TEST(Level976, AWedgedGateStaysUpWhileTheTorchIsFetched) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the gate is wedged", [&] { return Wedged(solver); });
  driver.Wait(40);
  solver.Settle();
  EXPECT_FALSE(solver.Hub().HasFlag("BG1ResetProcessCalled"));
  solver.Reopen();
  driver.Wait(40);
  solver.Settle();
  EXPECT_FALSE(solver.Hub().HasFlag("BG1ResetProcessCalled"));
  EXPECT_TRUE(LeverPulled(solver) && Wedged(solver));
  solver.Solve();
}

// Leaving under the gate ends the countdown: a reopened level does not start the tunnel over.
TEST(Level976, AWalkUnderTheGateIsKeptThoughTheGameIsDropped) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CharGoTunelAnim");
  solver.Reopen();
  driver.Wait(40);
  solver.Settle();
  EXPECT_FALSE(solver.Hub().HasFlag("BG1ResetProcessCalled"));
  solver.Solve();
}

// A player who walks past the tunnel's toolbox and opens the bookcase is led by the bulb back out of the workshop for
// the battery, the part still missing, rather than on into the canteen.
TEST(Level976, TheBulbLeadsBackToTheBatteryLeftInTheToolbox) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCutsceneHasEnded");
  solver.Run(R"([
    {wait: 2},
    {tap: Tolv_976.rooms.tunnel.spots.lay_by_trigger},
    {tap: Tolv_976.rooms.lay_by.spots.bolt_cutters_spot},
    {drag: Tolv_976.interaction.item_bar.item_bar_view.item_bar_column.slot_bolt_cutters,
     to: Tolv_976.rooms.lay_by.spots.padlock_spot},
    {tap: Tolv_976.rooms.lay_by.spots.workshop_trigger},
    {tap: Tolv_976.rooms.workshop.spots.bench_view_trigger},
    {tap: Tolv_976.zoom_shots.bench_view.spots.blueprint_view_trigger},
    {tap: Tolv_976.interaction.zoom_frame.zoom_border.zoom_close},
    {tap: Tolv_976.interaction.zoom_frame.zoom_border.zoom_close},
    {tap: Tolv_976.rooms.workshop.spots.note_view_trigger},
    {tap: Tolv_976.interaction.zoom_frame.zoom_border.zoom_close},
    {tap: Tolv_976.rooms.workshop.spots.bookcase_view_trigger},
    {tap: Tolv_976.zoom_shots.bookcase_view.stage.door_order.board.yellow},
    {tap: Tolv_976.zoom_shots.bookcase_view.stage.door_order.board.red},
    {tap: Tolv_976.zoom_shots.bookcase_view.stage.door_order.board.grey},
    {tap: Tolv_976.zoom_shots.bookcase_view.stage.door_order.board.green},
    {tap: Tolv_976.zoom_shots.bookcase_view.stage.door_order.board.blue},
    {until: Tolv_976.rooms.workshop.spots.aerial_spot},
    {tap: Tolv_976.rooms.workshop.spots.aerial_spot},
    {tap: Tolv_976.hints.hint_corner.hint_button, pause: 2}
  ])");
  const auto* hints = FindByType<level::HintPointer>();
  const Object* marker = hints ? hints->HintGameObject.Get() : nullptr;
  ASSERT_TRUE(marker && marker->IsVisible()) << "the bulb shows nothing";
  const Object* way = driver.Find("Tolv_976.rooms.workshop.spots.workshop_to_lay_by_trigger");
  ASSERT_TRUE(way);
  EXPECT_TRUE(way->WorldBounds().Contains(marker->WorldPosition())) << "the bulb does not lead out to the lay-by";
}

// A part dropped on the parts board as the workshop shows it is laid on its outline in the bench's close-up, which
// opens for it, as it would for a drop on the bench.
TEST(Level976, APartDroppedOnTheBoardInTheRoomGoesOnItsOutline) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG3SecretDoorSolvingCompleted");
  solver.Run(R"([
    {until: Tolv_976.rooms.workshop.spots.aerial_spot},
    {tap: Tolv_976.rooms.workshop.spots.aerial_spot, pause: 4},
    {drag: Tolv_976.interaction.item_bar.item_bar_view.item_bar_column.slot_aerial,
     to: Tolv_976.rooms.workshop.spots.parts_board_remark, pause: 3}
  ])");
  const level::AnimationType* aerial = solver.Hub().animationManager->FindAnimationTypes(7, 5);
  ASSERT_TRUE(aerial);
  EXPECT_TRUE(aerial->IsDone) << "the aerial was refused";
  solver.Solve();
}

// Running on Empty, finished from the chapter's map, opens the tunnel there by a tap.
TEST(Level976, OpensFromTheMapOnceRunningOnEmptyIsFinished) {
  Driver driver;
  FinishThenOpen(driver, 975, kLevel);
  EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, "Tolv_976");
}

}  // namespace
}  // namespace tolv::playtest
