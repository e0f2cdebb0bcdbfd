#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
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

TEST(Level969, ACrateOfNeitherStoneNorBandSpoilsItsRowAndTheFrameStaysShut) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the stacking frame", [&] { return driver.PointOn("c1").has_value(); });
  const auto& frame = *FindByType<puzzles::LinePlacement>();
  // The red slate crate beside the blue granite one: they share neither.
  solver.Run("[{wait: 1}, {drag: c1, to: p3}, {drag: c6, to: p4}, {wait: 1}]");
  EXPECT_EQ(frame.Rules().CellOf(0), 3);
  EXPECT_EQ(frame.Rules().Counts(0), (std::pair{0, 0}));
  EXPECT_FALSE(solver.Hub().HasFlag("BG3_SolvingCompleted"));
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

}  // namespace
}  // namespace tolv::playtest
