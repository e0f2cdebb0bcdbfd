#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"
#include "puzzles/alert_meter.h"
#include "puzzles/dance_sneak.h"
#include "puzzles/paired_maze.h"
#include "puzzles/target_shooting.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 968;

TEST(Level968, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level968, AMissedBeatGetsJunoCaughtAndTheDanceStartsAgain) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the dance", [&] { return driver.PointOn("left_key").has_value(); });
  const auto& dance = *FindByType<puzzles::DanceSneak>();
  // At once, with no arrow in the ring yet.
  solver.Run("[left_key, {wait: 2}]");
  EXPECT_TRUE(dance.Rules().caught);
  EXPECT_TRUE(driver.Find("lost")->IsActive());
  EXPECT_FALSE(solver.Hub().HasFlag("BG1MiniGameCompleted"));
  solver.Solve();
}

TEST(Level968, AGuardWhoMeetsAFigureSendsTheCrossingBack) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
  const auto& maze = *FindByType<puzzles::PairedMaze>();
  // Teo up, then Juno right and up into the row where the guard walks, and she waits there.
  solver.Run(
      "[{wait: 1}, teo, way_up, {wait: 0.5}, juno, way_right, {wait: 0.5}, way_up, {wait: 0.5}, way_up, {wait: 8}]");
  EXPECT_EQ(maze.Rules().CellOf(0), 29);
  EXPECT_EQ(maze.Rules().CellOf(1), 33);
  solver.Solve();
}

TEST(Level968, TheDroneCatchesWhoeverLingersAtTheReaderAndTheLevelGoesOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1PuzzleCompleted");
  solver.Run("[{wait: 3}, shutter_panel_trigger, {wait: 5}]");
  const auto& alert = *FindByType<puzzles::AlertMeter>(Search::kAll);
  EXPECT_TRUE(alert.Rules().caught);
  solver.Run("[{wait: 2}]");
  EXPECT_FALSE(alert.Rules().caught);
  EXPECT_FALSE(solver.Hub().GetIsInZoomShot());
  solver.Solve();
}

TEST(Level968, ALostDuelOpensTheLevelAgainBeforeTheShotAndItIsFinished) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the duel", [&] { return driver.PointOn("fire").has_value(); });
  const Ref<puzzles::TargetShooting> duel = FindByType<puzzles::TargetShooting>();
  driver.Expect("the can at the end of its swing", [&] { return duel->Wrong(); });
  solver.Run("[fire]");
  EXPECT_TRUE(solver.Hub().HasFlag("BG1PlayerLosed"));
  driver.Expect(
      "the level opened again", [&] { return !solver.Hub().HasFlag("BG1PlayerLosed"); }, 12);
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG1DoorGurdShock"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG1PlayerWinShoot"));
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
