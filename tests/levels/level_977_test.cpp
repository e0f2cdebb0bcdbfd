#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string_view>

#include "engine/render/image.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "levels/bulb_rows.h"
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

// The fish drawn in the tank is the fish: the food let go on it feeds it, a tap on it opens its game, and the game's
// bar shows its temper rising with each tap towards the discharge, which is seen.
TEST(Level977, TheFishTakesItsFoodAndIsTeasedWhereItIsDrawn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the food and the old token taken",
                   [&] { return driver.Find("slot_fish_food") && driver.Find("slot_coin_old"); });
  solver.Run("[zoom_close, {wait: 1}]");
  // Let go on the fish in the room, the food goes into the tank's close-up and down to the fish.
  const auto fishAt = [&] {
    const Object* shadow = driver.Find("fish_shadow");
    if (!shadow) driver.Fail("the fish is not drawn");
    return shadow->WorldBounds().Center();
  };
  driver.Drag(driver.Reach("slot_fish_food"), fishAt());
  solver.Settle();
  driver.Expect("the fish fed", [&] { return !driver.Find("slot_fish_food"); });
  EXPECT_NE(driver.Find("food"), nullptr) << "the food is seen in the tank";
  driver.Tap(fishAt());
  const Vec2 fish = driver.Reach("fish.body");
  const auto* temper =
      driver.Find("fish.temper.fill") ? driver.Find("fish.temper.fill")->Get<engine::Image>() : nullptr;
  ASSERT_NE(temper, nullptr) << "the fish's game shows its temper";
  EXPECT_FLOAT_EQ(temper->fillAmount, 0);
  for (int tap = 0; tap < 3; ++tap) driver.Tap(fish), driver.Wait(0.2f);
  EXPECT_NEAR(temper->fillAmount, 0.5f, 0.01f);
  // The full bar lets the charge go where it is seen: the close-up stays open on it, then shuts as the pumps wake.
  for (int tap = 3; tap < 6; ++tap) driver.Tap(fish), driver.Wait(0.3f);
  driver.Wait(1);
  EXPECT_NE(driver.Find("fish.charged.bolts"), nullptr) << "the discharge is seen";
  driver.Wait(2);
  EXPECT_EQ(driver.Find("fish.body"), nullptr) << "the close-up has shut";
  solver.Solve();
}

// A gem on the outer ring between the lines is carried only by its ring: swiped itself, it stays, and the board says
// The first time the valve board opens, How to play comes up by itself, and says that a gem between the lines only
// rides its ring.
TEST(Level977, TheValveBoardSaysItsRulesTheFirstTimeItOpens) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("ValvesRulesShown");
  EXPECT_TRUE(driver.Shows("Gems on the outer ring between the lines can only ride the ring."));
  solver.Solve();
}

// why until a gem on a line makes the next move.
TEST(Level977, AGemBetweenTheLinesSaysThatItOnlyRidesItsRing) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("ValvesRulesShown");
  solver.Run("[rules_card.dim, {wait: 0.5}]");
  solver.Settle();
  const Vec2 amber = driver.Reach("gem_amber");
  const auto note = [&] { return driver.Find("valves.view.board.off_line") != nullptr; };
  ASSERT_FALSE(note());
  driver.Drag(amber, amber + Vec2(0, 120));
  driver.Wait(1);
  EXPECT_TRUE(note()) << "a swipe from the gem between the lines is answered";
  EXPECT_LT(Distance(driver.Reach("gem_amber"), amber), 2) << "and the gem stays";
  const Vec2 blue = driver.Reach("gem_blue");
  driver.Drag(blue, blue + Vec2(130, -75));
  driver.Wait(1);
  EXPECT_FALSE(note()) << "the next move clears it";
  solver.Solve();
}

// Rusk's tablet on the quay answers before he is awake, and he says he is up as he gets to his feet.
TEST(Level977, TheTabletAnswersBeforeRuskWakesAndHeSaysHeIsUp) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("SecondTaskCompleted");
  solver.Run("[{if: zoom_close, then: [zoom_close, {wait: 1}]}]");
  const Object* tablet = driver.Find("tablet");
  ASSERT_NE(tablet, nullptr);
  driver.Tap(tablet->WorldBounds().Center());
  driver.Expect(
      "the tablet's words", [&] { return driver.Shows("I'll let him wake up first"); }, 3);
  solver.Run("[rusk_close_trigger, {wait: 1}, rusk_asleep_spot]");
  driver.Expect(
      "Rusk up", [&] { return driver.Shows("Rusk, awake and on his feet"); }, 4);
  solver.Solve();
}

// The valve board set, the sea door's close-up comes up with its button, and that button opens the door.
TEST(Level977, TheSeaDoorsButtonUpCloseOpensIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("PuzzleCompleted");
  solver.Settle();
  // The board set, the game leaves the player where they were: they go to the button themselves.
  EXPECT_EQ(driver.Find("gate_control.spots.gate_button_button_spot"), nullptr);
  solver.Run("[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 2}, gate_control_trigger, {wait: 1}]");
  driver.Tap("gate_control.spots.gate_button_button_spot");
  driver.Expect("the sea door to open", [&] { return solver.Hub().HasFlag("BG2BGDoorOpend"); });
  solver.Solve();
}

// The keeper's figure let go anywhere on the stone door, not only on the small hollow in its middle, goes into the
// hollow and opens it; and with the valve board set, the lit button seen beside the machine up close brings up the
// sea door's close-up, where it is pressed.
TEST(Level977, TheFigureGoesInAnywhereOnTheDoorAndTheLitButtonIsReachedFromTheMachine) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("PuzzleCompleted");
  solver.Settle();
  solver.Run("[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 2}, machine_close_trigger, {wait: 1}]");
  driver.Tap("machine_close.spots.gate_button_spot");
  driver.Wait(1.5f);
  EXPECT_TRUE(driver.PointOn("gate_control.spots.gate_button_button_spot").has_value())
      << "the sea door's close-up did not open";
  solver.PlayUntilFlag("BG3HiddenGameCompleted");
  solver.Settle();
  solver.Run("[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 3}]");
  const Rect door = driver.Find("gate_room.stage.panda_door")->WorldBounds();
  driver.Drag(driver.Reach("slot_panda"), door.Center() + door.Size() / 4);
  driver.Wait(1.5f);
  EXPECT_TRUE(solver.Hub().HasFlag("BG3PandaDoorOpen")) << "the figure was refused on the door";
  EXPECT_FALSE(driver.Shows("That doesn't fit here."));
  solver.Solve();
}

// The reef search skipped and the level left before its prize is collected: the figure is there when it reopens.
TEST(Level977, ASearchLeftBeforeItsPrizeStillGivesTheFigure) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DialogueID1");
  solver.Settle();
  driver.Tap("chest_close_trigger");
  driver.Tap("reef_inside_spot");
  driver.Tap("reef_search.view.tools.skip");
  driver.Expect("the search won", [&] { return solver.Hub().HasFlag("Won:solve reef_search 0"); });
  ASSERT_FALSE(solver.Hub().HasFlag("BG3HiddenGameCompleted"));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG3HiddenGameCompleted"));
  solver.Solve();
}

// Rusk has his tablet back once he has had his say: it is drawn on the quay no more, in a reopened level neither.
TEST(Level977, RuskTakesHisTabletBackAsHeHasHisSay) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto tabletOnTheQuay = [&] {
    const Object* tablet = driver.Find("tablet");
    return tablet && tablet->IsVisible();
  };
  solver.PlayUntilFlag("SecondTaskCompleted");
  solver.Settle();
  EXPECT_TRUE(tabletOnTheQuay());
  solver.PlayUntilFlag("BG3TabletRead");
  solver.Settle();
  EXPECT_FALSE(tabletOnTheQuay());
  solver.Reopen();
  solver.Settle();
  EXPECT_FALSE(tabletOnTheQuay());
  solver.Solve();
}

// The slot's display lights a lamp for each token in, whichever went in first, up close and one close-up out, and
// still does once the level is opened again.
TEST(Level977, TheSlotsDisplayLightsALampForEachTokenIn) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto tokensIn = [&] {
    int in = 0;
    for (int coin = 0; coin < 4; ++coin) in += solver.Hub().animationManager->FindAnimationTypes(5, coin)->IsDone;
    return in;
  };
  const auto lit = [&](std::string_view display = "token_lamp") {
    int on = 0;
    for (int lamp = 1; lamp <= 4; ++lamp) {
      const Object* shown = driver.Find(fmt::format("{}_{}", display, lamp));
      on += shown && shown->IsVisible();
    }
    return on;
  };
  solver.PlayUntil("two tokens in", [&] { return tokensIn() == 2; });
  solver.Settle();
  EXPECT_EQ(lit(), 2);
  solver.Reopen();
  solver.Settle();
  driver.Tap("machine_close_trigger");
  driver.Wait(1.5f);
  EXPECT_EQ(lit("token_room"), 2) << "the display over the slot, one close-up out";
  driver.Tap("slot_close_trigger");
  driver.Wait(1.5f);
  EXPECT_EQ(lit(), 2);
  solver.Solve();
}

// The bulb at every step of the solution, where the player then stands: the cupboard's food and coin, the tank and its
// fish; the machine's slot before its flap pays out, the other coins, the valves and then the sea door's button, which
// the player opens; the reef's chest, the panda, the winch, the console, Rusk and his tablet, which he takes back, and
// the sea gate.
TEST(Level977, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "fish_food"},
      {"fish_food", "coin_old"},
      {"coin_old", "out", nullptr, "tank_close"},
      {"out", "tank_close"},
      {"tap tank_close_trigger", "fed", nullptr, "tank_close"},
      {"fed", "teased", nullptr, "fish_close"},
      {"teased", "coin_hall"},
      {"coin_hall", "machine_close"},
      {"tap machine_close_trigger", "slot_close"},
      {"tap slot_close_trigger", "slot_panel.slot", nullptr, "pay_out"},
      {"pay_out", "slot_panel.slot", nullptr, "slot_close"},
      {"#23", "out", nullptr, "valves"},  // all four coins in the slot: back out to the machine,
      {"out", "valves"},                  // which starts up there, and its buttons come next
      {"valves", "out", nullptr, "gate_button.button"},
      {"out", "gate_button.button"},  // the board set, the button is the player's to find
      {"door_open", "gate_room"},
      {"gate_room", "reef_close"},
      {"tap reef_close_trigger", "chest_close"},
      {"tap chest_close_trigger", "reef_search"},
      {"reef_search", "out", nullptr, "panda_in"},
      {"out", "panda_in"},
      {"panda_in", "crank"},
      {"crank", "cranked"},
      {"cranked", "out", nullptr, "console_on"},
      {"out", "console_on"},
      {"console_on", "out", nullptr, "rusk_awake"},
      {"out", "rusk_awake"},
      {"rusk_awake", "look tablet"},
      {"look tablet", "gate_open"},  // Rusk takes his tablet back, and its close-up shuts
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
