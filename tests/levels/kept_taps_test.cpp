// Taps and drags that land while the level moves are answered once it stands still, on what is under the finger then.

#include <cmath>

#include <fmt/core.h>
#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

bool Moving(Solver& solver) { return solver.Hub().animationManager->IsPlaying(); }

std::string OpenCloseUp(Solver& solver) {
  const level::ZoomShotManager& shots = *solver.Hub().zoomShotManager;
  return shots.OpenedZoomShot ? shots.OpenedZoomShot->Name : "";
}

// Where an object is drawn, though something covers it now.
Vec2 Middle(Driver& driver, std::string_view name) {
  const Object* object = driver.Find(name);
  if (!object) driver.Fail(fmt::format("'{}' is not drawn", name));
  return object->WorldBounds().Center();
}

// Until what moved has stopped, and what a tap kept meanwhile set going has stopped too.
void WaitForStillness(Driver& driver, Solver& solver) {
  const auto still = [&] { return !Moving(solver) && !solver.Hub().IsBlocked(); };
  driver.Expect("the level to stand still", still);
  driver.Wait(1);
  driver.Expect("the level to stand still again", still);
}

// The lift rises for two seconds after its button; the close button, tapped meanwhile, closes the close-up. Till
// then a mark stands where the finger landed, so that the tap is seen to be heard.
TEST(KeptTaps, TheCloseButtonTappedWhileTheLiftRisesClosesTheCloseUp) {
  Driver driver;
  Solver solver(driver, 966);
  solver.PlayUntilFlag("CanDragCable");
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}, controls_trigger, {wait: 1}, lift_controls_spot]");
  ASSERT_TRUE(Moving(solver));
  const Vec2 close = Middle(driver, "zoom_close");
  driver.Tap(close);
  ASSERT_TRUE(Moving(solver));
  driver.Wait(0.1f);
  const Object* mark = driver.Find("kept_tap");
  ASSERT_NE(mark, nullptr) << "a mark where the kept tap landed";
  EXPECT_LT(Distance(mark->WorldBounds().Center(), close), 1.0f);
  WaitForStillness(driver, solver);
  EXPECT_EQ(OpenCloseUp(solver), "");
  EXPECT_EQ(driver.Find("kept_tap"), nullptr) << "the mark goes once the tap is played";
  solver.Solve();
}

// The gear puzzle closes into the engine's hatch, whose gears then turn; one tap on the close button leaves the
// hatch for the engine.
TEST(KeptTaps, TheCloseButtonTappedWhileTheSolvedGearsTurnLeavesTheHatch) {
  Driver driver;
  Solver solver(driver, 973);
  solver.PlayUntil("the gears", [&] { return driver.PointOn("gear_big").has_value(); });
  solver.Run("[{wait: 1}, {drag: gear_big, to: pin1}, {drag: gear_mid, to: pin2}, {drag: gear_small, to: pin3}]");
  driver.Expect("the gears to turn in the hatch", [&] { return Moving(solver); });
  ASSERT_EQ(OpenCloseUp(solver), "gearbox");
  driver.Tap(Middle(driver, "zoom_close"));
  WaitForStillness(driver, solver);
  EXPECT_EQ(OpenCloseUp(solver), "engine_cover");
  solver.Solve();
}

// The pulley dragged from the bar onto the drum while the drum's close-up still opens is fitted once it is open; the
// close-up then closes by itself and the winch winds, and a tap on the winch meanwhile opens its close-up again.
TEST(KeptTaps, APulleyDraggedAsTheCloseUpOpensIsFittedAndTheWinchTappedAsItWindsOpens) {
  Driver driver;
  Solver solver(driver, 973);
  solver.PlayUntil("the pulley", [&] { return driver.Find("slot_pulley") != nullptr; });
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  const Vec2 winch = driver.Reach("drum_close_trigger");
  solver.Run("[drum_close_trigger, {wait: 1}]");
  const Vec2 drum = driver.Reach("winder_drum_spot");
  const Vec2 bar = driver.Reach("slot_pulley");
  solver.Run("[zoom_close, {wait: 1}]");

  driver.Tap(winch);
  ASSERT_TRUE(solver.Hub().IsBlocked());
  driver.Drag(bar, drum);
  driver.Expect("the winch to wind", [&] { return Moving(solver) && OpenCloseUp(solver).empty(); });
  EXPECT_EQ(driver.Find("slot_pulley"), nullptr);
  driver.Tap(winch);
  WaitForStillness(driver, solver);
  EXPECT_EQ(OpenCloseUp(solver), "drum_close");
  solver.Solve();
}

// The solved wheel lock opens the chest in the room; a tap on the chest while its lid comes up is kept, and opens the
// chest's close-up once it stands open, where what lies in it answers.
TEST(KeptTaps, TheChestTappedAsItOpensOpensItsCloseUpOnceOpen) {
  Driver driver;
  Solver solver(driver, 1096);
  solver.PlayUntil("the maze", [&] { return driver.Find("wheel.ball") != nullptr; });
  solver.Run(
      "[{wait: 1}, {if: rules_card.dim, then: [rules_card.dim, {wait: 1}]}, {do: [{tap: left, pause: 1.6}], times: 4}, "
      "{tap: right, pause: 1.6},"
      " {do: [{tap: left, pause: 1.6}], times: 2}, left]");
  driver.Expect("the chest to open in the room", [&] { return Moving(solver); });
  EXPECT_TRUE(OpenCloseUp(solver).empty()) << "the game opened the close-up by itself";
  ASSERT_TRUE(solver.Hub().IsBlocked());
  driver.Tap(Middle(driver, "strongbox_trigger"));
  WaitForStillness(driver, solver);
  EXPECT_EQ(OpenCloseUp(solver), "strongbox");
  EXPECT_TRUE(solver.Hub().HasFlag("Text10Played")) << "the open chest's lines are said";
  solver.Solve();
}

// A second tap on the toolbox while its lid swings open lands, once it is open, on the battery that lay under the lid.
TEST(KeptTaps, ATapWhileALidOpensTakesWhatItUncovers) {
  Driver driver;
  Solver solver(driver, 976);
  solver.PlayUntilFlag("StartCutsceneHasEnded");
  solver.Run("[{wait: 1}, toolbox_view_trigger, {wait: 1}]");
  const Vec2 lid = driver.Reach("toolbox_lid_spot");
  driver.Tap(lid);
  ASSERT_TRUE(Moving(solver));
  driver.Tap(lid);
  WaitForStillness(driver, solver);
  EXPECT_NE(driver.Find("slot_battery"), nullptr);
  solver.Solve();
}

// Four taps on the cabinet's outer wheel, each before the last turn has ended, turn it four eighths, one after another.
TEST(KeptTaps, QuickTapsOnAWheelLockTurnItOnceEach) {
  Driver driver;
  Solver solver(driver, 1098);
  solver.PlayUntil("the wheel lock", [&] { return driver.PointOn("wheels.rules_card.dim").has_value(); });
  solver.Run("[{wait: 1}, wheels.rules_card.dim, {wait: 1}]");
  Object& wheel = *driver.Find("wheels.view.board.outer");
  const float start = wheel.angle;
  for (int tap = 0; tap < 4; ++tap) {
    driver.Tap("wheels.view.board.outer");
    driver.Wait(0.5f);
  }
  driver.Wait(4);
  EXPECT_NEAR(std::remainder(wheel.angle - start, 360.0f), -180.0f, 0.5f) << "four eighths";
}

// Two presses of the shuttle's arrow, the second while the button still dips and the shuttle still slides, move it
// two squares.
TEST(KeptTaps, QuickPressesOfAPushBoardsArrowMoveItOnceEach) {
  Driver driver;
  Solver solver(driver, 976);
  solver.PlayUntil("the plug board", [&] { return driver.PointOn("block_board.view.board.right").has_value(); });
  solver.Run("[{wait: 1}]");
  Object& shuttle = *driver.Find("block_board.view.board.shuttle");
  const float start = shuttle.position.x;
  for (int press = 0; press < 2; ++press) {
    driver.Tap("block_board.view.board.right");
    driver.Wait(0.3f);
  }
  driver.Wait(2);
  EXPECT_NEAR(shuttle.position.x - start, 240.0f, 0.5f) << "two squares to the right";
}

}  // namespace
}  // namespace tolv::playtest
