// The bulb along a level's solution, row by row: after each row's step, where the player then stands, the hint button
// must name the row's hint.
#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"

namespace tolv::playtest {

// Presses the hint button where the player stands, as a tap, and lets what it shows come up.
inline void PressBulb(Driver& driver, Solver& solver) {
  solver.Hub().baseHintManager->HintIndex = level::kNoHint;
  driver.Tap("hint_button");
  driver.Wait(1);
}

// Presses the hint button where the player stands and answers the hint it names; the bulb must point at something.
inline int Bulb(Driver& driver, Solver& solver) {
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  PressBulb(driver, solver);
  EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible());
  return hints.HintIndex;
}

// Out of any close-up, into `opens` if it names one, the bulb pressed: its marker stands on `target`, or with `page`
// the page `target` of the level's help is open.
inline bool BulbShows(Driver& driver, Solver& solver, const char* opens, const char* target, bool page = false) {
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  if (opens) {
    driver.Tap(opens);
    driver.Wait(1.5f);
  }
  PressBulb(driver, solver);
  const Object* shown = driver.Find(target);
  if (page) return shown && shown->IsVisible();
  const Object* marker = solver.Hub().baseHintManager->pointer->HintGameObject.Get();
  return marker && marker->IsVisible() && shown && shown->WorldBounds().Contains(marker->WorldPosition());
}

// The close button of what the player stands in: an item's panel over a close-up, or the close-up.
inline const char* OpenPanelsClose(Driver& driver) {
  const Object* panel = driver.Find("inner_close");
  return panel && panel->IsVisible() ? "inner_close" : "zoom_close";
}

// In a level opened again, what was to be tapped next: once the phone's task card, which the level shows as it opens,
// is put away; else, in a close-up that the opening shut, reached by the bulb as the player would.
inline void ReachAgain(Driver& driver, Solver& solver, const std::string& target) {
  const auto reachable = [&] { return driver.PointOn(target).has_value(); };
  driver.WaitFor(reachable, 3);
  if (!reachable() && driver.PointOn("handset")) {
    driver.Tap("handset");
    solver.Settle();
    driver.WaitFor(reachable, 3);
  }
  if (!reachable()) solver.PlayUntil(target, reachable);
}

struct BulbRow {
  // What is played before the bulb is pressed: "" (nothing), a hint whose step the solver plays up to (by its name, or
  // "#N" by its id), "flag F" (played up to that flag), "tap T" (the object T tapped), or "out" (the close button of
  // the item's panel or close-up).
  const char* after;
  // The hint the bulb must name: by its thing's name, "#N" for a hint without one (the case book's), or "out" for the
  // close button of the item's panel or close-up the player stands in. Or "at T": the marker stands on the object T (a
  // close-up's way in, where a table leads the player without naming a hint).
  const char* bulb;
  // Words that must be on screen once the bulb is pressed, if any.
  const char* says = nullptr;
  // The hint the bulb must name in a level that was dropped after the row's step and opened again, where that is
  // another: the close-up the player stood in is shut then, so the bulb leads back into it, or on to what is next.
  const char* reopened = nullptr;
};

// Fresh: the level is played through in one go. Reopened: after each row's step the level is dropped and opened
// again from its files, and the bulb is pressed there.
enum class BulbWalk { kFresh, kReopened };

inline void ExpectBulbAtEveryRow(int level, std::span<const BulbRow> rows, BulbWalk walk = BulbWalk::kFresh) {
  Driver driver;
  Solver solver(driver, level);
  const auto hintsNow = [&]() -> level::BaseHintManager& { return *solver.Hub().baseHintManager; };
  const auto name = [](const level::HintClueObjects* hint) {
    if (!hint) return std::string("nothing");
    return hint->Name.empty() ? fmt::format("#{}", hint->UniqueID) : hint->Name;
  };
  // By its name, or "#N" by its id: several hints of a level may share a name (five chips taken, four paid in).
  const auto named = [&](std::string_view wanted) -> level::HintClueObjects* {
    for (level::HintClueObjects& hint : hintsNow().hintClueObjects) {
      if (name(&hint) == wanted || (wanted.starts_with('#') && fmt::format("#{}", hint.UniqueID) == wanted))
        return &hint;
    }
    return nullptr;
  };
  for (const BulbRow& row : rows) {
    const std::string_view after = row.after;
    const std::string_view bulb = walk == BulbWalk::kReopened && row.reopened ? row.reopened : row.bulb;
    SCOPED_TRACE(fmt::format("after {}", after.empty() ? "the opening" : after));
    // What the last press set going (a line that follows a close-up) is seen to its end first.
    solver.Settle();
    // A reopened level has shut the close-up the player stood in: there is nothing to leave, and what is to be tapped
    // in it is reached again as the player would, by the bulb.
    const bool reopened = walk == BulbWalk::kReopened;
    if (after == "out") {
      const Object* close = driver.Find(OpenPanelsClose(driver));
      if (!reopened || (close && close->IsVisible())) driver.Tap(OpenPanelsClose(driver));
    } else if (after.starts_with("tap ")) {
      const std::string target(after.substr(4));
      if (reopened) ReachAgain(driver, solver, target);
      driver.Tap(target);
    } else if (after.starts_with("flag ")) {
      solver.PlayUntilFlag(std::string(after.substr(5)));
    } else if (!after.empty()) {
      level::HintClueObjects* done = named(after);
      ASSERT_TRUE(done) << "no such hint";
      solver.PlayUntil(after, [&] { return done->IsCompleted; });
    }
    solver.Settle();
    solver.Run("[{wait: 1}]");
    // A board that keeps its solved state a moment stands over the button until it closes.
    driver.WaitFor([&] { return driver.PointOn("hint_button").has_value(); }, 10);
    solver.Settle();
    if (reopened) {
      // A task done is shown so on the phone first: the reopened level shows it at once.
      driver.WaitFor([&] { return !solver.Hub().taskManager->IsCompleting(); }, 15);
      solver.Reopen();
      solver.Settle();
      solver.Run("[{wait: 1}]");
      driver.WaitFor([&] { return driver.PointOn("hint_button").has_value(); }, 10);
    }
    level::BaseHintManager& hints = hintsNow();
    PressBulb(driver, solver);
    // A marker that waits for close-ups the press shuts comes up once they are gone.
    driver.WaitFor(
        [&] { return hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible(); }, 3);
    // A blank's hint is a picture of its answer; the others are the marker, or the hand that drags an item.
    const bool marked = hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible();
    const level::HintClueObjects* shown = hints.GetHintClueObject(hints.HintIndex);
    const bool picture = shown && shown->hintType == level::HintType::Solving;
    if (!picture) {
      ASSERT_TRUE(marked) << "the bulb shows nothing";
    }
    if (bulb.starts_with("at ")) {
      const Object* spot = driver.Find(bulb.substr(3));
      ASSERT_TRUE(spot && spot->IsVisible()) << bulb << " is not on screen";
      EXPECT_TRUE(spot->WorldBounds().Grown(20).Contains(hints.pointer->HintGameObject->WorldPosition()))
          << "the marker is not " << bulb << "; the bulb shows " << name(shown);
    } else if (bulb == "out") {
      const Object* close = driver.Find(OpenPanelsClose(driver));
      ASSERT_TRUE(close && close->IsVisible()) << "not in a close-up";
      EXPECT_TRUE(close->WorldBounds().Grown(20).Contains(hints.pointer->HintGameObject->WorldPosition()))
          << "the marker is not on the way out; the bulb shows " << name(shown);
    } else {
      EXPECT_EQ(name(shown), bulb);
    }
    // Words said from where the fresh walk stood, which a reopened level that names another hint does not stand in.
    if (row.says && !(reopened && row.reopened)) {
      EXPECT_TRUE(driver.Shows(row.says));
    }
  }
  solver.Solve();
}

// A stage of the level where the bulb is pressed: after the step of a hint, after a flag, or once the book opens.
struct BulbStage {
  // A hint that the solver plays up to; below 0 (and no flag) until the case book can be opened, out of any close-up.
  int done;
  // The hint the bulb must name.
  int hint;
  // Played up to instead of `done`.
  const char* flag = nullptr;
  // Out of the close-up that the step leaves open, before the bulb is pressed.
  bool out = false;
};

inline void ExpectBulbAtStages(int level, std::span<const BulbStage> stages) {
  Driver driver;
  Solver solver(driver, level);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  for (const BulbStage& stage : stages) {
    SCOPED_TRACE(fmt::format("after {}", stage.flag ? stage.flag : std::to_string(stage.done)));
    if (stage.flag) {
      solver.PlayUntilFlag(stage.flag);
      solver.Settle();
    } else if (stage.done < 0) {
      solver.PlayUntil("the book", [] { return FindByType<puzzles::CaseBook>()->CanOpenClose(); });
      solver.Settle();
      solver.Run("[{if: zoom_close, then: [zoom_close]}]");
    } else {
      solver.PlayUntil("the hint's step", [&] { return hints.GetHintClueObject(stage.done)->IsCompleted; });
      if (stage.out) {
        solver.Settle();
        solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
      }
    }
    solver.Run("[{wait: 1}]");
    EXPECT_EQ(Bulb(driver, solver), stage.hint);
  }
  solver.Solve();
}

// What the closed case book says as the case goes on: once each stage's flag is recorded, a tap on the book must
// show the stage's words, fresh and again after a reopening.
struct BookStage {
  const char* flag;
  const char* text;
};

inline void ExpectBookSaysAtStages(int level, std::span<const BookStage> stages) {
  for (const BookStage& stage : stages) {
    SCOPED_TRACE(stage.flag);
    Driver driver;
    Solver solver(driver, level);
    solver.PlayUntilFlag(stage.flag);
    for (const bool reopened : {false, true}) {
      if (reopened) solver.Reopen();
      solver.Settle();
      driver.Tap("book_button");
      driver.Wait(0.5f);
      const std::vector<std::string> texts = driver.Texts();
      EXPECT_NE(std::ranges::find(texts, std::string_view(stage.text)), texts.end())
          << (reopened ? "after reopening" : "");
    }
  }
}

}  // namespace tolv::playtest
