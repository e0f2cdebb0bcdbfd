#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"
#include "puzzles/escape_drive.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 964;

TEST(Level964, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level964, TheHutsLockSaysItsCodeIsUnknownUntilTheRosterIsRead) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCutsceneEnded");
  solver.Run("[{wait: 3}, hut_front_trigger, {wait: 1}, hut_lock_trigger, {wait: 1}, try_code, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("don't know the hut's code"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG1MetalDoorSolvingCompleted"));
}

TEST(Level964, TheRotorsThatSlideTooFarLeaveTheDroneAsleep) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the rotors", [&] { return driver.PointOn("red").has_value(); });
  // Straight down, the red rotor stops above the block in its column, three rows short of its ring.
  solver.Run(
      "[{wait: 2}, {drag: red, by: [0, -120], pause: 0.6}, {drag: blue, by: [-120, 0], pause: 0.6},"
      " {drag: blue, by: [0, -120], pause: 0.6}, {drag: green, by: [0, 120], pause: 1.5}]");
  EXPECT_FALSE(solver.Hub().HasFlag("BG2ColorSolvingCompleted"));
  solver.Solve();
}

TEST(Level964, TheDriveIsLostThreeSecondsAfterTheCarMeetsAMine) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the drive", [&] { return driver.PointOn("accelerator").has_value(); });
  const auto& drive = *FindByType<puzzles::EscapeDrive>();
  // Straight on in the middle lane, over the first wall and into the first mine.
  solver.Run("[{wait: 1}, {hold: accelerator, seconds: 6}]");
  ASSERT_TRUE(drive.Rules().Crashed());
  EXPECT_FALSE(drive.Rules().won);
  // The mine has gone off: its crater shows where it lay.
  const Object& mine = *drive.obstacles.at(3);
  ASSERT_EQ(mine.name, "mine1");
  EXPECT_TRUE(mine.Find("crater")->IsActive());
  EXPECT_FALSE(mine.Find("body")->IsActive());
  solver.Run("[{wait: 4}]");
  EXPECT_TRUE(driver.Find("lost")->IsActive());
}

TEST(Level964, TheDriveStartsOnceTheMapIsInTheCarAndALevelLeftHalfWayGoesBackToIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the drive", [&] { return driver.PointOn("accelerator").has_value(); });
  EXPECT_TRUE(solver.Hub().HasFlag("BG1minigameStatred"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG1MinigameCompleted"));
  solver.Run("[{wait: 1}, {hold: accelerator, seconds: 1}]");
  solver.Reopen();
  driver.Wait(3);
  EXPECT_TRUE(driver.Shows("Drive to the bridge"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

TEST(Level964, TheHutScreenIsTooBrightToReadUntilTheWatchmansSunglassesAreOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the hut", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  solver.Run("[{wait: 2}, screen_spot, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("turned up to blinding"));
  // What is drawn can be found.
  EXPECT_NE(driver.Find("glare"), nullptr);
  solver.Run("[{wait: 3}, sunglasses_spot, {wait: 1}]");
  EXPECT_TRUE(solver.Hub().HasFlag("BG2SunGlassCollected"));
  EXPECT_EQ(driver.Find("glare"), nullptr);
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
