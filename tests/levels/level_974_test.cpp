#include <gtest/gtest.h>

#include "data/data_manager.h"
#include "level/core/base_level_manager.h"
#include "level/core/features/spot_difference_manager.h"
#include "level/core/save/save_manager.h"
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

TEST(Level974, OffersASilverCoinAndSpotTheDifference) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Run("[cushions_trigger, sofa_cushion_spot, zoom_close, {wait: 6}]");
  solver.Run("[coin1, {wait: 3}]");
  EXPECT_EQ(level::SaveManager::Get().levelSilverManagerData.JSONCoins.size(), 1u);

  solver.Run("[phone_button, {wait: 1}, spot_tab]");
  driver.Tap("spot_play");
  for (const char* spot : {"chest_spot", "boat_spot", "top_spot", "clock_spot", "cobweb_spot"}) driver.Tap(spot);
  EXPECT_TRUE(FindByType<level::SpotDifferenceManager>()->IsCompleted());
}

TEST(Level974, ExplainsTheFirstDoorToAPlayerWhoCanPayAndZoomsInTheLoft) {
  Driver driver;
  Solver solver(driver, kLevel);
  data::DataManager::Get().AddGoldCoinCount(100, 0);
  bool explained = false;
  Lifetime watching;
  driver.stepped.Add(&watching, [&] { explained = explained || driver.Shows("lost their handles"); });
  solver.PlayUntil("the loft", [&] { return solver.Hub().CurrentBGIndex == 2; });
  EXPECT_TRUE(explained);

  const float width = driver.Find("loft.great_clock")->WorldBounds().Size().x;
  driver.Wheel({300, 0}, 5);
  driver.Wait(1);
  EXPECT_GT(driver.Find("loft.great_clock")->WorldBounds().Size().x, width * 1.2f);
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
