#include <gtest/gtest.h>

#include "engine/ui/pointer.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 971;

TEST(Level971, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level971, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level971, ShowsOneSpeakersBubbleAtATimeAndOnlyOnce) {
  Driver driver;
  Solver solver(driver, kLevel);
  driver.Wait(4);
  driver.Tap("cutscene_skip");
  driver.Wait(2);
  EXPECT_TRUE(driver.Find("juno_says"));
  EXPECT_FALSE(driver.Find("pip_says"));
  driver.Tap("juno_says.dialogue_next");
  driver.Wait(1);
  EXPECT_FALSE(driver.Find("juno_says"));
  EXPECT_TRUE(driver.Find("pip_says"));

  solver.Reopen();
  driver.Wait(3);
  EXPECT_FALSE(driver.Find("juno_says"));
}

TEST(Level971, ATapEndsTheLongShowingOfAFoundItem) {
  Driver driver;
  Solver solver(driver, kLevel);
  const level::InventoryObjectManager& items = *solver.Hub().inventoryObjectManager;
  double shownFor = 0;
  const Lifetime tapping;
  driver.stepped.Add(&tapping, [&] {
    if (!items.IsCollecting()) return;
    shownFor += Driver::kFrameSeconds;
    if (Time::Frame() % 20 == 0) Pointer::Get().Down(Pointer::kMouse, {});
    if (Time::Frame() % 20 == 2) Pointer::Get().Up(Pointer::kMouse, {});
  });
  solver.PlayUntil("an item is found", [&] { return shownFor > 0; });
  EXPECT_LT(shownFor, 3.5);
}

TEST(Level971, KeepsTheSafeShutUntilThePlanIsSeenAndClearsSpentPapersFromTheBar) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the lock", [&] { return driver.Find("try_code") != nullptr; });
  solver.Run("[try_code]");
  EXPECT_TRUE(driver.Shows("left himself a reminder"));

  const auto holds = [&](int item) { return solver.Hub().inventoryObjectManager->SlotHolding(item) != nullptr; };
  solver.PlayUntil("the waybill", [&] { return holds(11); });
  solver.PlayUntilFlag("BG4AccesCardHasDropped");
  EXPECT_FALSE(holds(2));
  EXPECT_FALSE(holds(11));
  solver.Solve();
}

TEST(Level971, TakesTheLadderOnTheCameraThatAsksForIt) {
  for (const char* place : {"yard_camera", "container"}) {
    SCOPED_TRACE(place);
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntil("the ladder", [&] { return driver.Find("slot_ladder") && !driver.Find("zoom_close"); });
    solver.Settle();
    driver.Drag("slot_ladder", place);
    driver.Wait(2);
    EXPECT_TRUE(driver.Find("yard.steps"));
  }
}

TEST(Level971, SendsTheCarOnWhenReopenedInTheMiddleOfItsJourney) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the post",
                   [&] { return driver.Find("post.lit") != nullptr && driver.Find("hung_cap") != nullptr; });
  driver.Tap("post_button_spot");
  driver.Wait(7);
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 1);
  solver.Reopen();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 3);
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
