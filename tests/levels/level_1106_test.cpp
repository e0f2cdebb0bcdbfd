#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1106;

// The bulb, pressed where the solver stands at each stage, leads on: up close at the analyser once its screen has been
// read out to Dr Lin, and once the book takes words to its button.
TEST(Level1106, TheBulbLeadsFromTheAnalysersScreenToDrLin) {
  struct Stage {
    int done;  // a hint that the solver plays up to, or none for the book
    int hint;
  };
  const Stage stages[] = {
      {13, 14},  // the analyser's screen read, to Dr Lin
      {-1, 43},  // the book open to its words, to its button
  };
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  for (const Stage& stage : stages) {
    if (stage.done < 0) {
      solver.PlayUntil("the book", [] { return FindByType<puzzles::CaseBook>()->CanOpenClose(); });
      solver.Settle();
      solver.Run("[{if: zoom_close, then: [zoom_close]}]");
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
