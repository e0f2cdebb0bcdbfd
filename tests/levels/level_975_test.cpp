#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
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

// With the bonnet up, the hint button sends the player to power the charging bay first, and only then into the engine.
TEST(Level975, TheBonnetWaitsForALiveChargerBeforeTheEngine) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  solver.PlayUntilFlag("BonnetOpened");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, hint_button, {wait: 1}]");
  EXPECT_EQ(hints.HintIndex, 31) << "the lead into the post's socket, through the charging bay's door";

  solver.PlayUntilFlag("ChargerLive");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, charge_bay_to_depot_trigger, {wait: 2}, hint_button, {wait: 1}]");
  EXPECT_EQ(hints.HintIndex, 23) << "the lead into the engine, under the open bonnet";
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
