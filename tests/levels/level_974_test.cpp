#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 974;

TEST(Level974, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level974, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level974, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/false, /*resume=*/true);
}

TEST(Level974, IsNotSolvedWithADropTargetTakenOut) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Hub().Self().At("grille.vent_cover_spot").Hide();
  EXPECT_THROW(solver.Solve(), Failure);
  EXPECT_GT(solver.Hub().Record().currentObjectCount, 5) << "it failed before it came to the vent";
}

}  // namespace
}  // namespace tolv::playtest
