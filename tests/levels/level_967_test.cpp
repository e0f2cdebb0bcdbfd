#include <fmt/core.h>
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 967;

std::string Progress(const Driver& driver) { return driver.Find("hud_percent")->Get<Label>()->Text(); }

TEST(Level967, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

// Ninety seconds after the vault seals, it forgets its safe, code and chip and the level opens again with the vault's
// hints open and the bar back where its steps stand; the safe stays shut until its code is set again, and then the
// level can be done.
TEST(Level967, TheVaultStartsOverWhenItsTimeIsUp) {
  constexpr int kChip = 7;
  constexpr int kSafeOpens = 36;
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseLevelManager& hub = solver.Hub();
  solver.PlayUntil("the chip",
                   [&] { return hub.inventoryObjectManager->FindInventoryObjectCollectable(kChip, 0)->IsCollected; });
  const int countedWithTheChip = hub.Record().currentObjectCount;
  // A save may hold as done any of the vault's hints, 33 to 51, those that it has no record of too.
  for (const int hint : {40, 51}) hub.Record().completedHints.push_back(hint);
  hub.SaveLevelData();
  driver.Wait(95);
  solver.Settle();
  level::BaseLevelManager& reopened = solver.Hub();
  EXPECT_FALSE(reopened.HasFlag("BG2SolvingCompleted"));
  for (const int hint : {33, 34, 35, 36, 37, 38, 40, 51}) {
    EXPECT_EQ(std::ranges::count(reopened.Record().completedHints, hint), 0) << "hint " << hint << " is still done";
    EXPECT_EQ(std::ranges::count(reopened.Record().JSONNewHintShown, hint), 0) << "hint " << hint << " is still open";
  }
  driver.Wait(1);
  // The bar counts the level's steps, and those of the vault are undone.
  EXPECT_LT(reopened.Record().currentObjectCount, countedWithTheChip);
  EXPECT_EQ(Progress(driver), fmt::format("{}%", 100 * reopened.Record().currentObjectCount /
                                                     reopened.progressManager->totalObjectCount));
  EXPECT_TRUE(driver.Find("countdown.bar"));

  driver.Tap("safe_front_trigger");
  driver.Wait(2);
  EXPECT_FALSE(reopened.baseHintManager->GetHintClueObject(kSafeOpens)->IsCompleted) << "the safe opened by itself";
  EXPECT_FALSE(reopened.inventoryObjectManager->FindInventoryObjectCollectable(kChip, 0)->IsCollected);
  solver.Solve();
}

// The vault's clock runs once, at its own pace, also when the level opens with it running.
TEST(Level967, TheVaultsClockResumesAtOneSecondASecond) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG2SolvingCompleted");
  solver.Reopen();
  solver.Settle();
  const auto seconds = [&] { return std::stoi(driver.Find("countdown.bar.seconds")->Get<Label>()->Text()); };
  const int before = seconds();
  driver.Wait(10);
  EXPECT_NEAR(before - seconds(), 10, 1);
  solver.Solve();
}

TEST(Level967, TheDogIsNotPassedUnfed) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCusceneEneded");
  solver.Run("[{wait: 4}, {tap: [-560, -50]}, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("teeth"));
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 0);
}

// The van's sliding door opens wherever it is drawn, and the rest of the van answers where the coupé stands before it.
TEST(Level967, TheVansDoorSlidesOpenWhereverItIsTappedAndTheVanAnswersAllOver) {
  constexpr int kVanDoor = 403489;
  const struct {
    const char* where;
    const char* tap;
    bool opens;
  } kTaps[] = {
      {"the door's upper panel", "[373, -92]", true}, {"the door's handle", "[427, -203]", true},
      {"the door's foot", "[338, -239]", true},       {"the rear wheel", "[198, -266]", false},
      {"the cab's window", "[513, -92]", false},      {"the sail boat", "[181, -92]", false},
  };
  for (const auto& each : kTaps) {
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntilFlag("StartCusceneEneded");
    solver.Run(fmt::format("[{{wait: 4}}, {{tap: {}}}, {{wait: 2}}]", each.tap));
    EXPECT_EQ(solver.Hub().baseHintManager->GetHintClueObject(kVanDoor)->IsCompleted, each.opens) << each.where;
    if (!each.opens) {
      EXPECT_TRUE(driver.Shows("sliding door isn't locked")) << each.where;
    }
  }
}

// The bulb, pressed at each stage, slides the van's door open, opens the van and, inside it, the tin; with the biscuits
// in hand it shuts the van's close-ups and points at Bolt; in the store, with the bolt gear open and the right half
// dark, it points at the switch that lights the plan; in the sealed vault it opens the safe, then its dial.
TEST(Level967, TheBulbLeadsFromTheVanToTheDogAndLightsTheHalfThatIsWanted) {
  constexpr int kBiscuits = 446785;
  constexpr int kBolts = 486122;
  constexpr int kSafeFront = 33;
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  constexpr const char* kShut =
      "[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]";
  struct Stage {
    const char* after;
    std::function<bool()> reached;
    const char* then;  // what the player does before pressing the bulb
    int hint;
  };
  const Stage stages[] = {
      {"the opening", [] { return true; }, "[]", 403489},                                 // the van's door
      {"the van's door", [] { return true; }, "[{tap: [373, -92]}, {wait: 2}]", 126182},  // the van
      {"the van", [] { return true; }, "[van_back_trigger, {wait: 1.5}]", 708506},        // the tin in it
      {"the biscuits",
       [&] { return solver.Hub().inventoryObjectManager->FindInventoryObjectCollectable(kBiscuits, 0)->IsCollected; },
       "[{wait: 1}]", 339057},                                                                         // Bolt
      {"the bolt gear", [&] { return hints.GetHintClueObject(kBolts)->IsCompleted; }, kShut, 814024},  // the switch
      {"the sealed vault", [&] { return solver.Hub().CurrentBGIndex == 1; }, kShut, kSafeFront},       // the safe
      {"the safe", [&] { return hints.GetHintClueObject(kSafeFront)->IsOpenedZS; }, kShut, 34},        // its dial
  };
  for (const Stage& stage : stages) {
    solver.PlayUntil(stage.after, stage.reached);
    solver.Run(stage.then);
    hints.HintIndex = level::kNoHint;
    driver.Tap("hint_button");
    EXPECT_TRUE(driver.WaitFor(
        [&] { return hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible(); }, 3))
        << "after " << stage.after << ": hint " << hints.HintIndex;
    EXPECT_EQ(hints.HintIndex, stage.hint) << "after " << stage.after;
    if (stage.hint == 339057) {
      EXPECT_FALSE(driver.PointOn("zoom_close")) << "the van's close-ups are shut";
    }
  }
  solver.Solve();
}

// The bulb at every step of the solution names the step that comes next, and its marker leads there: the yard's van
// door, the van, the tin and its lid, the biscuits, the dog (the van's close-ups shut first, and the marker stands on
// the dog once they have); in the store the bolt gear, out of its close-up, the switch while the plan's half is dark,
// the plan, out, the vault door; in the vault the safe, its lock (by the dial), the chip, out, and the release. In a
// level dropped after each step and opened again, where the close-up is shut, it leads back into it.
TEST(Level967, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  const BulbRow rows[] = {
      {"", "van.door"},
      {"van.door", "van_back"},
      {"tap van_back_trigger", "tin_top", nullptr, "tin.lid"},
      {"tap tin_top_trigger", "tin.lid"},
      {"tin.lid", "biscuits"},
      {"biscuits", "fed"},
      {"fed", "store"},
      {"store", "bolts"},
      {"bolts", "out", nullptr, "switch.switch1"},
      {"out", "switch.switch1"},
      {"flag Switch1_On", "plan"},
      {"plan", "out", nullptr, "vault_in"},
      {"out", "vault_in"},
      {"vault_in", "safe_front"},
      {"tap safe_front_trigger", "safe_code", nullptr, "keypad"},
      {"tap keypad_trigger", "safe_code"},
      {"safe_code", "chip"},
      {"chip", "out", nullptr, "release"},
      {"out", "release"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

// The store's switch stays where it was left: its flag says which half is lit, and a reopened store is lit so. A save
// that holds both flags, as an earlier one might, opens with the right half lit.
TEST(Level967, TheSwitchStaysWhereItWasLeft) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG2DoorOpen");
  solver.Settle();
  // Out of the bolt gear's close-up, into the store.
  driver.Tap("zoom_close");
  solver.Settle();
  const auto rightLit = [&] {
    const Object& store = solver.Hub().Self().At("rooms.store.stage");
    return !store.At("dark_right").IsActive() && store.At("dark_left").IsActive();
  };
  const auto leftLit = [&] {
    const Object& store = solver.Hub().Self().At("rooms.store.stage");
    return store.At("dark_right").IsActive() && !store.At("dark_left").IsActive();
  };
  ASSERT_TRUE(leftLit());
  driver.Tap("switch_switch1_spot");
  driver.Wait(1);
  EXPECT_TRUE(rightLit());
  EXPECT_TRUE(solver.Hub().HasFlag("Switch1_On"));
  EXPECT_TRUE(solver.Hub().HasFlag("STARTING_POWERON"));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(rightLit()) << "the store opened dark on the right";

  driver.Tap("switch_switch1_spot");
  driver.Wait(1);
  EXPECT_TRUE(leftLit());
  EXPECT_TRUE(solver.Hub().HasFlag("Switch2_On"));
  EXPECT_FALSE(solver.Hub().HasFlag("Switch1_On"));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(leftLit());

  solver.Hub().AddCustomStringToSaveData("Switch1_On");
  driver.Wait(0.1f);
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(rightLit());
  driver.Tap("switch_switch1_spot");
  driver.Wait(1);
  EXPECT_TRUE(leftLit()) << "one tap, from the right half to the left";
  EXPECT_FALSE(solver.Hub().HasFlag("Switch1_On"));
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
