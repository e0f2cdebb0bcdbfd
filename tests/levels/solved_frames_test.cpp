// A won puzzle is seen won before it goes, and nothing is drawn as done before the player has done it.

#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

// The last gear on its pin turns the lift's gear: the puzzle stays a while, saying so, before the hatch shows.
TEST(SolvedFrames, TheGearPuzzleShowsItsTurningTrainSolvedBeforeItCloses) {
  Driver driver;
  Solver solver(driver, 973);
  solver.PlayUntil("the gears", [&] { return driver.PointOn("gear_big").has_value(); });
  solver.Run("[{wait: 1}, {drag: gear_big, to: pin1}, {drag: gear_mid, to: pin2}]");
  driver.Drag("gear_small", "pin3");
  ASSERT_TRUE(solver.Hub().HasFlag("afterPuzzle"));
  driver.Wait(2);
  EXPECT_NE(driver.Find("gear_small"), nullptr) << "the board is still in view";
  EXPECT_TRUE(driver.Shows("Solved!"));
  driver.Wait(1.5f);
  EXPECT_EQ(driver.Find("gear_small"), nullptr);
  solver.Solve();
}

// Looking into the brake switch counts for nothing on the bar: the way not taken counts once its key has freed the
// brake.
TEST(SolvedFrames, TheBrakeSwitchCountsOnlyOnceItsKeyIsTurned) {
  Driver driver;
  Solver solver(driver, 973);
  solver.PlayUntil("the station", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  const auto progress = [&] { return solver.Hub().Record().currentLevelProgress; };
  const float before = progress();
  solver.Run("[switch_close_trigger, {wait: 1}]");
  ASSERT_TRUE(solver.Hub().HasFlag("KeyProcessViewedFirst"));
  EXPECT_EQ(progress(), before) << "nothing is done by looking";
  solver.Run("[key_in_spot, {wait: 1.5}]");
  EXPECT_GT(progress(), before + 10) << "the turn, and the way not taken";
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
