#include <fmt/core.h>
#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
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
  // l5 is not next; pressed while l0 still fades in, it is not counted as wrong, and flashes to show it was not taken.
  solver.Run("[{wait: 1}, {tap: l0, pause: 0.2}, {tap: l5, pause: 0.1}]");
  EXPECT_NE(driver.Find("l5.dud"), nullptr);
  solver.Run("[{wait: 1}]");
  EXPECT_EQ(driver.Find("l5.dud"), nullptr);
  EXPECT_TRUE(Lit(driver, "l0"));
  EXPECT_FALSE(Lit(driver, "l5"));
  // The right lamp pressed too soon is not taken either, and can be pressed again once l0 is lit.
  solver.Run("[{tap: l1, pause: 0.2}, {tap: l2, pause: 0.1}]");
  EXPECT_NE(driver.Find("l2.dud"), nullptr);
  solver.Run("[{wait: 1}, {tap: l2, pause: 1}]");
  for (const char* lamp : {"l0", "l1", "l2"}) EXPECT_TRUE(Lit(driver, lamp)) << lamp;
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

// Each wrong try at the tyre machine names what it still lacks: the gravel tyres, then its program.
TEST(Level966, TheTyreMachineSaysWhatItStillLacks) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DoorOpenBG3");
  solver.Run("[{wait: 2}, machine_front_trigger, {wait: 1.5}, machine_needle_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("only with a tyre on the turntable"));
  driver.Wait(4);
  driver.Drag("slot_street_wheel", "machine_remark");
  driver.Wait(0.5);
  EXPECT_TRUE(driver.Shows("no gravel tyres on its turntable"));

  solver.PlayUntilFlag("CanDragTyre");
  solver.Run("[{wait: 4}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, machine_front_trigger, {wait: 1.5}]");
  for (const char* where : {"machine_remark", "swap_wheel_remark"}) {
    driver.Drag("slot_street_wheel", where);
    driver.Wait(0.5);
    EXPECT_TRUE(driver.Shows("wants its program first")) << where;
    driver.Wait(4);
  }
  solver.Solve();
}

// Once the car is up the bulb sends the player to the street wheels; the first gravel wheel out of the machine goes to
// the far side's bare hubs beside it, not through the machine again.
TEST(Level966, TheBulbTakesTheWheelsOffAndPutsEachGravelWheelOnABareHub) {
  constexpr int kNearFront = 689230;
  constexpr int kFarWheels = 393789;
  constexpr int kRallyWheel = 707583;
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  const auto pressInTheRoom = [&] {
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    hints.HintIndex = level::kNoHint;
    driver.Tap("hint_button");
    driver.Wait(1);
    EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible());
  };

  solver.PlayUntilFlag("LiftCarUp");
  pressInTheRoom();
  EXPECT_EQ(hints.HintIndex, kNearFront);

  solver.PlayUntil("a gravel wheel", [&] {
    return solver.Hub().inventoryObjectManager->FindInventoryObjectCollectable(kRallyWheel, 0)->IsCollected;
  });
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 1) << "the machine stands behind the lift";
  pressInTheRoom();
  EXPECT_EQ(hints.HintIndex, kFarWheels);
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
