#include <fmt/core.h>
#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 966;

bool Lit(Driver& driver, std::string_view lamp) { return driver.Find(fmt::format("{}.on", lamp)) != nullptr; }

TEST(Level966, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level966, ALampPressedWhileTheLastFadesInGoesUnheard) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the program", [&] { return driver.PointOn("l0").has_value(); });
  // l5 is not next; pressed while l0 still fades in, it is not counted as wrong.
  solver.Run("[{wait: 1}, {tap: l0, pause: 0.2}, {tap: l5, pause: 1}]");
  EXPECT_TRUE(Lit(driver, "l0"));
  solver.Run("[{tap: l1, pause: 1}]");
  EXPECT_TRUE(Lit(driver, "l1"));
}

TEST(Level966, AWrongSixteenthLampPutsThemAllOut) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the program", [&] { return driver.PointOn("l0").has_value(); });
  solver.Run(
      "[{wait: 1}, {do: [l0, {wait: 0.8}, l1, {wait: 0.8}, l2, {wait: 0.8}, l3, {wait: 0.8}, l7, {wait: 0.8}, l11,"
      " {wait: 0.8}, l15, {wait: 0.8}, l14, {wait: 0.8}, l13, {wait: 0.8}, l12, {wait: 0.8}, l8, {wait: 0.8}, l4,"
      " {wait: 0.8}, l5, {wait: 0.8}, l6, {wait: 0.8}, l10, {wait: 0.8}]}, {tap: l0, pause: 1.5}]");
  EXPECT_FALSE(solver.Hub().HasFlag("puzzleManager"));
  for (const char* lamp : {"l0", "l6", "l10"}) EXPECT_FALSE(Lit(driver, lamp)) << lamp;
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
