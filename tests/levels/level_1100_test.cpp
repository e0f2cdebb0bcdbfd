#include <gtest/gtest.h>

#include <cmath>

#include "level/core/base_level_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1100;

// What a fresh level shows of the cell.
void PlayToTheCell(Solver& solver) {
  solver.PlayUntilFlag("firsttaskshown");
  solver.Settle();
  solver.PutTaskCardAway();
}

// The bulb, pressed where the solver stands at each stage, leads on: once the wires have sparked and the two have
// talked it over, to the cell door's close-up, and once the book takes words to its button.
TEST(Level1100, TheBulbLeadsFromTheJunctionBoxToTheLockAndTheBook) {
  const BulbStage stages[] = {
      {9, 956037, nullptr, true},  // the talk over, into the cell door's close-up
      {-1, 28},                    // the book open to its words, to its button
  };
  ExpectBulbAtStages(kLevel, stages);
}

// The bulb at every step of Two Doors, where the player stands once the step is done: in the cell the grating and
// the door, the junction box and its wires, then the door's lock, which waits for the talk through the grating; the
// corridor's two doors; the press room's press, radio and screen; and once the book is unlocked its button, its cover
// and its first blank.
constexpr BulbRow kEveryStep[] = {
    {"", "look grating"},
    {"tap grating_spot", "look cell_door"},
    {"tap cell_door_spot", "box_zs"},
    {"tap box_zs_trigger", "wires"},
    {"wires", "out", nullptr, "lock_zs"},
    {"out", "lock_zs"},
    {"tap lock_zs_trigger", "emblem_lock"},
    {"emblem_lock", "out", nullptr, "corridor"},
    {"out", "corridor"},
    {"tap corridor_trigger", "amir_door_look"},
    {"tap amir_door_spot", "stairs_look"},
    {"tap stairs_door_spot", "pressroom"},
    {"tap pressroom_trigger", "press_look"},
    {"tap press_spot", "radio_look"},
    {"tap radio_spot", "screen_zs"},
    {"tap screen_zs_trigger", "look screen"},
    {"tap screen_spot", "out", nullptr, "#28"},
    {"out", "#28"},
    {"tap book_button", "#29", nullptr, "#28"},
    {"tap book_cover", "#30", nullptr, "#28"},
};

TEST(Level1100, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(kLevel, kEveryStep); }

// The same in a level dropped after each step and opened again: it opens in the room, so where a close-up's work was
// done the bulb names what comes next there, and the case book, shut again, is pressed for from its button.
TEST(Level1100, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(kLevel, kEveryStep, BulbWalk::kReopened);
}

// The cell door is what a player tries first, and every part of it answers: its bolt is out of reach, and Amir, drawn
// behind the grating, calls through it as soon as that line is read.
TEST(Level1100, EveryPartOfTheDoorAnswersFirstAndAmirCallsThroughTheGrating) {
  struct Part {
    const char* name;
    Vec2 point;
  };
  const Part parts[] = {
      {"crossbar", {380, -14}}, {"lock plate", {455, -15}}, {"lower bars", {375, -165}}, {"top rail", {380, 219}}};
  for (const Part& part : parts) {
    Driver driver;
    Solver solver(driver, kLevel);
    PlayToTheCell(solver);
    EXPECT_NE(driver.Find("amir_inside"), nullptr);
    driver.Tap(part.point);
    driver.Wait(1.5f);
    EXPECT_TRUE(driver.Shows("I can't reach it")) << part.name;
    driver.Tap(Vec2{0, 300});
    driver.Wait(1.5f);
    EXPECT_TRUE(driver.Shows("Can you hear me through this grating?")) << part.name;
  }
}

// Once the wires are joined Amir's lock is heard to open, he is drawn at her door, and the two talk it over to the
// picture that her lock wants, a line for each tap anywhere.
TEST(Level1100, FreeingAmirTalksItOverLineAfterLine) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the wire box", [&] { return driver.PointOn("rules_card.dim").has_value(); });
  solver.Run(
      "[{wait: 1}, rules_card.dim, {wait: 1},"
      " {drag: [-225, 225], to: [225, 75], via: [[-75, 225], [75, 225], [225, 225]], seconds: 1.4},"
      " {drag: [-225, 75], to: [225, -225], via: [[-75, 75], [75, 75], [75, -75], [225, -75]], seconds: 1.4},"
      " {drag: [-75, -75], to: [75, -225], via: [[-225, -75], [-225, -225], [-75, -225]], seconds: 1.4}]");
  for (const char* line :
       {"It clicked!", "The wires run through the wall", "built to hold people", "had its wires crossed",
        "What does your side say?", "shows the whole picture", "Then I put the pieces together"}) {
    driver.Expect(line, [&] { return driver.Shows(line); });
    EXPECT_EQ(driver.Find("amir_inside"), nullptr);
    EXPECT_NE(driver.Find("amir_outside"), nullptr);
    driver.Wait(1.5f);
    driver.Tap(Vec2{0, 300});
  }
  driver.Wait(1.5f);
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  EXPECT_TRUE(driver.PointOn("lock_zs_trigger").has_value());
  // Now that she knows the picture, the panel itself brings up her lock, as the door does.
  driver.Tap("tile_lock_spot");
  driver.Expect("the lock's close-up", [&] { return solver.Hub().HasFlag("see lock_zs 0"); });
  solver.Solve();
}

// Once her door is open Amir stands aside in front of the crack in the wall, and a tap on him is his, not the crack's.
TEST(Level1100, AmirBesideTheOpenDoorAnswersForHimselfBeforeTheCrack) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("DoorOpened2");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  driver.Tap(Vec2{800, -60});  // his chest, with the crack behind it
  driver.Expect("Amir's line", [&] { return driver.Shows("He came round for me"); });
  EXPECT_FALSE(driver.Shows("A crack in the wall"));
}

// Before Amir has read her lock's picture out, the panel only says that she doesn't know it.
TEST(Level1100, ThePanelWaitsForThePicture) {
  Driver driver;
  Solver solver(driver, kLevel);
  PlayToTheCell(solver);
  driver.Tap("tile_lock_spot");
  driver.Wait(2);
  EXPECT_TRUE(driver.Shows("I don't know what the picture should be"));
  EXPECT_FALSE(solver.Hub().HasFlag("see lock_zs 0"));
}

// A piece turned round taps in quick pairs: the board takes the next pair as soon as a turn is over.
TEST(Level1100, APieceTurnsForEachQuickPairOfTaps) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the picture lock", [&] { return driver.PointOn("emblem_lock.rules_card.dim").has_value(); });
  solver.Run("[{wait: 1}, emblem_lock.rules_card.dim, {wait: 1}]");
  Object& piece = *driver.Find("emblem_lock.view.board.p0");
  const float start = piece.angle;
  for (int pair = 0; pair < 2; ++pair) {
    driver.Tap("emblem_lock.view.board.p0");
    driver.Wait(0.1f);
    driver.Tap("emblem_lock.view.board.p0");
    driver.Wait(0.3f);
  }
  EXPECT_NEAR(std::remainder(piece.angle - start, 360.0f), -180.0f, 0.5f) << "two quarter turns";

  // Pairs tapped faster than a piece turns, on one piece and then another, all count: none is lost, and no tap of one
  // pair is taken for a swap with the next.
  Object& other = *driver.Find("emblem_lock.view.board.p1");
  const Vec2 otherPlace = other.position;
  const float otherStart = other.angle;
  for (const char* tapped : {"p0", "p0", "p0", "p0", "p0", "p0", "p1", "p1"}) {
    driver.Tap(std::string("emblem_lock.view.board.") + tapped);
    driver.Wait(0.05f);
  }
  driver.Wait(3);
  EXPECT_NEAR(std::remainder(piece.angle - start, 360.0f), -90.0f, 0.5f) << "three more quarter turns";
  EXPECT_NEAR(std::remainder(other.angle - otherStart, 360.0f), -90.0f, 0.5f) << "the other piece's quarter turn";
  EXPECT_EQ(other.position, otherPlace) << "nothing swapped";
}

// The first reading of the screen runs on to who sent it and what that makes of the night; the street scene, which
// answers Amir's question, waits until the case is written down.
TEST(Level1100, TheScreenIsReadToTheEndAndTheStreetWaitsForTheBook) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("see screen_zs 0");
  solver.Settle();
  driver.Tap("screen_spot");
  for (const char* line : {"A message, still on the screen", "Nobody but headquarters knew",
                           "Brandt sat in the radio room", "What do we tell the station?"}) {
    driver.Expect(line, [&] { return driver.Shows(line); });
    driver.Wait(1.5f);
    driver.Tap(Vec2{0, 300});
  }
  solver.Settle();
  EXPECT_FALSE(solver.Hub().HasFlag("1100_Cutscene2_start")) << "the street scene waits for the book";
  solver.PlayUntil("the book", [] { return FindByType<puzzles::CaseBook>()->CanOpenClose(); });
  solver.Settle();
  EXPECT_FALSE(solver.Hub().HasFlag("1100_Cutscene2_start")) << "the book is open, and the street still waits for it";
  solver.Solve();
}

// The wire box keeps the wires laid on it when it is left and opened again, without How to play, which comes up only
// the first time; its reset starts it over.
TEST(Level1100, TheWireBoxKeepsItsWiresWhenLeft) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the wire box", [&] { return driver.PointOn("rules_card.dim").has_value(); });
  const auto laid = [&] { return driver.Find("c11")->Find("paint")->IsActive(); };
  solver.Run(
      "[{wait: 1}, rules_card.dim, {wait: 1}, {drag: [-225, 75], to: [225, -225], via: [[-75, 75], [75, 75], "
      "[75, -75], [225, -75]], seconds: 1.4}, {wait: 1}]");
  ASSERT_TRUE(laid());
  driver.Tap("leave");
  driver.Wait(1.5f);
  driver.Tap("junction_box_spot");
  driver.Wait(1.5f);
  EXPECT_FALSE(driver.PointOn("rules_card.dim").has_value());
  EXPECT_TRUE(laid());
  driver.Tap("reset");
  driver.Wait(1.5f);
  EXPECT_FALSE(laid());
  solver.Solve();
}

// The picture lock lies jumbled by the door, as Voss says, until she puts it together; whole, it says so, also when the
// level opens again.
TEST(Level1100, ThePictureLockShowsWhatVossSaysOfIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  PlayToTheCell(solver);
  EXPECT_NE(driver.Find("tile_lock.jumbled"), nullptr);
  EXPECT_EQ(driver.Find("tile_lock.whole"), nullptr);
  solver.PlayUntilFlag("L1100_Puzzle2Completed");
  solver.Settle();
  solver.Reopen();
  solver.Settle();
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 0);
  EXPECT_EQ(driver.Find("tile_lock.jumbled"), nullptr);
  EXPECT_NE(driver.Find("tile_lock.whole"), nullptr);
  driver.Tap("tile_lock_spot");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("emblem, whole"));
  EXPECT_FALSE(driver.Shows("put the pieces together"));
  solver.Solve();
}

// Up in the press room the way out of the cellar is done, and the phone turns to who sent the tip-off.
TEST(Level1100, ThePhoneTurnsFromTheCellarToTheTipOff) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the press room", [&] { return solver.Hub().CurrentBGIndex == 2; });
  const level::TaskManager& tasks = *solver.Hub().taskManager;
  driver.Expect("the new task", [&] { return driver.Shows("Find out who sent the tip-off."); });
  EXPECT_TRUE(tasks.IsTaskShown[0]);
  EXPECT_EQ(tasks.CurrentTaskIndex, 1);
  EXPECT_FALSE(tasks.IsTaskShown[1]);
}

}  // namespace
}  // namespace tolv::playtest
