#include <gtest/gtest.h>

#include "bulb_rows.h"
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

// The bookcase opens where it stands, its back swung in onto the way through, as Juno says; it does not move aside.
TEST(Level976, TheBookcaseOpensWhereItStands) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the workshop's bookcase", [&] { return driver.Find("bookcase") != nullptr; });
  const float before = driver.Find("bookcase")->position.x;
  solver.PlayUntilFlag("BG3SecretDoorSolvingCompleted");
  driver.Wait(3);
  solver.Settle();
  ASSERT_NE(driver.Find("secret_way"), nullptr);
  EXPECT_NEAR(driver.Find("bookcase")->position.x, before, 1);
  EXPECT_TRUE(driver.Shows("swings in like a door"));
  solver.Reopen();
  solver.Settle();
  EXPECT_NEAR(driver.Find("bookcase")->position.x, before, 1) << "reopened";
  solver.Solve();
}

// The sink drawer, set by the clock, says that it is open and what is inside as it opens.
TEST(Level976, TheSinkDrawerSaysItIsOpen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG4BGdrawOpenAnim");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("open at last"));
  solver.Solve();
}

// The open drawer gives way to the room, where a tap takes its slip, not the drawer's close-up again; and the gate
// lever, once its handle is on, says that a tap pulls it.
TEST(Level976, TheSlipIsTakenInTheRoomAndTheLeverSaysATapPullsIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG4BGdrawOpenAnim");
  driver.Wait(1);
  solver.Settle();
  ASSERT_EQ(driver.Find("zoom_close"), nullptr) << "the drawer's close-up is still open";
  ASSERT_TRUE(driver.PointOn("order_slip_spot")) << "the slip is not to be tapped in the room";
  driver.Tap("order_slip_spot");
  driver.Wait(1.5f);
  EXPECT_EQ(driver.Find("zoom_close"), nullptr) << "the tap on the slip opened a close-up";
  EXPECT_TRUE(driver.Shows("Canteen order slip")) << "the slip is not shown found, by its name";
  solver.PlayUntil("the lever's handle", [&] { return driver.Shows("The handle is on"); });
  EXPECT_TRUE(driver.Shows("A tap on it pulls the lever"));
  solver.Solve();
}

// Once the crank is on the gas main's wheel, its line says how it is turned, and one tap turns it: the close-up stays
// open while the wheel goes round, then gives way to the room and the line that says the gas is on its way.
TEST(Level976, TheMainsWheelSaysHowItIsTurnedAndTurnsAtATap) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crank on the main's wheel", [&] { return driver.Shows("The crank fits"); });
  EXPECT_TRUE(driver.Shows("a tap on the wheel"));
  driver.Wait(4);
  ASSERT_TRUE(driver.PointOn("zoom_close")) << "the main's close-up is open";
  driver.Tap("gas_main_wheel_spot");
  driver.Wait(0.9f);
  EXPECT_NE(driver.Find("zoom_shots.main_view"), nullptr) << "the close-up shut before the wheel had gone round";
  driver.Wait(2.5f);
  EXPECT_EQ(driver.Find("zoom_shots.main_view"), nullptr);
  EXPECT_TRUE(driver.Shows("The wheel grinds round"));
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

// The truck's close-up names its unlocked cab as it opens, where the ninth part lies, and says no more of it once the
// coil is found; the parts board tapped in the workshop brings the bench up close, as the bench does.
TEST(Level976, TheTrucksCloseUpPointsToItsCabAndTheBoardOpensTheBench) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lay-by", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap("truck_view_trigger");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("cab door isn't even locked"));
  solver.PlayUntil("the coil", [&] { return driver.Find("slot_coil") && !driver.Find("zoom_close"); });
  solver.Settle();
  driver.Tap("truck_view_trigger");
  driver.Wait(1);
  EXPECT_FALSE(driver.Shows("cab door"));
  solver.PlayUntil("the workshop", [&] { return driver.Find("parts_board_spot") && !driver.Find("zoom_close"); });
  solver.Settle();
  driver.Tap("parts_board_spot");
  driver.Wait(1);
  EXPECT_TRUE(driver.Find("zoom_close")) << "the board did not bring the bench up close";
  solver.Solve();
}

// Running on Empty, finished from the chapter's map, opens the tunnel there by a tap.
TEST(Level976, OpensFromTheMapOnceRunningOnEmptyIsFinished) {
  Driver driver;
  FinishThenOpen(driver, 975, kLevel);
  EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, "Tolv_976");
}

// The bulb along the whole level, played through in one go (opened again, a room sends the player on to the next room's
// step where the bench's close-up lists the parts in hand, so the path parts from this one; the shared walk presses the
// bulb there at every step): the tunnel's car and toolbox, the lay-by's truck, coil and bolt cutters; the workshop's
// bench, blueprint and parts, the bookcase's order and the aerial; the canteen's locker, note, faces, drawer, slip,
// order and pantry; the parts on the bench and the car assembled; the tablet, the scanner, the console and the lever;
// the rescue box, the wedge and the torch; security's scrubber, card, locker and hatch; the gas works' cameras, valve
// key, blocks, wheel and needle; the control room's cameras and copies; and Pip freed.
TEST(Level976, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "car_locked"},
      {"car_locked", "toolbox.lid"},
      {"tap toolbox_view_trigger", "toolbox.lid"},
      {"toolbox.lid", "battery"},
      {"battery", "out", nullptr, "lay_by"},
      {"out", "lay_by"},
      {"lay_by", "truck.door"},
      {"tap truck_view_trigger", "truck.door"},
      {"tap truck_door_spot", "coil"},
      {"coil", "out", nullptr, "bolt_cutters"},
      {"out", "bolt_cutters"},
      {"bolt_cutters", "cut"},
      {"cut", "workshop"},
      {"workshop", "bench_view"},
      {"tap bench_view_trigger", "blueprint_view"},
      {"#35", "out", nullptr, "part4"},
      {"out", "part4"},
      {"part4", "part9"},
      {"part9", "bookcase_view"},
      {"tap bookcase_view_trigger", "door_order"},
      {"door_order", "aerial"},
      {"aerial", "canteen"},
      {"canteen", "work_locker.door"},
      {"tap canteen_to_workshop_trigger", "work_locker.door"},
      {"work_locker.door", "spanner"},
      {"spanner", "note_view"},
      {"#753582", "out", nullptr, "faces"},
      {"out", "faces"},
      {"tap canteen_trigger", "faces"},
      {"tap robot_view_trigger", "face_view"},
      {"tap face_view_trigger", "faces"},
      {"faces", "out", nullptr, "drawer_worked"},
      {"out", "drawer_worked"},
      // (the drawer's cranks: a hint of their own, which the bulb does not show); the open drawer gives way to the room
      {"drawer_worked", "order_slip"},
      {"order_slip", "ordered"},
      {"tap hatch_view_trigger", "ordered"},
      {"served", "pantry_search"},
      {"pantry_search", "part1"},
      {"tap canteen_to_workshop_trigger", "part1"},
      {"tap bench_view_trigger", "part1"},
      {"part1", "part2"},
      {"part2", "part3"},
      {"part3", "part5"},
      {"part5", "part6"},
      {"part6", "part7"},
      {"part7", "part8"},
      {"part8", "fridge_view"},
      {"fridge_view", "out", nullptr, "assembled"},
      {"out", "assembled"},
      {"tap canteen_to_workshop_trigger", "assembled"},
      {"tap bench_view_trigger", "assembled"},
      {"assembled", "out", nullptr, "tablet_freed"},
      {"out", "tablet_freed"},
      {"tap workshop_to_lay_by_trigger", "tablet_freed"},
      {"tap truck_view_trigger", "tablet_freed"},
      {"tablet_freed", "out", nullptr, "scanned"},
      {"out", "scanned"},
      {"tap lay_by_to_tunnel_trigger", "scanned"},
      {"tap scanner_view_trigger", "scanned"},
      {"scanned", "tuned"},
      {"tuned", "out", nullptr, "console_view"},
      {"out", "console_view"},
      {"tap console_view_trigger", "time_set"},
      {"time_set", "out", nullptr, "handle_on"},
      {"out", "handle_on"},
      {"tap lever_view_trigger", "handle_on"},
      {"handle_on", "pulled"},
      {"pulled", "rescue_box.door"},
      {"tap rescue_view_trigger", "rescue_box.door"},
      {"rescue_box.door", "wedge"},
      {"wedge", "out", nullptr, "torch"},
      {"out", "torch"},
      {"torch", "wedged"},
      {"wedged", "lit"},
      {"lit", "walk"},
      {"walk", "scrubbed"},
      {"tap scrubber_view_trigger", "scrubbed"},
      {"scrubbed", "key_card"},
      {"key_card", "locker.door"},
      {"locker.door", "blank_disk"},
      {"blank_disk", "hatch_free"},
      {"hatch_free", "crawl_hatch.lid"},
      {"crawl_hatch.lid", "cameras"},
      {"tap monitor_view_trigger", "cameras"},
      {"cameras", "valve_key"},
      {"valve_key", "block_board"},
      {"block_board", "wheel_on"},
      {"tap main_view_trigger", "wheel_on"},
      {"wheel_on", "needle_set"},
      {"needle_set", "door_called"},
      {"door_called", "control"},
      {"control", "blinded"},
      {"blinded", "copying"},
      {"tap server_view_trigger", "copying"},
      {"copying", "copied"},
      {"copied", "out", nullptr, "pip_free"},
      {"out", "pip_free"},
      {"tap control_to_gas_works_trigger", "pip_free"},
      {"tap gas_works_to_security_trigger", "pip_free"},
      {"tap security_to_tunnel_trigger", "pip_free"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
}

}  // namespace
}  // namespace tolv::playtest
