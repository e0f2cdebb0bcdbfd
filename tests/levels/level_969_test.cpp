#include <gtest/gtest.h>

#include "bulb_rows.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/interaction/frames/base_number_solving.h"
#include "level/interaction/frames/frame.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"
#include "puzzles/line_placement.h"
#include "puzzles/tap_gauge.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 969;

TEST(Level969, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level969, TheRadioHearsNothingButTheDroneUntilItIsNetted) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the net", [&] { return driver.PointOn("net_spot").has_value(); });
  solver.Run("[radio_spot, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("jamming the air"));
  EXPECT_FALSE(solver.Hub().HasFlag("WireText"));
  solver.Solve();
}

// The net brought down on the drone is said, and with it that the radio is free.
TEST(Level969, TheNetCatchIsSaid) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("OffDrone");
  EXPECT_TRUE(driver.WaitFor([&] { return driver.Shows("tangled in the net"); }, 3));
  solver.Solve();
}

// The bolt cutters can be had before the drone is netted, but the fence is cut for Teo: not before he has been called,
// so that his truck never turns up unasked and the call is always heard.
TEST(Level969, TheFenceIsNotCutBeforeTeoIsCalled) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the net", [&] { return driver.PointOn("net_spot").has_value(); });
  solver.Run(
      "[box_front_trigger, {wait: 1}, toolbox_screw1_spot, {wait: 1.5}, toolbox_cover_spot, {wait: 2}, cutters_spot,"
      " {wait: 1.5}, zoom_close, {wait: 1}, hut_to_edge_trigger, {wait: 1.5}, upper_trigger, {wait: 1.5}]");
  ASSERT_FALSE(solver.Hub().HasFlag("OffDrone"));
  for (const char* cable : {"cable_a_spot", "cable_b_spot"}) {
    driver.Drag("slot_cutters", cable);
    driver.Wait(0.5);
    EXPECT_TRUE(driver.Shows("Nobody knows we're here yet")) << cable;
    driver.Wait(4);
  }
  EXPECT_FALSE(solver.Hub().HasFlag("CutLasser1"));
  EXPECT_FALSE(solver.Hub().HasFlag("CutLasser0"));
  solver.PlayUntilFlag("CutLasser1");
  EXPECT_TRUE(solver.Hub().HasFlag("WireText"));
  solver.Solve();
}

TEST(Level969, ACrateOfNeitherStoneNorBandSpoilsItsRowAndTheFrameStaysShut) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the stacking frame", [&] { return driver.PointOn("rules_card.dim").has_value(); });
  const auto& frame = *FindByType<puzzles::LinePlacement>();
  // The red-banded purple crate beside the blue-banded grey one: they share neither.
  solver.Run("[{wait: 1}, rules_card.dim, {wait: 1}, {drag: c1, to: p3}, {drag: c6, to: p4}, {wait: 1}]");
  EXPECT_EQ(frame.Rules().CellOf(0), 3);
  EXPECT_EQ(frame.Rules().Counts(0), (std::pair{0, 0}));
  EXPECT_FALSE(solver.Hub().HasFlag("BG3_SolvingCompleted"));
  solver.Solve();
}

TEST(Level969, ATagShinesGreenWhileItsCountsAreMetAndACrateDroppedOnAnotherGoesBack) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the stacking frame", [&] { return driver.PointOn("rules_card.dim").has_value(); });
  const auto& frame = *FindByType<puzzles::LinePlacement>();
  const auto met = [&](size_t piece) { return frame.pieces[piece]->Find("met")->IsActive(); };
  // The grey crates along the top: the two red-banded ones count the other two greys in their row.
  solver.Run("[{wait: 1}, rules_card.dim, {wait: 1}, {drag: c1, to: p0}, {drag: c2, to: p1}, {wait: 1}]");
  EXPECT_FALSE(met(1));
  solver.Run("[{drag: c3, to: p2}, {wait: 1}]");
  EXPECT_TRUE(met(1));
  EXPECT_FALSE(met(2));
  // Onto the place that the grey crate holds: refused, and the purple one is back in the pile.
  solver.Run("[{drag: c4, to: p0}, {wait: 1}]");
  EXPECT_EQ(frame.Rules().CellOf(3), -1);
  EXPECT_EQ(frame.Rules().CellOf(0), 0);
  EXPECT_TRUE(met(1));
  solver.Solve();
}

// Once the last crate is in, the frame stays a moment with every tag green before it closes and the cradle opens.
TEST(Level969, TheFrameShowsEveryTagGreenBeforeItCloses) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the stacking frame", [&] { return driver.PointOn("rules_card.dim").has_value(); });
  const auto& frame = *FindByType<puzzles::LinePlacement>();
  solver.Run(
      "[{wait: 1}, rules_card.dim, {wait: 1}, {drag: c1, to: p0}, {drag: c2, to: p1}, {drag: c3, to: p2},"
      " {drag: c4, to: p3}, {drag: c5, to: p5}, {drag: c6, to: p8, pause: 1.5}]");
  EXPECT_TRUE(frame.frame->IsOpen());
  for (size_t piece = 0; piece < frame.pieces.size(); ++piece) {
    EXPECT_TRUE(frame.pieces[piece]->Find("met")->IsActive()) << piece;
  }
  EXPECT_TRUE(driver.Find("c6"));
  solver.Settle();
  EXPECT_FALSE(frame.frame->IsOpen());
  solver.Solve();
}

// A player who taps about the hut quickly (the green door, then the window, then the plant) lands those taps in the
// shed: on the shelves, which open the crate frame, and where the plant was, on the frame's skip. How to play comes up
// over the frame as it first opens and takes such a tap, so the frame is not skipped unseen.
TEST(Level969, QuickTapsInTheHutDoNotSkipTheCrateFrameUnseen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("WireText");
  solver.Settle();
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 1);
  // Where the hut's window and its plant are drawn.
  const Vec2 window{330, 150};
  const Vec2 plant{830, -270};
  driver.Tap("shed_trigger");
  driver.Wait(0.5f);
  driver.Tap(window);
  driver.Wait(0.5f);
  ASSERT_TRUE(driver.Shows("Drag the crates onto the frame"));
  driver.Tap(plant);
  driver.Wait(2);
  EXPECT_FALSE(solver.Hub().HasFlag("BG3_SolvingCompleted"));
  EXPECT_TRUE(driver.PointOn("c1").has_value());
  // Only the first time: opened again, the frame is straight to hand.
  solver.Run("[leave, {wait: 1.5}, rack_spot, {wait: 1.5}]");
  EXPECT_TRUE(driver.PointOn("c1").has_value());
  EXPECT_FALSE(driver.PointOn("rules_card.dim").has_value());
  solver.Solve();
}

// The tally board reads in the hut, so the lock's wheels turn from the first visit, before its close-up is opened; a
// wrong code sends the player back to the board's loads.
TEST(Level969, TheLockTurnsInTheHutBeforeTheBoardIsOpenedUpClose) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("WireText");
  solver.Settle();
  ASSERT_FALSE(solver.Hub().HasFlag("ViewTheClue1"));
  const auto dialled = [&] {
    const auto& lock = *FindByType<level::BaseNumberSolving>();
    return std::pair{lock.ObjButtons[0]->thisObjects.currentIndex, lock.ObjButtons[2]->thisObjects.currentIndex};
  };
  solver.Run("[lock_trigger, {wait: 1}, wheel1.up, {wait: 0.6}, wheel1.up, {wait: 0.6}, wheel3.down, {wait: 0.6}]");
  EXPECT_EQ(dialled(), (std::pair{2, 9}));
  EXPECT_FALSE(driver.Shows("I don't know the foreman's numbers"));
  solver.Run("[try_code, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("stone by stone from the top"));
  EXPECT_FALSE(solver.Hub().HasFlag("Base"));
  solver.Solve();
}

// The battery, once in, says so and is seen on the truck with its beacon lit; the rope brought to the winch is told
// that it goes round the car first.
TEST(Level969, TheWinchShowsItsBatteryAndSendsTheRopeToTheCar) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("CanDragBattery");
  solver.Run("[{wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("the beacon lights up"));
  EXPECT_TRUE(driver.Find("battery_in"));
  EXPECT_TRUE(driver.Find("beacon"));
  solver.Run("[{wait: 5}]");
  ASSERT_TRUE(driver.Find("slot_rope"));
  driver.Drag("slot_rope", "truck_spot");
  driver.Wait(0.5);
  EXPECT_TRUE(driver.Shows("tie it to the car"));
  EXPECT_FALSE(solver.Hub().HasFlag("Fix"));
  solver.Solve();
}

// The rope waits for both planks. The winch's pull is seen from the road, the coupé coming back from the edge before
// it stands there for good; the bar's last share is the winch's pull, the player's last step.
TEST(Level969, TheWinchHaulsTheCarBackOntoTheRoadInView) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Fix");
  const level::ProgressManager& bar = *solver.Hub().progressManager;
  EXPECT_TRUE(solver.Hub().HasFlag("Plank"));
  solver.PlayUntil("the winch", [&] { return driver.PointOn("lever").has_value(); });
  solver.Run("[{wait: 1}, {tap: lever, times: 5, pause: 0.1}]");
  ASSERT_TRUE(driver.WaitFor([&] { return solver.Hub().CurrentBGIndex == 0 && driver.Find("edge.car"); }, 5));
  driver.Wait(1.5);
  const Object* car = driver.Find("edge.car");
  ASSERT_TRUE(car);
  // Between the edge, where it hung, and the road, where it comes to stand.
  EXPECT_LT(car->position.x, 450);
  EXPECT_GT(car->position.x, -50);
  EXPECT_FALSE(driver.Find("car_safe"));
  // The chocks tip away as the back wheel leaves them, rather than hanging where it stood.
  for (const char* chock : {"plank_a", "plank_b"}) {
    const Object* plank = driver.Find(chock);
    EXPECT_TRUE(plank == nullptr || plank->position.y < -500) << chock;
  }
  ASSERT_TRUE(driver.WaitFor([&] { return driver.Find("car_safe") != nullptr; }, 5));
  EXPECT_FALSE(driver.Find("edge.car"));
  solver.Settle();
  EXPECT_EQ(bar.ProgressBarValue(), 100);
  solver.Solve();
}

// Full, the needle stays a moment in the green before the close-up shuts.
TEST(Level969, TheWinchNeedleIsSeenInTheGreenBeforeTheCloseUpShuts) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the winch", [&] { return driver.PointOn("lever").has_value(); });
  const auto& gauge = *FindByType<puzzles::TapGauge>();
  solver.Run("[{wait: 1}, {tap: lever, times: 5, pause: 0.1}]");
  ASSERT_TRUE(solver.Hub().HasFlag("PullCar"));
  driver.Wait(0.7);
  EXPECT_TRUE(driver.Find("lever"));
  EXPECT_TRUE(gauge.Rules().full);
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 3);
  solver.Solve();
}

TEST(Level969, TheWinchNeedleSlipsBackWhenThePullingStops) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the winch", [&] { return driver.PointOn("lever").has_value(); });
  const auto& gauge = *FindByType<puzzles::TapGauge>();
  solver.Run("[{wait: 1}, {tap: lever, times: 3, pause: 0.1}]");
  const float pulled = gauge.Rules().value;
  EXPECT_NEAR(pulled, 0.6f, 0.05f);
  solver.Run("[{wait: 3}]");
  EXPECT_LT(gauge.Rules().value, pulled / 2);
  EXPECT_FALSE(solver.Hub().HasFlag("PullCar"));
  solver.Solve();
}

// The bulb, pressed at each stage, leads from the radio to the tool box, the cabinet's rope, the shed's battery and the
// truck, and back to the car with the rope.
TEST(Level969, TheBulbLeadsFromTheRadioToTheWinch) {
  struct Stage {
    const char* after;
    int hint;
  };
  const Stage stages[] = {
      {"OffDrone", 557813},        // the radio, now that the drone is down
      {"Plank", 484814},           // the tool box's screw
      {"ToolPannelBox", 696440},   // the cutters in it
      {"CutLasser0", 411931},      // the shed, once the fence is cut
      {"CanDragBattery", 806690},  // the rope for the car
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const Stage& stage : stages) {
    solver.PlayUntilFlag(stage.after);
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    solver.Settle();
    EXPECT_EQ(Bulb(driver, solver), stage.hint) << "after " << stage.after;
  }
  solver.Solve();
}

// At the cabinet's lock before the tally board is read, the bulb sends the player to the board.
TEST(Level969, TheBulbAtTheLockSendsAPlayerToTheTallyBoardFirst) {
  constexpr int kTallyBoard = 258457;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("WireText");
  solver.Settle();
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 1);
  solver.Run("[lock_trigger, {wait: 1}]");
  EXPECT_EQ(Bulb(driver, solver), kTallyBoard);
  solver.Solve();
}

// The bulb along the whole climb, fresh and in a level opened again after each row: the hut's net for the drone
// and the radio; the planks into the gap; the tool box's latch, cover and cutters; the tally board before the
// cabinet's lock, and the rope; the upper gate's two cables; the shed's crates and battery; the truck, the rope on the
// car and the winch.
TEST(Level969, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "hut"},
      {"hut", "net"},
      {"net", "drone"},
      {"tap hut_to_edge_trigger", "drone"},
      {"#781832", "called"},
      {"tap hut_trigger", "called"},
      {"called", "plank"},
      {"tap hut_to_edge_trigger", "plank"},
      {"plank", "plank_one"},
      {"plank_one", "plank_two"},
      {"plank_two", "latch"},
      {"tap hut_trigger", "latch"},
      {"tap box_front_trigger", "latch"},
      {"latch", "box_open"},
      {"box_open", "cutters"},
      {"cutters", "out", nullptr, "board"},
      {"out", "board"},
      {"#573434", "out", nullptr, "code"},
      {"out", "code"},
      {"tap lock_trigger", "code"},
      {"code", "rope"},
      {"rope", "out", nullptr, "upper"},
      {"out", "upper"},
      {"tap hut_to_edge_trigger", "upper"},
      {"upper", "wire_a"},
      {"wire_a", "wire_b"},
      {"wire_b", "shed"},
      {"shed", "stacking"},
      {"stacking", "battery"},
      {"battery", "powered"},
      {"powered", "roped"},
      {"roped", "pulling"},
      {"tap upper_trigger", "pulling"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
