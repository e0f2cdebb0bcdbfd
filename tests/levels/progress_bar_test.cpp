#include <gtest/gtest.h>

#include "data/utility_data.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/main_container_level_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

class ProgressBar : public testing::TestWithParam<int> {};

// The bar is counted from the level's own steps: it is full once the last of them is done, before the level ends,
// and from then on the player has nothing left to do. This is also the plain play of each level to its end.
TEST_P(ProgressBar, IsFullExactlyWhenTheLastStepIsDone) {
  Driver driver;
  Solver solver(driver, GetParam());
  // The bar as the level ends, whose own end fills it anyway.
  float bar = 0;
  Lifetime watching;
  driver.stepped.Add(&watching, [&] {
    const auto* hub = FindByType<level::BaseLevelManager>();
    if (hub && hub->progressManager && !hub->mainContainerLevelManager->IsCompleted()) {
      bar = hub->progressManager->ProgressBarValue();
    }
  });
  // Between the player's actions: once the bar is full nothing more is done.
  std::optional<size_t> stepsWhenFull;
  solver.PlayUntil("the level's end", [&] {
    if (solver.IsCompleted()) return true;
    const size_t steps = CountSteps(solver.Hub().Record());
    if (!stepsWhenFull && solver.Hub().progressManager->ProgressBarValue() >= 100) stepsWhenFull = steps;
    EXPECT_EQ(steps, stepsWhenFull.value_or(steps)) << "a step done with the bar full";
    return false;
  });
  EXPECT_EQ(bar, 100) << "as the level ended";
  driver.ExpectScene(data::UtilityData::congratulationPage);
}

INSTANTIATE_TEST_SUITE_P(Levels, ProgressBar,
                         testing::Values(961, 962, 963, 964, 965, 966, 967, 968, 969, 970, 971, 972, 973, 974, 975, 976,
                                         977, 978, 979, 980, 1014, 1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099,
                                         1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110));

}  // namespace
}  // namespace tolv::playtest
