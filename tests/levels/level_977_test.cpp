#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 977;

TEST(Level977, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level977, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level977, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level977, IsSolvedThoughTheGameIsDroppedOnceAllHasSettled) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kSettled}).Solve();
}

// Leaving the fish close-up before it discharges loses the count, not the level: the fish is teased again.
TEST(Level977, TheFishIsTeasedAgainAfterAQuitPartWay) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DialogueID3");
  solver.Reopen();
  solver.Settle();
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
