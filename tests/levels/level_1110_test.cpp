#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1110;
constexpr int kCorridor = 1;
constexpr int kOffice = 2;
constexpr int kSystem = 3;

bool StepDone(Solver& solver, int animation, int step) {
  return solver.Hub().animationManager->FindAnimationTypes(animation, step)->IsDone;
}

// Morrow's private lift takes Voss up to his office in three legs; a level left on the way goes on from the leg it
// stood at, and opened again after the ride it finds her in the office.
TEST(Level1110, ThePrivateLiftGoesOnFromWhereItStood) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("liftprocess");
  solver.Reopen();
  solver.PlayUntil("the doors shut", [&] { return StepDone(solver, 13, 0); });
  driver.Wait(0.5f);
  solver.Reopen();
  solver.PlayUntilFlag("NEXTBG");
  EXPECT_TRUE(StepDone(solver, 13, 0));
  EXPECT_TRUE(StepDone(solver, 13, 1));
  solver.Reopen();
  driver.Wait(1);
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kOffice);
  solver.PlayUntilFlag("cutscene4off");
  EXPECT_TRUE(StepDone(solver, 13, 2));
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kOffice);
}

// The cut scenes take Voss on: past the guards into the corridor, and from the office into the last system, where the
// phone, having shown the first task done, turns to the second; the level opened again finds her there.
TEST(Level1110, TheCutScenesTakeVossOnAndThePhoneTurnsToTheOrder) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("cutscene3off");
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kCorridor);
  solver.Settle();
  solver.PlayUntilFlag("cutscene6off");
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kSystem);
  solver.PlayUntilFlag("ShowTaskOneCompleted");
  solver.Settle();
  driver.Wait(6);
  const level::TaskManager& tasks = *solver.Hub().taskManager;
  EXPECT_TRUE(tasks.IsTaskShown[0]);
  EXPECT_FALSE(tasks.IsTaskShown[1]);
  EXPECT_EQ(tasks.CurrentTaskIndex, 1);
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kSystem);
  EXPECT_EQ(solver.Hub().taskManager->CurrentTaskIndex, 1);
}

// The trophy case's lock gives up Morrow's register and shows it at once; it stays in the bar until the order is
// cancelled, and then goes.
TEST(Level1110, TheRegisterIsShownWithTheCaseAndGoesWithTheOrder) {
  constexpr int kRegister = 4;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("solvingcompleted2505");
  driver.Wait(2);
  const Ref<level::InnerPanels>& open = solver.Hub().innerPanelManager->OpenedInnerPanel;
  ASSERT_TRUE(open);
  EXPECT_EQ(open->InventoryObjectUniqueID, kRegister);
  EXPECT_NE(solver.Hub().inventoryObjectManager->SlotHolding(kRegister), nullptr);
  solver.PlayUntilFlag("puzzlecompleted2");
  EXPECT_NE(solver.Hub().inventoryObjectManager->SlotHolding(kRegister), nullptr);
  solver.PlayUntilFlag("removeobject");
  driver.Wait(4);
  EXPECT_EQ(solver.Hub().inventoryObjectManager->SlotHolding(kRegister), nullptr);
}

}  // namespace
}  // namespace tolv::playtest
