#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/geometry.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1099;

// Into the office, and the attendant's records opened on the screen, past the How to play they show the first time.
void OpenTheRecords(Driver& driver, Solver& solver) {
  solver.PlayUntilFlag("door office 0");
  solver.Settle();
  driver.Tap("terminal_spot");
  driver.Wait(1.5f);
  driver.Tap("records_board.rules_card.dim");
  driver.Wait(1);
}

// The bulb, pressed where the solver stands at each stage, leads on: from the attendant's screen to the desk's drawer,
// from the screen with the pen drive out to the telephone, and once the book takes words to its button.
TEST(Level1099, TheBulbLeadsFromTheScreenToWhatTheLevelWantsNext) {
  const BulbStage stages[] = {
      {782374, 154103},          // the records read, to the desk's drawer
      {906602, 342808},          // the pen drive out, to the telephone
      {-1, 46, "AllTaskShown"},  // the book's button
  };
  ExpectBulbAtStages(kLevel, stages);
}

// The bulb at every step of the level, where the player stands once the step is done: in each room the next thing to
// do there, else the way towards it; up close at the attendant's screen what the level wants next past what the screen
// holds; the row of lockers until all of it is done, and then the way out of the close-up; after the copy the pen drive
// standing out; and at the end the case book's button, cover and blanks. A hint is named by its thing, the book's by
// their numbers; "out" is the close-up's close button.
constexpr BulbRow kLeftLuggage[] = {
    {"", "machine.buttons"},            // the drinks machine: its buttons,
    {"machine.buttons", "token"},       // then the token it sells,
    {"token", "baths_door"},            // which the baths' door takes
    {"baths_door", "office"},           // the way down to the office
    {"office", "records_board"},        // the attendant's records, on his computer
    {"records_board", "desk.drawer1"},  // from the screen, past what it shows, to the desk's drawer
    {"desk.drawer1", "desk_key"},
    {"desk_key", "cupboard"},  // the key locker
    {"cupboard", "locker_keys"},
    {"locker_keys", "staff_key"},
    {"staff_key", "staff_door"},
    {"staff_door", "changing"},  // through the staff door
    {"changing", "lockers.door1"},
    {"lockers.door1", "lockers.door2"},  // the row of lockers, one after another
    {"lockers.door2", "lockers.door3"},
    {"lockers.door3", "pen_drive", nullptr, "medical"},
    {"pen_drive", "medical"},
    {"medical", "out", nullptr, "terminal.drive"},  // back to the row,
    {"out", "out", nullptr, "terminal.drive"},      // all of it done
    {"out", "terminal.drive"},                      // back to the office, the pen drive into the computer
    {"terminal.drive", "pendrive_out"},             // the copy made, the drive standing out of its slot
    {"pendrive_out", "telephone"},                  // the telephone, once it rings
    {"telephone", "platform"},                      // down the hatch
    // Also from the screen, with a word from Voss, which takes him there.
    {"tap screen_trigger", "cage_board", "Clara is down on the tracks", "platform"},
    {"platform", "cage_board"},                  // the left-luggage crate
    {"cage_board", "out", nullptr, "#46"},       // the gate, open, up close
    {"flag AllTaskShown", "#46"},                // then the case book: its button,
    {"tap book_button", "#47", nullptr, "#46"},  // its cover,
    {"tap book_cover", "#48", nullptr, "#46"},   // and its first blank, by a picture of the answer
};

TEST(Level1099, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(kLevel, kLeftLuggage); }

// The same in a level dropped after each step and opened again.
TEST(Level1099, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(kLevel, kLeftLuggage, BulbWalk::kReopened);
}

// What is drawn answers a tap where the player meets it: the key locker before the records are read, the coat, the desk
// lamp in front of the telephone, and up close at the attendant's screen the computer, its sticky note and the desk.
TEST(Level1099, WhatIsDrawnInTheOfficeAnswersATap) {
  const struct {
    const char* flag;  // played up to
    const char* spot;
    const char* words;
  } taps[] = {
      {"door office 0", "cupboard_spot", "The attendant's key locker, locked. He keeps its key close, in his desk."},
      {"door office 0", "coat_remark", "The attendant's spare coat and hat. Nothing in the pockets."},
      {"door office 0", "lamp_spot", "The desk lamp, still warm."},
      {"BG2_CanDragDoor", "terminal_note_spot",
       "A note in the attendant's hand: 'Lights on. Baths shut. Key locker's key in the desk.'"},
      {"BG2_CanDragDoor", "screen.spots.terminal_remark",
       "The attendant's computer. Old, but it has a drive at the front."},
      {"BG2_CanDragDoor", "screen.spots.desk_remark",
       "The attendant's desk. The top drawer isn't locked; the bottom one holds only forms."},
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const auto& tap : taps) {
    SCOPED_TRACE(tap.spot);
    solver.PlayUntilFlag(tap.flag);
    solver.Settle();
    const std::optional<Vec2> point = driver.PointOn(tap.spot);
    ASSERT_TRUE(point) << "nothing to tap";
    driver.Tap(*point);
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Shows(tap.words));
  }
}

// Clara's briefcase in locker 11 stands open and empty, with no combination lock drawn to send the player hunting
// for its number, and says so.
TEST(Level1099, ClarasBriefcaseStandsOpenAndEmpty) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the medical bag's close-up",
                   [&] { return driver.PointOn("medical.spots.bag_remark").has_value(); });
  driver.Wait(1);
  EXPECT_FALSE(driver.Find("bag.lock")) << "a combination lock is drawn";
  EXPECT_TRUE(driver.Find("bag.lid_open")) << "the briefcase is shut";
  driver.Tap("medical.spots.bag_remark");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows(
      "Clara's bag, the one she went in with: open, and empty. The note and the bottle beside it say enough."));
}

// On the attendant's records every tap answers: the arrow into a lock is drawn faint and its tap shakes the file and
// the lock without moving it, as does a turn that would carry the file over nothing; after Reset, while the board takes
// no taps, its arrows are away, and the first tap once they are back moves the file.
TEST(Level1099, TheRecordsBoardAnswersEveryTap) {
  Driver driver;
  Solver solver(driver, kLevel);
  OpenTheRecords(driver, solver);
  Object* file = driver.Find("board.file");
  Object* lock = driver.Find("board.p13");
  ASSERT_TRUE(file && lock) << "the records board is not open";
  const Vec2 start = file->position;
  const Vec2 lockAt = lock->position;
  const auto arrow = [&](const char* name) { return driver.Find(fmt::format("board.{}", name)); };

  ASSERT_TRUE(arrow("up") && arrow("right"));
  EXPECT_LT(arrow("up")->alpha, 1) << "the way into the lock looks open";
  EXPECT_EQ(arrow("right")->alpha, 1);
  EXPECT_LT(driver.Find("board.clockwise")->alpha, 1) << "a turn over nothing looks ready";

  const struct {
    const char* button;
    bool shakesLock;
  } refused[] = {{"up", true}, {"clockwise", false}, {"anticlockwise", false}};
  for (const auto& tap : refused) {
    SCOPED_TRACE(tap.button);
    driver.Tap(fmt::format("board.{}", tap.button));
    driver.Wait(0.1f);
    EXPECT_NE(file->position, start) << "the file did not shake";
    EXPECT_EQ(lock->position != lockAt, tap.shakesLock);
    driver.Wait(0.5f);
    EXPECT_EQ(file->position, start) << "the file was moved";
    EXPECT_EQ(lock->position, lockAt);
  }

  driver.Tap("tools.reset");
  driver.Wait(0.5f);
  EXPECT_FALSE(arrow("right")) << "an arrow offered a tap the board would not take";
  driver.Wait(1.2f);
  ASSERT_TRUE(arrow("right")) << "the arrows did not come back";
  driver.Tap("board.right");
  driver.Wait(0.6f);
  EXPECT_NE(file->position, start) << "the first tap after the reset was lost";
}

// The records' key is reached only by turning the board, as its rules say: the locks across the middle stop every walk
// up to it, such as round by the left and along the second row.
TEST(Level1099, TheRecordsBoardCannotBeWalkedToItsKey) {
  Driver driver;
  Solver solver(driver, kLevel);
  OpenTheRecords(driver, solver);
  for (const char* way : {"right", "up", "up", "up", "right", "right", "right", "up"}) {
    if (Object* arrow = driver.Find(fmt::format("board.{}", way)); arrow && arrow->alpha == 1) {
      driver.Tap(fmt::format("board.{}", way));
    }
    driver.Wait(0.8f);
  }
  driver.Wait(2);
  EXPECT_FALSE(solver.Hub().HasFlag("BG2_PuzzleCompleted")) << "the key was walked to";
}

// The left-luggage crate stands on the rails in front of the service gate until its trunks are sorted; then it is
// pushed clear as the gate opens, and stays clear when the level is opened again.
TEST(Level1099, TheCrateBlocksTheGateUntilItsTrunksAreSorted) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto crateOverGate = [&] {
    const Object* crate = driver.Find("platform.cage");
    const Object* gate = driver.Find("platform.service_gate");
    if (!crate || !gate) driver.Fail("the platform is not in view");
    const Rect a = crate->WorldBounds();
    const Rect b = gate->WorldBounds();
    return a.min.x < b.max.x && b.min.x < a.max.x;
  };
  solver.PlayUntilFlag("door platform 0");
  solver.Settle();
  EXPECT_TRUE(crateOverGate());
  solver.PlayUntilFlag("BG4_PuzzleCompleted");
  solver.Settle();
  EXPECT_FALSE(crateOverGate());
  solver.Reopen();
  solver.Settle();
  if (driver.PointOn("zoom_close")) driver.Tap("zoom_close");
  driver.Wait(1);
  EXPECT_FALSE(crateOverGate()) << "after reopening";
}

// The bottle in locker 11 gives the sleeping draught; the recording's clue comes as its film ends, before the pen
// drive is taken out; and once "Find Clara" begins the office telephone rings, drawn so, with the closed book pointing
// to it, until Voss lifts the handset.
TEST(Level1099, TheBottleTheRecordingAndTheRingingTelephoneLeadOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseLevelManager& hub = solver.Hub();
  const auto wavesShown = [&] {
    const Object* waves = driver.Find("office.phone_waves");
    return waves && waves->IsVisible();
  };

  solver.PlayUntilFlag("BG3_MedicalZSSeen");
  solver.Settle();
  EXPECT_FALSE(hub.HasFlag("Letter9"));
  const std::optional<Vec2> bottle = driver.PointOn("pills_spot");
  ASSERT_TRUE(bottle) << "the bottle is not in view";
  driver.Tap(*bottle);
  driver.Wait(1);
  EXPECT_TRUE(hub.HasFlag("Letter9")) << "the bottle gave no clue";

  solver.PlayUntil("the recording's clue", [&] { return hub.HasFlag("Letter6"); });
  EXPECT_FALSE(hub.HasFlag("BG2_PenDriveBTNOff")) << "the clue waited for the pen drive to come out";

  EXPECT_FALSE(wavesShown()) << "ringing before the task is done";
  solver.PlayUntil("the telephone rings", wavesShown);
  EXPECT_TRUE(hub.HasFlag("ShowTaskOneCompleted"));
  EXPECT_FALSE(hub.HasFlag("MiddleCutscene6Completed")) << "not drawn ringing until the call";
  driver.Tap("book_button");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Not yet. I don't know where Clara is, and the telephone in the baths office is ringing."));

  solver.PlayUntilFlag("MiddleCutscene6Completed");
  solver.Settle();
  EXPECT_FALSE(wavesShown()) << "still ringing after the call";
}

}  // namespace
}  // namespace tolv::playtest
