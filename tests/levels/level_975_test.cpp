#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 975;

TEST(Level975, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level975, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level975, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level975, IsSolvedThoughTheGameIsDroppedOnceAllHasSettled) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kSettled}).Solve();
}

// The engine's close-up opens again after a quit with the bonnet up.
TEST(Level975, TheEngineCanBeReachedAfterAQuitWithTheBonnetUp) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BonnetOpened");
  solver.Reopen();
  solver.Settle();
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
