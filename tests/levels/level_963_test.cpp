#include <gtest/gtest.h>

#include "engine/render/graphic.h"
#include "engine/render/image.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/level_phone.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 963;

int Counted(Solver& solver) { return solver.Hub().Record().currentObjectCount; }

TEST(Level963, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level963, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce});
  solver.Solve();
}

// A quick hand's swipes on the fuse box's wires are all played: one made while a post still moves (a move takes
// 0.25 s) is made once it stands, so the solution's six swipes, each a tenth of a second, bring the wires straight.
TEST(Level963, QuickSwipesOnTheFuseWiresAreAllPlayed) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the wires", [&] { return driver.PointOn("p1").has_value(); });
  solver.Run("[{wait: 1}]");
  // The solution's swipes, a post a swipe (a place is 200 units from the next).
  const std::pair<const char*, Vec2> swipes[] = {{"p1", {-200, 200}}, {"p2", {0, 200}},   {"p4", {-200, -200}},
                                                 {"p4", {0, -200}},   {"p5", {200, 200}}, {"p5", {200, 0}}};
  for (const auto& [post, by] : swipes) {
    const Vec2 from = *driver.PointOn(post);
    driver.Drag(from, from + by, 0.1f);
  }
  driver.Wait(4);
  EXPECT_TRUE(solver.Hub().HasFlag("BG3PuzzleCompleted"));
  solver.Solve();
}

TEST(Level963, TheLiftComesDownOnlyAfterTheThirdUpgrade) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CarUpgraded2");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 2, pause: 0.3}]");
  EXPECT_FALSE(solver.Hub().HasFlag("BG1CarLiftDown"));
  EXPECT_TRUE(solver.Hub().HasFlag("NelControllerIncreasorDone"));
  solver.Run("[zoom_close]");

  solver.PlayUntilFlag("BG1CarUpgraded3");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 1, pause: 0.3}]");
  solver.Reopen();
  solver.Settle();
  solver.Run("[lift_panel_trigger, {tap: lift_down, times: 1, pause: 0.3}, {wait: 3}]");
  EXPECT_TRUE(solver.Hub().HasFlag("BG1CarLiftDown")) << "the gauge is where it was left";
  solver.Solve();
}

// The paint that the mixer hands over counts as a find, once, also when the level is left and opened again; and every
// step the bar counts has been taken when the ending begins.
TEST(Level963, TheBarIsFullWhenTheEndingBegins) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG3PuzzleCompleted");
  solver.Settle();
  const int beforeTheMixer = Counted(solver);
  solver.PlayUntilFlag("BG3SpeedGlitterAdded");
  solver.Settle();
  EXPECT_EQ(Counted(solver), beforeTheMixer + 2) << "the mixer's wheel, and the paint";
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(Counted(solver), beforeTheMixer + 2);
  solver.PlayUntilFlag("TaskTwoHasCompletd");
  EXPECT_EQ(Counted(solver), solver.Hub().progressManager->totalObjectCount);
  solver.Solve();
}

// A game saved just after the wires were straightened, when they did not yet count on the bar, counts them once it
// is opened, so that the bar is full by the last step and stays right when opened again.
TEST(Level963, ASaveFromBeforeTheWiresCountedFillsTheBar) {
  namespace fs = std::filesystem;
  const fs::path data = TemporaryPath("before-wires-counted");
  fs::create_directories(data);
  fs::copy(fs::path(TOLV_SAVES) / "963_at_BG3PuzzleCompleted", data, fs::copy_options::recursive);
  {
    Driver driver({.data = data});
    Solver solver(driver, kLevel);
    solver.Settle();
    ASSERT_TRUE(solver.Hub().HasFlag("BG3PuzzleCompleted"));
    const level::ProgressManager& bar = *solver.Hub().progressManager;
    const int total = bar.totalObjectCount;
    const int opened = Counted(solver);
    EXPECT_EQ(static_cast<int>(bar.ProgressBarValue()), 100 * opened / total);
    solver.Reopen();
    solver.Settle();
    EXPECT_EQ(Counted(solver), opened) << "counted once only";
    solver.PlayUntilFlag("TaskTwoHasCompletd");
    EXPECT_EQ(Counted(solver), total);
    EXPECT_EQ(solver.Hub().progressManager->ProgressBarValue(), 100);
    solver.Solve();
  }
  fs::remove_all(data);
}

// Each upgrade is seen on the car in the bay once it is on, also when the level is opened again: the spoiler, the
// stripes and the headlamps themselves, not only their glow.
TEST(Level963, EveryUpgradeIsSeenOnTheCar) {
  const char* const upgrades[] = {"car.spoiler", "car.stripes", "car.lamps_fitted"};
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CarLiftUp");
  solver.Settle();
  for (const char* upgrade : upgrades) EXPECT_EQ(driver.Find(upgrade), nullptr) << upgrade;
  solver.PlayUntilFlag("BG1CarUpgraded3");
  for (int opening = 0; opening < 2; ++opening) {
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    ASSERT_EQ(solver.Hub().CurrentBGIndex, 0);
    for (const char* upgrade : upgrades) EXPECT_NE(driver.Find(upgrade), nullptr) << upgrade << ", opening " << opening;
    solver.Reopen();
    solver.Settle();
  }
  solver.Solve();
}

// The car goes up only once the scanner has looked it over, so that no player leaves its steps behind.
TEST(Level963, TheLiftWaitsForTheScan) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  solver.Run("[lift_panel_trigger, {wait: 1}]");
  EXPECT_FALSE(driver.PointOn("lift_up"));
  driver.Tap("lift_up_dark_remark");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("has looked the car over"));
  solver.Run("[zoom_close]");
  EXPECT_FALSE(solver.Hub().HasFlag("NelControllerIncreasorDone"));
  solver.PlayUntil("the lift's up button", [&] { return driver.PointOn("lift_up").has_value(); });
  EXPECT_TRUE(solver.Hub().HasFlag("BG1CarScaner"));
  EXPECT_FALSE(driver.PointOn("lift_up_dark_remark"));
  solver.Solve();
}

// The lift's panel answers every press: down with the car on the ground, and the first press up says that a press
// is half the way, however long it is held; once said, it is not said again.
TEST(Level963, TheLiftPanelSaysHowItIsPressed) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  solver.Run("[lift_panel_trigger, {wait: 1}]");
  driver.Tap("lift_down");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("The lift is right down already"));
  solver.Run("[zoom_close]");
  solver.PlayUntil("the lift's up button", [&] { return driver.PointOn("lift_up").has_value(); });
  driver.Tap("lift_up");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("One press, half the way"));
  // It stands as long as it takes to read.
  driver.Expect(
      "the line read", [&] { return !driver.Shows("One press, half the way"); }, 15);
  driver.Tap("lift_up");
  driver.Wait(0.5f);
  EXPECT_FALSE(driver.Shows("One press, half the way"));
  solver.Solve();
}

// The lift's box shows its lamp up close as it is on the post: red until the scan, then green in both. The bench's
// top drawer and the cabinet's middle one stand open with what they hold standing up in them, the solder a reel of it.
TEST(Level963, TheLiftLampAndTheOpenDrawersShowWhatIsThere) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.Settle();
  solver.Run("[lift_panel_trigger, {wait: 1}]");
  EXPECT_NE(driver.Find("lift_lamp"), nullptr);
  EXPECT_EQ(driver.Find("lift_lamp_on"), nullptr);
  solver.Run("[zoom_close]");
  solver.PlayUntil("the lift's up button", [&] { return driver.PointOn("lift_up").has_value(); });
  EXPECT_NE(driver.Find("lift_lamp_on"), nullptr);
  EXPECT_EQ(driver.Find("lift_lamp"), nullptr);
  solver.Run("[zoom_close, {wait: 1}]");
  EXPECT_NE(driver.Find("lift.lamp_on"), nullptr) << "the post's own lamp";

  solver.PlayUntilFlag("BG2SwapSolvingHasCompleted");
  solver.Run("[{wait: 3}]");
  EXPECT_NE(driver.Find("solder_reel"), nullptr);
  solver.PlayUntil("the headlamps in their drawer", [&] { return driver.Find("lamps_box") != nullptr; });
  EXPECT_TRUE(solver.Hub().HasFlag("BG4SolvingHasCompletd"));
  solver.Solve();
}

// What is drawn follows the story: the chip is taped under the car until it is taken, every contact shows in place
// on the mended board, the arrow box says it is set and stays set on the wall, the empty hook has its own line, and
// the last chip closes the close-up so that the finished task shows.
TEST(Level963, WhatIsDrawnFollowsTheStory) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("NelControllerIncreasorDone");
  solver.Run("[{wait: 4}]");
  EXPECT_NE(driver.Find("car.chip_tape"), nullptr);
  solver.PlayUntilFlag("BG1ChipInserted");
  EXPECT_EQ(driver.Find("car.chip_tape"), nullptr);

  solver.PlayUntilFlag("BG2NumSolvingHasCompleted");
  solver.Run("[{wait: 3}]");
  driver.Tap("locker_hook_remark");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("An empty coat hook"));

  solver.PlayUntil("the contacts", [&] { return driver.PointOn("c1").has_value(); });
  for (const auto& [first, second] : {std::pair{"c1", "c2"}, {"c1", "c4"}, {"c3", "c6"}}) {
    driver.Tap(first);
    driver.Tap(second);
    driver.Wait(0.5f);
  }
  ASSERT_TRUE(solver.Hub().HasFlag("BG2SwapSolvingHasCompleted"));
  for (const char* contact : {"c1", "c2", "c3", "c4", "c5", "c6"}) {
    EXPECT_LT(driver.Find(contact)->Get<Graphic>()->color.r, 1) << contact << " is not shown in place";
  }

  solver.PlayUntilFlag("BG4SolvingHasCompletd");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("the box is set"));
  EXPECT_NE(driver.Find("dial_box_set"), nullptr);
  solver.Reopen();
  solver.Settle();
  EXPECT_NE(driver.Find("dial_box_set"), nullptr) << "after reopening";

  solver.PlayUntilFlag("TaskTwoHasCompletd");
  driver.Wait(1.5f);
  EXPECT_FALSE(driver.PointOn("zoom_close").has_value());
  solver.Solve();
}

// The framed photo says, as its close-up comes up, that the date on its mount is one Dad would never forget: the
// locker's lock asks for just such a date.
TEST(Level963, ThePhotoSaysItsDateAsItOpens) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG2NumSolvingHasCompleted_Clue0");
  EXPECT_TRUE(driver.WaitFor([&] { return driver.Shows("Dad wrote the date on the mount."); }, 2));
  solver.Solve();
}

// The clocks' quarter to twelve tried on the locker is answered with the way to the date; the store's door seen past
// the open locker and the locked desk drawer say what they are; and the finished task shows the chip as it went in,
// mended.
TEST(Level963, WrongTriesAndSideThingsAnswerAndTheLastTaskShowsTheMendedChip) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG2NumSolvingHasCompleted_Clue0");
  solver.Settle();
  solver.Run(
      "[zoom_close, {wait: 1}, keypad_trigger, {wait: 1}, wheel1.up, wheel2.up, {tap: wheel3.up, times: 4}, {tap: "
      "wheel4.up, times: 5},"
      " {wait: 0.6}, try_code, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("photo's mount"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG2NumSolvingHasCompleted"));
  solver.Run("[zoom_close, {wait: 1}]");

  solver.PlayUntilFlag("BG2NumSolvingHasCompleted");
  solver.Run("[{wait: 3}]");
  driver.Tap("store_door_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("The door into Dad's store"));

  solver.PlayUntilFlag("BG4SolvingHasCompletd");
  solver.Run("[{wait: 3}, zoom_close, {wait: 1}]");
  driver.Tap("desk_drawer1_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("desk drawer, locked"));

  solver.PlayUntilFlag("TaskTwoHasCompletd");
  driver.Wait(2);
  const level::LevelPhone& phone = *solver.Hub().taskManager->levelPhone;
  EXPECT_TRUE(phone.tickGameObject->IsActive());
  EXPECT_EQ(phone.taskImage->picture, "levels/963/art/mended_chip");
  solver.Solve();
}

// A contact dragged onto another and a post swiped too short or off the board are seen to be refused, and say how the
// board is played; nothing moves, and a long swipe still moves a post one place only.
TEST(Level963, RefusedMovesOnTheContactsAndTheWiresAreAnsweredAndMoveNothing) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the contacts", [&] { return driver.PointOn("c1").has_value(); });
  const Vec2 c1 = driver.Find("c1")->position;
  driver.Drag("c1", "c2");
  driver.Wait(0.6f);
  EXPECT_TRUE(driver.Shows("The contacts don't slide"));
  EXPECT_EQ(driver.Find("c1")->position, c1);
  solver.PlayUntil("the wires", [&] { return driver.PointOn("p1").has_value(); });
  const auto at = [&](const char* post) { return driver.Find(post)->position; };
  const Vec2 p1 = at("p1");
  const Vec2 p2 = at("p2");
  const Vec2 p4 = at("p4");
  solver.Run("[{drag: p2, by: [80, 0], pause: 1}]");
  EXPECT_TRUE(driver.Shows("A post moves one place a swipe"));
  solver.Run("[{drag: p4, by: [0, 200], pause: 1}]");  // off the top row
  EXPECT_EQ(at("p2"), p2);
  EXPECT_EQ(at("p4"), p4);
  solver.Run("[{drag: p1, by: [-400, 400], pause: 1}]");
  EXPECT_EQ(at("p1"), p1 + Vec2(-200, 200));
  solver.Solve();
}

// The mended chip is taken from its banner with a tap, which answers nothing on the bench beneath it.
TEST(Level963, TheMendedChipTakenFromItsBannerAnswersNothingElse) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG2SwapSolvingHasCompleted");
  solver.Settle();
  solver.Run("[{wait: 2}, solder_reel_spot, {wait: 2}]");
  driver.Drag("slot_solder", "bench_vice_spot");
  driver.Expect("the mended chip's banner", [&] { return driver.Shows("Mended key chip"); });
  driver.Tap(*driver.PointOn("found_item"));
  driver.Wait(0.5f);
  EXPECT_FALSE(driver.Shows("Dad's workbench"));
  EXPECT_TRUE(solver.Hub().HasFlag("BG2ChipIssueHasFixed"));
  solver.Solve();
}

// Presses the bulb in the room the solver stands in, after the close-ups have shut, and says what it chose.
int BulbInTheRoom(Driver& driver, Solver& solver) {
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  hints.HintIndex = level::kNoHint;
  driver.Tap("hint_button");
  driver.Wait(1);
  EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible());
  return hints.HintIndex;
}

// The bulb, pressed at each stage, leads on through the bay, the workshop, the store and the office and back to the
// car.
TEST(Level963, TheBulbLeadsThroughTheFourRoomsAndBackToTheCar) {
  struct Stage {
    const char* after;
    int hint;
  };
  const Stage stages[] = {
      {"", 191725},                            // the scanner's button
      {"NelControllerIncreasorDone", 159649},  // under the lifted car
      {"BG1ChipInserted", 363832},             // the workshop
      {"BG2NumSolvingHasCompleted", 889374},   // the open locker
      {"BG2SwapSolvingHasCompleted", 706421},  // the solder
      {"BG2ChipIssueHasFixed", 411986},        // the store
      {"BG3PuzzleCompleted", 644480},          // the mixer, now that it has power
      {"BG3SpeedGlitterAdded", 300733},        // the office
      {"BG4SolvingHasCompletd", 432139},       // the lamps in the drawers
      {"BG1CarUpgraded1", 417425},             // the next upgrade
      {"BG1CarUpgraded3", 4},                  // the lift down
      {"BG1CarLiftDown", 890518},              // the mended chip into the dashboard
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const Stage& stage : stages) {
    if (*stage.after) solver.PlayUntilFlag(stage.after);
    EXPECT_EQ(BulbInTheRoom(driver, solver), stage.hint) << "after " << stage.after;
  }
  solver.Solve();
}

// The chip under the car comes first, wherever the player has wandered.
TEST(Level963, TheBulbSendsAPlayerWhoLeftTheChipBehindBackToTheBay) {
  constexpr int kTakeTheChip = 925914;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("NelControllerIncreasorDone");
  solver.Run("[{wait: 4}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, {tap: [-655, 20]}, {wait: 2}]");
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 1);
  EXPECT_EQ(BulbInTheRoom(driver, solver), kTakeTheChip);
  solver.Solve();
}

// The code lock drawn beside the locker in the locker's close-up opens as a lock, as it does from the room.
TEST(Level963, TheCodeLockSeenBesideTheLockerOpensAsALock) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("IstaskShown");
  solver.Settle();
  driver.Tap("workshop_trigger");
  driver.Wait(2);
  driver.Tap("cabinet_inside_trigger");
  driver.Wait(2);
  driver.Tap("locker_pad_spot");
  driver.Wait(2);
  EXPECT_TRUE(driver.PointOn("try_code").has_value());
  solver.Solve();
}

// A close-up whose thing is not ready yet sends the player on to what readies it: the bench, which wants the chip
// that the car's dashboard cracks, to the bay; the office's drawers, locked by the arrows on the wall, to the arrows.
TEST(Level963, ACloseUpThatIsNotReadySendsTheBulbOnToWhatReadiesIt) {
  struct Case {
    const char* flag;
    const char* room;
    const char* closeUp;
    int hint;
  };
  const Case cases[] = {
      {"IstaskShown", "workshop_trigger", "bench_top_trigger", 191725},       // the scanner's button
      {"BG3SpeedGlitterAdded", "office_trigger", "drawers_trigger", 200924},  // the arrows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.closeUp);
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntilFlag(c.flag);
    solver.Run("[{wait: 3}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    driver.Tap(c.room);
    driver.Wait(2);
    driver.Tap(c.closeUp);
    driver.Wait(2);
    EXPECT_EQ(Bulb(driver, solver), c.hint);
  }
}

// The bulb at every step of the solution names the step that comes next, or leads out of the close-up where the step
// was made; in a level dropped after the step and opened again, where the close-up is shut, it leads back into it.
TEST(Level963, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  const BulbRow rows[] = {
      {"", "console.button"},
      {"console.button", "out", nullptr, "lift_up"},
      {"out", "lift_up"},
      {"tap lift_panel_trigger", "lift_up"},
      {"lift_up", "chassis"},
      {"tap chassis_trigger", "chip"},
      {"chip", "chip_in"},
      {"chip_in", "out", nullptr, "workshop"},
      {"out", "workshop"},
      {"tap workshop_trigger", "photograph"},
      {"code", "spoiler_kit", nullptr, "cabinet_inside"},
      {"spoiler_kit", "out", nullptr, "cracked_on"},
      {"out", "cracked_on"},
      {"tap bench_top_trigger", "cracked_on"},
      {"cracked_on", "swap"},
      {"swap", "solder"},
      {"solder", "soldered_on"},
      {"soldered_on", "out", nullptr, "store"},
      {"out", "store"},
      {"tap store_trigger", "untangle"},
      {"untangle", "out", nullptr, "mixer_front"},
      {"out", "mixer_front"},
      {"tap mixer_front_trigger", "mixer_on"},
      {"mixer_on", "sliders"},
      {"sliders", "out", nullptr, "office"},
      {"out", "out", nullptr, "office"},
      {"out", "office"},
      {"tap office_trigger", "note"},
      {"arrows", "out", nullptr, "lamps"},
      {"out", "lamps"},
      {"lamps", "out", nullptr, "upgrade_spoiler"},
      {"out", "upgrade_spoiler"},
      {"tap office_to_store_trigger", "store_to_workshop"},
      {"tap store_to_workshop_trigger", "upgrade_spoiler", nullptr, "workshop_to_bay"},
      {"upgrade_spoiler", "upgrade_paint"},
      {"upgrade_paint", "upgrade_lamps"},
      {"upgrade_lamps", "out", nullptr, "lift_down"},
      {"out", "lift_down"},
      {"tap lift_panel_trigger", "lift_down"},
      {"lift_down", "car.door"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
