#include <gtest/gtest.h>

#include "engine/render/window.h"
#include "level/core/base_level_manager.h"
#include "level/format/lens.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1098;

// The bulb, pressed where the solver stands at each stage, leads on: from the rota and from the screen to Amir, in the
// ward to the bedside monitor before the bed, from the monitor to the bed, and once the book takes words
// to its button.
TEST(Level1098, TheBulbLeadsFromEachClueToWhatTheWardDoorStillWants) {
  const BulbStage stages[] = {
      {580982, 25},              // the rota read, to Amir
      {473928, 25},              // the screen read too, still to Amir
      {213327, 841217},          // in the ward, the bedside monitor first
      {53, 332620},              // the monitor read, to the bed
      {-1, 69, "AllTaskShown"},  // the book's button
  };
  ExpectBulbAtStages(kLevel, stages);
}

// The bulb at every step of the level, where the player stands once the step is done: the gate in the order that
// opens it (the eye, the switch, the screen it wakes, the pacemaker on the reader, the keypad), the reception's two
// clues with Amir between them and the ward door's locks, the ward's monitor before the bed and the cabinet, and the
// case book at the end.
constexpr BulbRow kGatehouse[] = {
    {"", "eye"},
    {"eye", "lever"},
    {"lever", "gate_display"},  // the switch thrown, the screen it feeds, up close
    {"tap gate_display_trigger", "scanner", nullptr, "gate_display"},
    {"scanner", "out", nullptr, "gate_lock"},
    {"out", "gate_lock"},
    {"gate_lock", "reception"},
    {"reception", "rota"},
    {"rota", "amir_talk", nullptr, "reception_screen"},  // from each clue, to Amir while he has not been asked,
    {"reception_screen", "amir_talk"},
    {"amir_talk", "ward_door_zs"},  // then to the ward door, and its two locks in turn
    {"left_lock", "right_lock"},
    {"right_lock", "ward"},
    {"ward", "bedside"},  // the monitor first,
    {"tap bedside_trigger", "last_reading", nullptr, "bed.blanket"},
    {"last_reading", "bed_zs", nullptr, "wheels"},  // then the bed
    {"tap bed_zs_trigger", "bed.blanket", nullptr, "wheels"},
    {"bed.blanket", "pillow", nullptr, "wheels"},
    {"pillow", "out", nullptr, "wheels"},
    {"out", "wheels"},  // the cabinet's stones
    {"wheels", "admission_card"},
    {"admission_card", "out", nullptr, "card"},
    {"out", "card"},
    {"flag AllTaskShown", "#69"},  // the case book
    {"tap book_button", "#70", nullptr, "#69"},
    {"tap book_cover", "#71", nullptr, "#69"},
};

TEST(Level1098, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(kLevel, kGatehouse); }

// The same in a level dropped after each step and opened again.
TEST(Level1098, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(kLevel, kGatehouse, BulbWalk::kReopened);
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

// The bed tells two things. With its blanket turned back but the dust on its sheet unread, the locked book names the
// dust, not the bed, which the player may take for done.
TEST(Level1098, TheLockedBookNamesTheBedsDustStillUnread) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Letter9");
  solver.Settle();
  ASSERT_FALSE(solver.Hub().HasFlag("Letter10"));
  driver.Tap("book_button");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("amber dust on its sheet"));
  solver.Solve();
}

// The turned-back bed names its amber dust as rosin wherever it is tapped, its folded blanket too, and not only on the
// dust itself: the same bed gives one answer.
TEST(Level1098, TheTurnedBackBedNamesItsDustWhereverItIsTapped) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Letter9");
  solver.Settle();
  ASSERT_FALSE(solver.Hub().HasFlag("Letter10"));
  ASSERT_TRUE(driver.PointOn("zoom_close").has_value());
  // The blanket's folded end, where a 1280 by 720 screen shows it in the bed's close-up, away from the dust.
  driver.Tap(driver.GetWindow().ToView({820, 500}));
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("amber dust: rosin"));
  EXPECT_TRUE(solver.Hub().HasFlag("look pillow 0"));
  EXPECT_TRUE(driver.WaitFor([&] { return solver.Hub().HasFlag("Letter10"); }, 3));
  solver.Solve();
}

// Where the gate is seen to have no power, at its dark screen or at its keypad, the case book gets "a dead gate" there
// and then; throwing the switch gives no word of its own.
TEST(Level1098, TheDeadGateIsLearntWhereTheGateShowsItHasNoPower) {
  for (const char* dead : {"display_spot", "gate_pad_spot"}) {
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntilFlag("firsttaskshown");
    solver.Settle();
    ASSERT_FALSE(solver.Hub().HasFlag("Letter3")) << dead;
    driver.Tap(dead);
    driver.Wait(0.8f);  // the new clue stands beside the book for a moment, then flies into it
    EXPECT_TRUE(solver.Hub().HasFlag("Letter3")) << dead;
    EXPECT_TRUE(driver.Shows("a dead gate")) << dead;
  }
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("leverpull");
  solver.Settle();
  EXPECT_FALSE(solver.Hub().HasFlag("Letter3")) << "the switch brings the gate to life";
  solver.Solve();
}

// Each thing in the street and the reception answers a tap on what is drawn of it, also where it stands near another:
// the top of the files below the notice board, the desk's drawers and the coat beside Amir, the hat before the near
// side door.
TEST(Level1098, WhatIsDrawnTakesItsOwnTaps) {
  struct Tap {
    Vec2 at;  // in the room
    const char* says;
  };
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("firsttaskshown");
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap(Vec2{230, 285});
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("street lamp")) << "the lamp by the gate";

  solver.PlayUntilFlag("door reception 0");
  solver.Settle();
  const Tap taps[] = {
      {{-675, -27}, "Patients' files"},                                        // the files' top, under the board
      {{-127, -270}, "reception desk"},                                        // the desk's drawers
      {{-620, -420}, "stool for the porter"}, {{112, -135}, "porter's coat"},  // the coat, beside Amir
      {{204, 30}, "porter's coat"},                                            // the hat, before the near side door
      {{260, -200}, "Offices and store"},                                      // the near side door, below the hat
  };
  for (const Tap& tap : taps) {
    driver.Tap(tap.at);
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows(tap.says)) << tap.says;
    driver.Wait(4);
  }
  solver.Solve();
}

// The ward door's locks read as locks before their clues are found: How to play first, then the line that says where
// their symbols come from, and the frame's buttons.
TEST(Level1098, AWardLockShowsItsLineAndButtonsBeforeItsClueIsFound) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("door reception 0");
  solver.Settle();
  ASSERT_FALSE(solver.Hub().HasFlag("BG2CLUEVIEWED"));
  solver.Run("[ward_door_zs_trigger, {wait: 1.5}, left_lock_zs_trigger, {wait: 1.5}]");
  EXPECT_TRUE(driver.Shows("Set every dial to its symbol")) << "How to play comes up the first time the lock opens";
  solver.Run("[solving_hints.panel.close, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("symbol the rota gives"));
  EXPECT_TRUE(driver.PointOn("left_lock.controls.tools.reset").has_value());
}

// A stone that has nowhere to go stays in its cup and says so, and costs no move.
TEST(Level1098, AStuckStoneSaysItHasNowhereToGo) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("door ward 0");
  solver.Settle();
  solver.Run(
      "[{if: zoom_close, then: [zoom_close, {wait: 1}]}, cabinet_spot, {wait: 1.5}, wheels.rules_card.dim, {wait: 1}]");
  const auto yellow = [&] { return driver.Find("wheels.yellow")->WorldBounds().Center(); };
  const Vec2 before = yellow();
  driver.Tap("wheels.s5");  // the yellow stone at the top; the pink one fills the cup inward of it
  driver.Wait(0.1f);
  EXPECT_TRUE(driver.Shows("nowhere to go"));
  driver.Wait(1);
  EXPECT_LT((yellow() - before).Length(), 0.5f);
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
