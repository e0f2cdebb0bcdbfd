#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 963;

TEST(Level963, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level963, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce});
  solver.Solve();
}

TEST(Level963, TheLiftComesDownOnlyAfterTheThirdUpgrade) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CarUpgraded2");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 10, pause: 0.3}]");
  EXPECT_FALSE(solver.Hub().HasFlag("BG1CarLiftDown"));
  EXPECT_TRUE(solver.Hub().HasFlag("NelControllerIncreasorDone"));
  solver.Run("[zoom_close]");

  solver.PlayUntilFlag("BG1CarUpgraded3");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 4, pause: 0.3}]");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 6, pause: 0.3}, {wait: 3}]");
  EXPECT_TRUE(solver.Hub().HasFlag("BG1CarLiftDown")) << "the gauge is where it was left";
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
