#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1105;

// The bulb, pressed where the solver stands at each stage, leads to the first thing that the room still wants: in
// the hall with the key in hand to the cabinet, in the study to the safe, and once the book takes words to its
// button.
TEST(Level1105, TheBulbLeadsToTheFirstThingEachRoomStillWants) {
  struct Stage {
    int done;  // a hint that the solver plays up to, or none for the book
    int hint;
  };
  const Stage stages[] = {
      {6, 306793},       // the hall's key in hand, to the cabinet
      {790626, 325752},  // in the study, to the safe
      {-1, 46},          // the book open to its words, to its button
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
      solver.Run("[{wait: 1}, {if: zoom_close, then: [zoom_close]}]");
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
