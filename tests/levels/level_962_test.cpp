/*
 * Plays level 962 by script, from the chase to the office with its running clock, and checks
 * remarks, flags, the countdown and the progress bar. The Solver carries the solution up to a flag
 * or a condition, and the test then steps in with moves, waits or a reopening of its own. Clock
 * and Progress read the live level, so they give the state at the moment they are called. The
 * clock tests depend on simulated time, which both the Solver's play and the Driver's waits use
 * up.
 */
#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/frames/solving_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"
#include "puzzles/countdown.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 962;

// Searches afresh on every call, and the result is dereferenced at once, so a Countdown must exist
// by then. Callers ask again after a Reopen and do not hold on to the reference.
puzzles::Countdown& Clock() { return *FindByType<puzzles::Countdown>(); }
// Gives the text of the label, which the time-out test turns into a number with stoi; the text
// must therefore begin with digits.
std::string Progress(const Driver& driver) { return driver.Find("hud_percent")->Get<Label>()->Text(); }

// Fails the chase once and leaves it once before letting the solution run, then looks at the flags
// gathered on the way and finishes the level.
TEST(Level962, IsSolvedAfterBeingCaughtAndAfterLeavingTheChase) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("startingCutsceneEnd");
  solver.Run("[{wait: 2}, {tap: step1_1_2, pause: 2.2}, {tap: step1_2_2, pause: 2.2}]");
  EXPECT_TRUE(driver.Shows("Swept up"));
  solver.Run("[{wait: 5}, chase.leave, {wait: 1}]");
  // Being able to point at outside shows that leaving the chase has put the player back before the
  // lock-up.
  EXPECT_TRUE(driver.PointOn("outside")) << "the lock-up is open to one who has not reached it";

  solver.PlayUntilFlag("bg2greenCardragged_true");
  // These strings are looked up letter for letter, so their odd spelling must stay: a tidied name
  // would ask for another flag.
  for (const char* flag : {"DialogueID3", "DialogueID9", "DialogueID13", "Cofeine_textShow", "BallsideHint",
                           "typesideHint", "DrawFollowOrderChange", "drawButtons0", "Bg2DrawHintAndZoomFAlse"}) {
    EXPECT_TRUE(solver.Hub().HasFlag(flag)) << flag;
  }
  solver.Solve();
}

// The brass desk key tried on Dad's locker, in the room and in its close-up, is refused in the locker's own words,
// which tell it from the key the locker wants.
TEST(Level962, TheDeskKeyOnTheLockerIsRefusedInTheLockersWords) {
  Driver driver;
  Solver solver(driver, kLevel);
  // The script that follows shuts a close-up if one is open, and goes on without complaint if none
  // is, before it drags the key to the wardrobe.
  solver.PlayUntil("the desk key", [&] { return driver.PointOn("slot_desk_key").has_value(); });
  solver.Run(
      "[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, {drag: slot_desk_key, to: wardrobe_trigger},"
      " {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("takes a key of its own"));
  EXPECT_FALSE(driver.Shows("That doesn't fit here"));
  solver.Solve();
}

TEST(Level962, TheHologramIsSeenThroughByTapsAlone) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the slides", [&] { return driver.Find("next_slide") != nullptr; });
  // Three taps must not be enough and the fourth must be: the flag is checked on both sides of
  // that last tap.
  solver.Run("[{wait: 2}, {do: [{tap: next_slide, pause: 0.5}], times: 3}]");
  EXPECT_FALSE(solver.Hub().HasFlag("Hologramdialogue"));
  solver.Run("[{tap: next_slide, pause: 0.5}]");
  EXPECT_TRUE(solver.Hub().HasFlag("Hologramdialogue"));
}

TEST(Level962, TheShutLockerDoesNotOfferWhatHangsInIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the locker", [&] { return driver.PointOn("locker_door_spot").has_value(); });
  EXPECT_FALSE(driver.PointOn("uniform_spot")) << "it would catch the key that is dropped on the door";
}

// Slows the solution down to a person's pace: a second each time PlayUntil asks its question, and
// twelve when a new board comes up. The clock must still not run out.
TEST(Level962, LeavesTimeForAPlayerWhoHasToLookAndThink) {
  constexpr float kSecondsToLook = 1;
  constexpr float kSecondsToThink = 12;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCountdown");
  // One piece from each timed board; being able to point at it tells that its board is up.
  std::vector<std::string> unseenBoards = {"red", "cell_a", "pad_bell"};
  solver.PlayUntil("the end of the clock", [&] {
    // erase_if returns how many names it removed, so isNew is true just the first time a board is
    // seen. When red first comes within reach it is removed and 12 seconds pass; at the next
    // question it is no longer listed, and 1 second passes.
    const bool isNew = std::erase_if(unseenBoards, [&](const std::string& piece) { return driver.PointOn(piece); });
    driver.Wait(isNew ? kSecondsToThink : kSecondsToLook);
    // Stops at a time-out as well as at success, or a lost run would be played on; the check of
    // progressvalue below tells the two apart.
    return solver.Hub().HasFlag("processCompleted") || solver.Hub().HasFlag("progressvalue");
  });
  // A name left over would mean that a board was never given its thinking time, and the result
  // would prove less than it seems to.
  EXPECT_TRUE(unseenBoards.empty());
  // Long enough for a clock that was still running to show itself by a late time-out.
  driver.Wait(100);
  EXPECT_FALSE(solver.Hub().HasFlag("progressvalue")) << "the time ran out";
}

TEST(Level962, TheClockLeavesTheLineUnderAPuzzleClear) {
  Driver driver;
  Solver solver(driver, kLevel, {.skip = true});
  solver.PlayUntil("the crystals", [&] { return driver.PointOn("red").has_value(); });
  // The measurements below mean nothing for a hidden clock, so the test ends here if it is not
  // shown.
  ASSERT_TRUE(Clock().bar->IsVisible());
  // The bar's children may reach beyond its own bounds, so their rectangles are joined to it
  // before the comparison.
  Rect clock = Clock().bar->WorldBounds();
  for (const Object* part : Clock().bar->Children()) clock = clock.Union(part->WorldBounds());
  const Rect line = FindByType<level::SolvingManager>(Search::kVisible)->instruction->Self().Parent()->WorldBounds();
  EXPECT_FALSE(clock.Overlaps(line));
  // Without this limit, a clock moved far beyond -540 would keep clear of the line and still pass.
  EXPECT_GE(clock.min.y, -540);
}

// Two halves: first a reopened level must carry the clock on, then a clock left to run out must
// clear the office's progress and start the time again.
TEST(Level962, ResumesItsClockAndStartsTheOfficeOverAfterATimeOut) {
  Driver driver;
  Solver solver(driver, kLevel, {.skip = true});
  solver.PlayUntilFlag("StartCountdown");
  const std::string progressAtTheStart = Progress(driver);
  solver.PlayUntilFlag("CodeLabelSeen");
  const std::string progressAtTheCode = Progress(driver);
  const float before = Clock().elapsed;
  // The clock resumes by itself, and the replayed button starts it again.
  solver.Reopen();
  const float resumed = Clock().elapsed;
  // Seven seconds either way are allowed for the reopening: a clock left at 40 may come back
  // between 33 and 47, but not at 0.
  EXPECT_NEAR(resumed, before, 7);
  driver.Wait(10);
  // Ten seconds of waiting must add 9 to 11. A clock counting twice over after its two starts
  // would add 20 and fail here.
  EXPECT_NEAR(Clock().elapsed, resumed + 10, 1);

  // The clock stops before the tidying begins, so play alone cannot bring these into a time-out.
  for (const char* flag : {"drawButtons0", "Bg2DrawHintAndZoomFAlse"}) solver.Hub().AddCustomStringToSaveData(flag);
  // The 100 is the longest wait for the message, not a fixed delay.
  driver.Expect(
      "word of the time-out", [&] { return driver.Shows("Too slow"); }, 100);
  for (const char* flag : {"drawButtons0", "Bg2DrawHintAndZoomFAlse", "movesolvingCompleted"}) {
    EXPECT_FALSE(solver.Hub().HasFlag(flag)) << flag;
  }
  // The clock has begun again from nothing, with a few seconds allowed since the message.
  EXPECT_LT(Clock().elapsed, 5);
  // The office's steps come off the bar, which counts what is left done.
  EXPECT_LT(std::stoi(Progress(driver)), std::stoi(progressAtTheCode));
  // The bar may fall back to where it stood when the clock started, but no further: with 40 at the
  // start and 60 at the code, anything from 40 to 59 passes.
  EXPECT_GE(std::stoi(Progress(driver)), std::stoi(progressAtTheStart));
  solver.Solve();
}

// The flag drawButtons0 comes with the tap on the first drawer, yet Bg2DrawHintAndZoomFAlse must
// stay unset; it has to be there once drawButtons2 is reached.
TEST(Level962, IsNotTidyWhileAnyDrawerIsOpen) {
  Driver driver;
  Solver solver(driver, kLevel, {.skip = true});
  solver.PlayUntil("the ledger", [&] { return solver.Hub().HasFlag("BookISclosed"); });
  solver.Run("[{tap: archive_drawer3_spot, pause: 1}, {tap: archive_drawer1_spot, pause: 1}]");
  EXPECT_TRUE(solver.Hub().HasFlag("drawButtons0"));
  EXPECT_FALSE(driver.Find("archive_drawer1_spot"));
  EXPECT_FALSE(solver.Hub().HasFlag("Bg2DrawHintAndZoomFAlse"));
  solver.PlayUntilFlag("drawButtons2");
  EXPECT_TRUE(solver.Hub().HasFlag("Bg2DrawHintAndZoomFAlse"));
}

// The bulb at every step of the solution names the step that comes next, or leads out of the close-up where the step
// was made; in a level dropped after the step and opened again, where the close-up is shut, it names a step still to
// be made from the room, which need not be the one the close-up held. (On the hologram's slides it shows the level's
// own swiping hand, which is no marker: not a row here.)
TEST(Level962, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  // The fourth place of a row is the target after reopening, and a row without one expects the
  // same in both walks. From "locker.door" to "badged" the bulb moves on through the clothes in
  // unbroken play, while the reopened level keeps naming cabinet.door, a step open from the room.
  // A row that begins with "flag" is tied to a flag being set and not to a step.
  const BulbRow rows[] = {
      {"chase", "phone"},
      {"phone", "walkie"},
      {"walkie", "wardrobe"},
      {"disc", "desk_key", nullptr, "blue_stand.drawer"},
      {"desk_key", "out", nullptr, "unlocked"},
      {"unlocked", "desk.drawer4"},
      {"locker_key", "desk.drawer2", nullptr, "hologram"},
      {"beans", "out", nullptr, "machine"},
      {"fridge.door", "water"},
      {"water", "out", nullptr, "cabinet.door"},
      {"locker.door", "uniform", nullptr, "cabinet.door"},
      {"uniform", "badge", nullptr, "cabinet.door"},
      {"badge", "cap", nullptr, "cabinet.door"},
      {"cap", "capped", nullptr, "cabinet.door"},
      {"capped", "badged", nullptr, "cabinet.door"},
      {"badged", "dressed", nullptr, "cabinet.door"},
      {"dressed", "cabinet.door"},
      {"cabinet.door", "cup"},
      {"cup", "out", nullptr, "watered"},
      {"watered", "cupped", nullptr, "mill"},
      {"cupped", "out", nullptr, "brewed"},
      {"grinder", "grounds", nullptr, "brewed"},
      {"grounds", "out", nullptr, "brewed"},
      {"brewed", "coffee"},
      {"coffee", "out", nullptr, "staff_door"},
      {"flag middleCutsceneHaSEnd", "office_phone"},
      {"office_phone", "office_walkie"},
      {"office_walkie", "alarm_switch"},
      {"alarm_switch", "computer"},
      {"clerk_locker.door", "coat"},
      {"coat", "green_card"},
      {"green_card", "archive.drawer1", nullptr, "book_drawers"},
      {"ledger", "blank_card", nullptr, "book_drawers"},
      {"blank_card", "signed_in", nullptr, "card_writer"},
      {"signed_in", "blank_in", nullptr, "card_writer"},
      {"blank_in", "punches", nullptr, "card_writer"},
      {"punches", "request_card", nullptr, "card_writer"},
      {"request_card", "card_read", nullptr, "computer"},
      {"card_read", "request", nullptr, "computer"},
      {"request", "relays", nullptr, "rack"},
      {"relays", "drive", nullptr, "rack"},
      {"drive", "out", nullptr, "pad"},
      {"code_pad", "out", nullptr, "rack"},
      {"server_shut", "out", nullptr, "computer"},
      {"wiped_card", "out", nullptr, "card_writer"},
      {"clerks_card", "out", nullptr, "book_drawers"},
      {"filed", "ledger_shut", nullptr, "book_drawers"},
      {"ledger_shut", "#47", nullptr, "book_drawers"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
