#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1099;

// The bulb, pressed where the solver stands at each stage, leads on: from the attendant's screen to the desk's drawer,
// from the screen with the pen drive out to the telephone, and once the book takes words to its button.
TEST(Level1099, TheBulbLeadsFromTheScreenToWhatTheLevelWantsNext) {
  struct Stage {
    int done;  // a hint that the solver plays up to, or a flag
    const char* flag;
    int hint;
  };
  const Stage stages[] = {
      {782374, nullptr, 154103},  // the records read, to the desk's drawer
      {906602, nullptr, 342808},  // the pen drive out, to the telephone
      {-1, "AllTaskShown", 46},   // the book's button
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

}  // namespace
}  // namespace tolv::playtest
