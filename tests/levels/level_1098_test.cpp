#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/format/lens.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1098;

// The bulb, pressed where the solver stands at each stage, leads on: from the rota and from the screen to Amir, in the
// ward to the bedside monitor before the bed, from the monitor to the bed, and once the book takes words
// to its button.
TEST(Level1098, TheBulbLeadsFromEachClueToWhatTheWardDoorStillWants) {
  struct Stage {
    int done;  // a hint that the solver plays up to, or a flag
    const char* flag;
    int hint;
  };
  const Stage stages[] = {
      {580982, nullptr, 25},      // the rota read, to Amir
      {473928, nullptr, 25},      // the screen read too, still to Amir
      {213327, nullptr, 841217},  // in the ward, the bedside monitor first
      {53, nullptr, 332620},      // the monitor read, to the bed
      {-1, "AllTaskShown", 69},   // the book's button
  };
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  for (const Stage& stage : stages) {
    if (stage.flag) {
      solver.PlayUntilFlag(stage.flag);
      solver.Settle();
    } else {
      solver.PlayUntil("the hint's step", [&] { return hints.GetHintClueObject(stage.done)->IsCompleted; });
    }
    solver.Run("[{wait: 1}]");
    hints.HintIndex = level::kNoHint;
    driver.Tap("hint_button");
    driver.Wait(1);
    EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible())
        << "after " << stage.done;
    EXPECT_EQ(hints.HintIndex, stage.hint) << "after " << stage.done;
  }
  solver.Solve();
}

// Once the blanket is turned back, the dust on the pillow and the dust on the sheet alike give the rosin and count as
// the pillow's step, so that the tasks and the book follow; also when the level was opened again from its save.
TEST(Level1098, TheRosinOnThePillowAndOnTheSheetIsOneClue) {
  struct Case {
    const char* dust;
    bool reopened;
  };
  constexpr int kPillowHint = 49;
  for (const Case& tried : {Case{"pillow_dust", false}, Case{"sheet_dust", true}}) {
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntilFlag("Letter9");
    solver.Settle();
    ASSERT_FALSE(solver.Hub().HasFlag("Letter10")) << tried.dust;
    // The solver stands in the bed's close-up; a level opened again stands in the ward.
    if (tried.reopened) {
      solver.Reopen();
      driver.Tap("bed_zs_trigger");
      driver.Wait(1.5f);
    }

    // Where the close-up shows the dust, in the space in which the pointer touches.
    const Object& scene = World::Get().Scene();
    const level::Lens* lens = scene.At("zoom_shots.bed_zs").FindBelow<level::Lens>();
    ASSERT_NE(lens, nullptr);
    driver.Tap(lens->Self().ToWorld().Apply(lens->Project(scene.At("rooms.ward." + std::string(tried.dust))).Center()));
    driver.Wait(1);
    EXPECT_TRUE(solver.Hub().HasFlag("Letter10")) << tried.dust;
    EXPECT_TRUE(solver.Hub().baseHintManager->GetHintClueObject(kPillowHint)->IsCompleted) << tried.dust;
    EXPECT_TRUE(driver.Shows("rosin")) << tried.dust;
    solver.Solve();
  }
}

}  // namespace
}  // namespace tolv::playtest
