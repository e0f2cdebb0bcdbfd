#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 963;

TEST(Level963, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level963, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce});
  solver.Solve();
}

TEST(Level963, TheLiftComesDownOnlyAfterTheThirdUpgrade) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CarUpgraded2");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 10, pause: 0.3}]");
  EXPECT_FALSE(solver.Hub().HasFlag("BG1CarLiftDown"));
  EXPECT_TRUE(solver.Hub().HasFlag("NelControllerIncreasorDone"));
  solver.Run("[zoom_close]");

  solver.PlayUntilFlag("BG1CarUpgraded3");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 4, pause: 0.3}]");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 6, pause: 0.3}, {wait: 3}]");
  EXPECT_TRUE(solver.Hub().HasFlag("BG1CarLiftDown")) << "the gauge is where it was left";
  solver.Solve();
}

// Presses the bulb in the room the solver stands in, after the close-ups have shut, and says what it chose.
int BulbInTheRoom(Driver& driver, Solver& solver) {
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  hints.HintIndex = level::kNoHint;
  driver.Tap("hint_button");
  driver.Wait(1);
  EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible());
  return hints.HintIndex;
}

// The bulb, pressed at each stage, leads on through the bay, the workshop, the store and the office and back to the
// car.
TEST(Level963, TheBulbLeadsThroughTheFourRoomsAndBackToTheCar) {
  struct Stage {
    const char* after;
    int hint;
  };
  const Stage stages[] = {
      {"", 191725},                            // the scanner's button
      {"NelControllerIncreasorDone", 159649},  // under the lifted car
      {"BG1ChipInserted", 363832},             // the workshop
      {"BG2NumSolvingHasCompleted", 889374},   // the open locker
      {"BG2SwapSolvingHasCompleted", 706421},  // the solder
      {"BG2ChipIssueHasFixed", 411986},        // the store
      {"BG3PuzzleCompleted", 644480},          // the mixer, now that it has power
      {"BG3SpeedGlitterAdded", 300733},        // the office
      {"BG4SolvingHasCompletd", 432139},       // the lamps in the drawers
      {"BG1CarUpgraded1", 417425},             // the next upgrade
      {"BG1CarUpgraded3", 4},                  // the lift down
      {"BG1CarLiftDown", 890518},              // the mended chip into the dashboard
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const Stage& stage : stages) {
    if (*stage.after) solver.PlayUntilFlag(stage.after);
    EXPECT_EQ(BulbInTheRoom(driver, solver), stage.hint) << "after " << stage.after;
  }
  solver.Solve();
}

// The chip under the car comes first, wherever the player has wandered.
TEST(Level963, TheBulbSendsAPlayerWhoLeftTheChipBehindBackToTheBay) {
  constexpr int kTakeTheChip = 925914;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("NelControllerIncreasorDone");
  solver.Run("[{wait: 4}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, {tap: [-655, 20]}, {wait: 2}]");
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 1);
  EXPECT_EQ(BulbInTheRoom(driver, solver), kTakeTheChip);
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
