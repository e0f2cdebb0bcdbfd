#include <gtest/gtest.h>

#include <filesystem>

#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1106;
constexpr int kResultCloseUp = 5;
constexpr int kReagentsHint = 18;

int OpenCloseUp(Solver& solver) {
  const Ref<level::ZoomShots>& open = solver.Hub().zoomShotManager->OpenedZoomShot;
  return open ? open->UniqueID : -1;
}

// The analyser's close-up stays shut until the reagents stand in their rings; their last turn opens it, and a level
// opened again after them neither asks for them again nor opens the close-up by itself.
TEST(Level1106, TheReagentsOpenTheAnalyserOnceAndStaySet) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  solver.PlayUntil("the reagent cabinet", [&] { return driver.PointOn("reagent_rack.right_switch").has_value(); });
  EXPECT_NE(OpenCloseUp(solver), kResultCloseUp);
  // Four presses of a switch put its vials back: the board is unchanged, and not solved.
  solver.Run("[{tap: left_switch, times: 4, pause: 0.7}, {wait: 1.5}]");
  EXPECT_FALSE(solver.Hub().HasFlag("puzzlecompleted"));
  solver.Run("[{tap: right_switch, times: 3, pause: 0.7}, {tap: left_switch, times: 3, pause: 0.7}]");
  driver.Wait(2.5f);
  EXPECT_TRUE(solver.Hub().HasFlag("puzzlecompleted"));
  EXPECT_TRUE(hints.GetHintClueObject(kReagentsHint)->IsCompleted);
  EXPECT_EQ(OpenCloseUp(solver), kResultCloseUp);

  solver.Reopen();
  solver.Settle();
  EXPECT_NE(OpenCloseUp(solver), kResultCloseUp);
  EXPECT_TRUE(solver.Hub().baseHintManager->GetHintClueObject(kReagentsHint)->IsCompleted);
  solver.Solve();
}

// The tray's reset puts every cassette back where it stood and the turntable at rest, its seat beside the loading bay,
// so the way through still starts with the sample's step into that seat.
TEST(Level1106, TheTrayStartsAgainWithItsTurntableAtRest) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the sample", [&] { return solver.Hub().baseHintManager->GetHintClueObject(11)->IsCompleted; });
  solver.Settle();
  driver.Tap("analyser_spot");
  driver.Expect("the tray", [&] { return driver.PointOn("analyser_tray.turn_button").has_value(); });
  Object& sample = *driver.Find("analyser_tray.sample");
  const Vec2 start = sample.position;
  solver.Run("[{drag: sample, by: [150, 0], pause: 0.5}, {tap: turn_button, pause: 1.5}]");
  EXPECT_EQ(sample.position, Vec2(150, 75)) << "the seat carried it round to the reader's row";
  EXPECT_FLOAT_EQ(driver.Find("analyser_tray.turntable")->Angle(), 270);
  driver.Tap("analyser_tray.view.tools.reset");
  driver.Wait(1);
  EXPECT_EQ(sample.position, start);
  EXPECT_FLOAT_EQ(driver.Find("analyser_tray.turntable")->Angle(), 0);
  EXPECT_FALSE(solver.Hub().HasFlag("SOLVINGCOMPLETE"));
  solver.PlayUntilFlag("SOLVINGCOMPLETE");
  solver.Solve();
}

// Each step shows what it did: the corridor's lights chase the dark, the tray's end prints the answer, and the right
// code shuts the keypad and lights Morrow's terminal, which it still is when the level opens again.
TEST(Level1106, EachStepChangesTheScene) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  EXPECT_NE(driver.Find("corridor.darkness"), nullptr);
  solver.PlayUntilFlag("Letter2");
  solver.Settle();
  EXPECT_EQ(driver.Find("corridor.darkness"), nullptr);

  solver.PlayUntilFlag("SOLVINGCOMPLETE");
  solver.Settle();
  EXPECT_EQ(OpenCloseUp(solver), kResultCloseUp);
  EXPECT_NE(driver.Find("lab.analyser.printout"), nullptr);

  solver.PlayUntilFlag("BG3_SolvingCompleted");
  solver.Settle();
  EXPECT_EQ(OpenCloseUp(solver), -1);
  EXPECT_NE(driver.Find("office.terminal.screen_on"), nullptr);
  solver.Reopen();
  solver.Settle();
  EXPECT_NE(driver.Find("office.terminal.screen_on"), nullptr);
  solver.Solve();
}

// A save from before the cabinet had its vials, with the sample already through the tray, counts them as set.
TEST(Level1106, ASaveFromBeforeTheReagentsCountsThemAsSet) {
  namespace fs = std::filesystem;
  const fs::path data = TemporaryPath("before-reagents");
  fs::create_directories(data);
  fs::copy(fs::path(TOLV_SAVES) / "1106_at_SOLVINGCOMPLETE", data, fs::copy_options::recursive);
  {
    Driver driver({.data = data});
    Solver solver(driver, kLevel);
    solver.Settle();
    EXPECT_TRUE(solver.Hub().HasFlag("puzzlecompleted"));
    EXPECT_TRUE(solver.Hub().baseHintManager->GetHintClueObject(kReagentsHint)->IsCompleted);
    solver.Solve();
  }
  fs::remove_all(data);
}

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
