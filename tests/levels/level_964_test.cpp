#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "engine/render/window.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/eye_catcher.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"
#include "puzzles/escape_drive.h"
#include "puzzles/pedal_car.h"
#include "puzzles/target_shooting.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 964;

TEST(Level964, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level964, TheHutsLockSaysItsCodeIsUnknownUntilTheRosterIsRead) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCutsceneEnded");
  solver.Run("[{wait: 3}, hut_front_trigger, {wait: 1}, hut_lock_trigger, {wait: 1}, try_code, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("don't know the hut's code"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG1MetalDoorSolvingCompleted"));
}

// The roster's down arrow reads on down it, a tap at a time: it lifts the paper in its window; the up arrow brings it
// back.
TEST(Level964, TheRostersDownArrowReadsOnDownIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCutsceneEnded");
  solver.Settle();
  solver.Run("[{wait: 3}, roster_trigger, {wait: 1}, {if: dialogue_advance, then: [dialogue_advance]}, {wait: 1}]");
  const Object& paper = *driver.Find("roster_text");
  const float top = paper.position.y;
  solver.Run("[roster_up, {wait: 0.5}]");
  EXPECT_FLOAT_EQ(paper.position.y, top);
  solver.Run("[roster_down, {wait: 0.5}]");
  const float once = paper.position.y;
  EXPECT_GT(once, top + 40);
  solver.Run("[{hold: roster_down, seconds: 1}, {wait: 0.5}]");
  const float held = paper.position.y;
  EXPECT_GT(held, once + 150);
  solver.Run("[roster_up, {wait: 0.5}]");
  EXPECT_LT(paper.position.y, held - 40);
}

// A tap on the down arrow carries the roster on half its length, however short the tap: two bring its foot, and who
// is on watch tonight, into sight.
TEST(Level964, TwoTapsOfTheRostersDownArrowBringItsFootIntoSight) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCutsceneEnded");
  solver.Settle();
  solver.Run("[{wait: 3}, roster_trigger, {wait: 1}, {if: dialogue_advance, then: [dialogue_advance]}, {wait: 1}]");
  solver.Run("[roster_down, {wait: 1}]");
  EXPECT_FALSE(driver.PointOn("roster_window_roster_text_on_watch_spot").has_value()) << "one tap reads half of it";
  solver.Run("[roster_down, {wait: 1}]");
  ASSERT_TRUE(driver.PointOn("roster_window_roster_text_on_watch_spot").has_value());
  solver.Run("[roster_window_roster_text_on_watch_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("That is the code"));
}

// Who is on watch tonight stands at the roster's foot, and says the code only once it is in sight: not on the paper as
// it first shows, but after a finger has pushed it up, without a word of refusal on the way.
TEST(Level964, TheRostersFootGivesTheCodeOnlyOnceAFingerHasBroughtItIntoSight) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCutsceneEnded");
  solver.Settle();
  solver.Run("[{wait: 3}, roster_trigger, {wait: 1}, {if: dialogue_advance, then: [dialogue_advance]}, {wait: 1}]");
  EXPECT_FALSE(driver.PointOn("roster_window_roster_text_on_watch_spot").has_value());
  solver.Run("[roster_grip, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("runs on down the sheet"));
  for (int push = 0; push < 3; ++push) {
    solver.Run("[{drag: roster_grip, by: [0, 250], pause: 0.5}]");
  }
  EXPECT_FALSE(driver.Shows("fit here"));
  ASSERT_TRUE(driver.PointOn("roster_window_roster_text_on_watch_spot").has_value());
  solver.Run("[roster_window_roster_text_on_watch_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("That is the code"));
}

TEST(Level964, TheRotorsThatSlideTooFarLeaveTheDroneAsleep) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the rotors", [&] { return driver.PointOn("red").has_value(); });
  // Straight down, the red rotor stops above the block in its column, three rows short of its ring.
  solver.Run(
      "[{wait: 2}, {drag: red, by: [0, -120], pause: 0.6}, {drag: blue, by: [-120, 0], pause: 0.6},"
      " {drag: blue, by: [0, -120], pause: 0.6}, {drag: green, by: [0, 120], pause: 1.5}]");
  EXPECT_FALSE(solver.Hub().HasFlag("BG2ColorSolvingCompleted"));
  solver.Solve();
}

// The controls close with the rotors set, so that the drone is seen to wake, and once it has knocked the watchman down
// they never come back: not after his fall, not on the desk, and not when the level reopens.
TEST(Level964, TheRotorsStaySolvedOnceTheDroneHasFlownAndWhenTheLevelReopens) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG2ColorSolvingCompleted");
  driver.Wait(2);
  EXPECT_FALSE(driver.PointOn("red").has_value());
  solver.PlayUntilFlag("BG2ManFallAnimation");
  solver.Settle();
  driver.Wait(2);
  const auto rotorsGone = [&](const char* when) {
    EXPECT_FALSE(driver.PointOn("red").has_value()) << when;
    EXPECT_FALSE(driver.PointOn("drone_controls_trigger").has_value()) << when;
  };
  rotorsGone("after the fall");
  solver.Run("[hut_desk_trigger, {wait: 1}, controller_remark, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("flown its last flight"));
  rotorsGone("on the desk");
  solver.Reopen();
  driver.Wait(3);
  rotorsGone("on reopening");
  EXPECT_TRUE(driver.PointOn("fallen_remark").has_value());
  solver.Solve();
}

// The watchmen's trainer in the control room: a tap on a pedal or a lane arrow is seen to move the coupé at once, and
// holding the pedal carries it further.
TEST(Level964, ATapOnTheTrainersPedalsAndArrowsMovesItsCoupe) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the control room", [&] { return solver.Hub().CurrentBGIndex == 2; });
  solver.Settle();
  solver.Run("[{wait: 2}, practice_trigger, {wait: 1}, accelerator, {wait: 3}]");
  const auto& trainer = *FindByType<puzzles::PedalCar>();
  const float tapped = trainer.Rules().x;
  EXPECT_GT(tapped, 100);
  solver.Run("[{hold: accelerator, seconds: 1}, {wait: 4}]");
  EXPECT_GT(trainer.Rules().x - tapped, 2 * tapped);
  solver.Run("[up, {wait: 0.5}]");
  EXPECT_GE(trainer.Rules().y, 50);
}

// The control room's fuse box and lever say what they are at each stage: shut and dead, lit once the fuse is in, and
// the lever waits on the note, then is seen pulled.
TEST(Level964, TheFuseBoxAndTheLeverSayHowTheyStandAtEachStage) {
  const struct {
    const char* after;
    const char* tap;
    const char* says;
  } kStages[] = {
      {"currentTextBool0", "fuses_spot", "the console and the fence's lever have no power"},
      {"currentTextBool0", "lever_spot", "No power reaches it"},
      {"BG3FusezoomEnabled", "fuses_spot", "the lamp is green"},
      {"BG3FusezoomEnabled", "lever_spot", "know what it switches"},
      {"BG1ElectricOffAnimPlay", "lever_remark", "pulled down"},
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const auto& stage : kStages) {
    solver.PlayUntilFlag(stage.after);
    solver.Settle();
    solver.Run(fmt::format("[{{wait: 2}}, {{if: zoom_close, then: [zoom_close]}}, {{wait: 1}}, {}, {{wait: 0.5}}]",
                           stage.tap));
    EXPECT_TRUE(driver.Shows(stage.says)) << stage.after << ", " << stage.tap;
  }
  solver.Solve();
}

// What changes in the hut is said as it happens: the spare fuse taken from the crate, and the back door that the
// watchman's belt button opens.
TEST(Level964, TheFuseTakenAndTheBackDoorOpenedAreEachSaid) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG2BoxCollected");
  driver.Expect(
      "the fuse's line", [&] { return driver.Shows("A spare fuse, packed in the drone's crate."); }, 2);
  const level::HintClueObjects* backDoor = solver.Hub().baseHintManager->GetHintClueObject(391720);
  ASSERT_TRUE(backDoor);
  solver.PlayUntil("the back door", [&] { return backDoor->IsCompleted; });
  driver.Expect(
      "the door's line", [&] { return driver.Shows("the back door swings open"); }, 2);
  solver.Solve();
}

// Once MERIDIAN has said that the map is in the box on the rope, the box draws the eye: a tap on it now opens the dart
// sight, where before it only said that the box was out of reach.
TEST(Level964, TheBoxOnTheRopeCatchesTheEyeOnceMeridianHasSaidWhereTheMapIs) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto& catcher = *FindByType<level::EyeCatcher>();
  solver.PlayUntil("a thing that catches the eye", [&] { return !catcher.Caught().empty(); });
  const auto caught = catcher.Caught();
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0]->name, "high_box");
  EXPECT_FALSE(solver.Hub().HasFlag("BG3TarGetMiniGameCompleted"));
  solver.Solve();
}

// The note's fold answers before the fuse is in, saying why it waits; once unfolded, the note no longer says that its
// rest is folded under.
TEST(Level964, TheNotesFoldSaysWhyItWaitsAndOnceOpenNoLongerSaysItIsFolded) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("currentTextBool0");
  solver.Settle();
  solver.Run(
      "[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, notes_trigger, {wait: 1}, fold_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("Fit it first, then read on"));
  EXPECT_FALSE(solver.Hub().HasFlag("currentTextBool1"));
  solver.PlayUntilFlag("currentTextBool1");
  solver.Settle();
  EXPECT_TRUE(driver.Shows("NEVER GIVE THE TABLET"));
  EXPECT_FALSE(driver.Shows("folded under"));
  solver.Solve();
}

// The fuse goes in wherever on the drawn fuse box it is let go: near each of its corners (in window pixels at the
// driver's size), and on the pipes above and below it.
TEST(Level964, TheFuseIsTakenAnywhereOnTheDrawnFuseBox) {
  const Vec2 kDrops[] = {{125, 285}, {235, 285}, {125, 420}, {235, 420}, {155, 254}, {177, 450}};
  for (const Vec2 drop : kDrops) {
    Driver driver;
    Solver solver(driver, kLevel);
    solver.PlayUntilFlag("currentTextBool0");
    solver.Settle();
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    const std::optional<Vec2> slot = driver.PointOn("slot_fuse");
    ASSERT_TRUE(slot.has_value());
    driver.Drag(*slot, driver.GetWindow().ToView(drop));
    driver.Wait(1);
    EXPECT_TRUE(solver.Hub().HasFlag("BG3FusezoomEnabled")) << drop.x << ", " << drop.y;
  }
}

TEST(Level964, TheDriveIsLostThreeSecondsAfterTheCarMeetsAMine) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the drive", [&] { return driver.PointOn("accelerator").has_value(); });
  const auto& drive = *FindByType<puzzles::EscapeDrive>();
  // Straight on in the middle lane, over the first wall and into the first mine.
  solver.Run("[{wait: 1}, {hold: accelerator, seconds: 6}]");
  ASSERT_TRUE(drive.Rules().Crashed());
  EXPECT_FALSE(drive.Rules().won);
  // The mine has gone off: its crater shows where it lay.
  const Object& mine = *drive.obstacles.at(3);
  ASSERT_EQ(mine.name, "mine1");
  EXPECT_TRUE(mine.Find("crater")->IsActive());
  EXPECT_FALSE(mine.Find("body")->IsActive());
  solver.Run("[{wait: 4}]");
  EXPECT_TRUE(driver.Find("lost")->IsActive());
}

TEST(Level964, TheDriveStartsOnceTheMapIsInTheCarAndALevelLeftHalfWayGoesBackToIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the drive", [&] { return driver.PointOn("accelerator").has_value(); });
  EXPECT_TRUE(solver.Hub().HasFlag("BG1minigameStatred"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG1MinigameCompleted"));
  solver.Run("[{wait: 1}, {hold: accelerator, seconds: 1}]");
  solver.Reopen();
  driver.Wait(3);
  EXPECT_TRUE(driver.Shows("Drive to the bridge"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

TEST(Level964, TheHutScreenIsTooBrightToReadUntilTheWatchmansSunglassesAreOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the hut", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  solver.Run("[{wait: 2}, screen_spot, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("turned up to blinding"));
  // What is drawn can be found.
  EXPECT_NE(driver.Find("glare"), nullptr);
  solver.Run("[{wait: 3}, sunglasses_spot, {wait: 1}]");
  EXPECT_TRUE(solver.Hub().HasFlag("BG2SunGlassCollected"));
  EXPECT_EQ(driver.Find("glare"), nullptr);
  solver.Solve();
}

// The glasses are taken at a tap between their lenses too, where the folded arms cross behind the bridge; that tap
// is not the desk's.
TEST(Level964, TheWatchmansGlassesAreTakenAtATapBetweenTheirLenses) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the hut", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  solver.Run("[{wait: 3}]");
  driver.Tap(driver.Find("sunglasses")->WorldBounds().Center());
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("BG2SunGlassCollected"));
  EXPECT_FALSE(driver.Shows("two grey drawers of forms"));
  solver.Solve();
}

// The bulb, pressed at each stage, leads through the checkpoint, the hut and the control room in the order of the
// story: the watchman's sunglasses before his screen, the paper's second half once the fuse box is on, and the map,
// once in hand, straight to the car.
TEST(Level964, TheBulbLeadsFromTheRosterToTheCarInTheOrderOfTheStory) {
  constexpr int kTablet = 964185;
  struct Stage {
    const char* after;  // a flag, or "hut" once the player stands in it, or "map" once it is in hand
    int hint;
  };
  const Stage stages[] = {
      {"", 961277},                              // the roster
      {"BG1MetalSolvingClueViewed", 625605},     // the hut's lock
      {"BG1MetalDoorSolvingCompleted", 760738},  // into the hut
      {"hut", 589332},                           // the sunglasses, before the screen or the drone
      {"BG2SunGlassCollected", 269005},          // the screen, now readable
      {"BG2ManFallAnimation", 518407},           // the crate the drone fell into
      {"BG2DroneFlyBoxAnim", 496909},            // the fuse in it
      {"BG2BoxCollected", 391720},               // the back door
      {"currentTextBool0", 849016},              // the fuse into its box
      {"BG3FusezoomEnabled", 151907},            // the paper's second half
      {"currentTextBool1", 573272},              // the lever
      {"BG1ElectricOffAnimPlay", 596812},        // the console's lines
      {"BG3AIshowed", 883974},                   // the targets
      {"BG3TarGetMiniGameCompleted", 705045},    // the fallen box
      {"map", 339520},                           // the map into the car, two rooms away
  };
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  for (const Stage& stage : stages) {
    const std::string after = stage.after;
    if (after == "hut") {
      solver.PlayUntil("the hut", [&] { return solver.Hub().CurrentBGIndex == 1; });
    } else if (after == "map") {
      solver.PlayUntil("the map", [&] {
        return solver.Hub().inventoryObjectManager->FindInventoryObjectCollectable(kTablet, 0)->IsCollected;
      });
    } else if (!after.empty()) {
      solver.PlayUntilFlag(after);
    }
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    hints.HintIndex = level::kNoHint;
    driver.Tap("hint_button");
    driver.Wait(1);
    EXPECT_EQ(hints.HintIndex, stage.hint) << "after " << after;
    EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible())
        << "after " << after;
  }
  solver.Solve();
}

// A player who goes straight for the drone's laptop is sent to the watchman's screen, and the screen waits on his
// sunglasses; read with them on, it tells what is wrong with the drone, and the laptop opens. Played that way, without
// a detour, the bar is full as the ending begins.
TEST(Level964, TheLaptopWaitsOnTheScreenAndTheBarIsFullAsTheEndingBegins) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the hut", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  const auto tapped = [&](const char* name) {
    solver.Run(fmt::format("[{{wait: 2}}, {}, {{wait: 1}}]", name));
    solver.Settle();
  };
  tapped("controller_spot");
  EXPECT_TRUE(driver.Shows("what the watchman's screen says"));
  EXPECT_FALSE(driver.PointOn("red").has_value());
  EXPECT_FALSE(driver.PointOn("drone_controls_trigger").has_value());
  tapped("screen_spot");
  EXPECT_TRUE(driver.Shows("turned up to blinding"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG2ColorSolvingCompleted"));
  tapped("sunglasses_spot");
  tapped("screen_spot");
  EXPECT_TRUE(driver.PointOn("drone_controls_trigger").has_value());
  solver.PlayUntilFlag("BG1MinigameCompleted");
  EXPECT_FALSE(solver.IsCompleted());
  EXPECT_EQ(solver.Hub().Record().currentObjectCount, solver.Hub().progressManager->totalObjectCount);
  EXPECT_EQ(solver.Hub().progressManager->ProgressBarValue(), 100);
}

// Things that answer by how far the player has come: the open doorway seen close leads in; the fuse box, while the
// fuse is still in the crate, says where it lies; the console's own switches, not its screens, are the switches.
TEST(Level964, WhatIsSeenCloseAndTappedAnswersAsItNowStands) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1MetalDoorSolvingCompleted");
  solver.Settle();
  driver.Wait(2);
  ASSERT_TRUE(driver.PointOn("hut_door_spot").has_value());
  solver.Run("[hut_door_spot, {wait: 2}]");
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 1);

  // Through the back door with the fuse left in the crate.
  solver.PlayUntilFlag("BG2DroneFlyBoxAnim");
  solver.Settle();
  solver.Run(
      "[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, back_door_spot, {wait: 2}, control_trigger,"
      " {wait: 2}, notes_trigger, {wait: 2}]");
  solver.Settle();
  solver.Run("[{wait: 1}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, fuses_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("spares are in the drone's crate"));
  EXPECT_FALSE(driver.Shows("drone's crate holds"));
  solver.Run("[console_buttons_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("Switches for the lights"));
  solver.Run("[console_remark, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("two dark screens"));
  solver.Solve();
}

// The tablet in the bar opens the watchman's map at a tap, and is still carried to the car by a drag.
TEST(Level964, TheTabletShowsItsMapAtATapAndIsStillCarriedToTheCar) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG3BoxDownAnimations");
  solver.Settle();
  solver.Run("[{wait: 2}, high_box_lid_spot, {wait: 1}, tablet_spot, {wait: 2}]");
  solver.Settle();
  // The first slot of the bar, in window pixels at the driver's size.
  driver.Tap(driver.GetWindow().ToView({52, 205}));
  driver.Wait(1.5);
  solver.Run("[map_screen_remark, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("his line between them"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// Every counted step is reached on the way: once the car is through the mines, the bar is full.
TEST(Level964, FillsTheProgressBarByTheEndOfTheDrive) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1MinigameCompleted");
  EXPECT_EQ(solver.Hub().Record().currentObjectCount, solver.Hub().progressManager->totalObjectCount);
}

// The dart counts where it is drawn reaching the sight: one loosed with the rope in the sight but swinging out of it
// arrives beside the rope and misses, and says so; one loosed while the rope is still on its way in meets it and hits.
TEST(Level964, TheDartCountsWhereItMeetsTheRopeNotWhereTheRopeWasAtThePress) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the dart game", [&] { return driver.PointOn("fire").has_value(); });
  const Ref<puzzles::TargetShooting> game = FindByType<puzzles::TargetShooting>();
  driver.Wait(1);
  driver.Expect("the rope in the sight, leaving it", [&] { return game->InLine() && !game->WouldHit(); });
  driver.Tap("fire");
  driver.Wait(1);
  EXPECT_FALSE(solver.Hub().HasFlag("BG3TarGetMiniGameCompleted"));
  EXPECT_EQ(game->Quiver().count, 9);
  EXPECT_TRUE(driver.Shows("the rope wasn't in the sight"));
  driver.Expect("the rope on its way into the sight", [&] { return !game->InLine() && game->WouldHit(); });
  driver.Tap("fire");
  driver.Wait(0.3f);
  // It sticks in the rope where it met it, and the rope hangs still.
  const Object& dart = *driver.Find("flying_dart");
  EXPECT_TRUE(game->Quiver().hit);
  EXPECT_NEAR(dart.position.x, driver.Find("swing")->position.x, 0.5f);
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("BG3TarGetMiniGameCompleted"));
  EXPECT_EQ(game->Quiver().count, 9);
  solver.Solve();
}

// A missed dart is gone from the quiver as its miss is told: the count and the darts drawn in the tray drop then,
// not only once the dart has fallen back from the wall. Until it is back the Shoot button is drawn faded, since a press
// then shoots nothing.
TEST(Level964, AMissedDartLeavesTheQuiverAsItsMissIsTold) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the dart game", [&] { return driver.PointOn("fire").has_value(); });
  const Ref<puzzles::TargetShooting> game = FindByType<puzzles::TargetShooting>();
  driver.Wait(1);
  driver.Expect("a shot that would miss", [&] { return !game->InLine() && !game->WouldHit(); });
  driver.Tap("fire");
  EXPECT_LT(driver.Find("fire")->alpha, 1.f) << "the button waits for the dart, and is seen to";
  driver.Expect("the miss told", [&] { return driver.Shows("the rope wasn't in the sight"); });
  EXPECT_EQ(game->count->text, "9");
  EXPECT_FALSE(game->arrows[9]->IsVisible());
  EXPECT_TRUE(game->arrows[8]->IsVisible());
  driver.Wait(1);
  EXPECT_EQ(game->count->text, "9");
  EXPECT_FALSE(game->arrows[9]->IsVisible());
  EXPECT_FLOAT_EQ(driver.Find("fire")->alpha, 1.f) << "ready again once the dart is back";
  solver.Solve();
}

// No miss goes by unsaid: those after the first three say what a miss costs, and the one that spends the last dart
// says the darts are gathered up again, as the full quiver then shows.
TEST(Level964, EveryMissIsToldAndTheLastDartSaysTheQuiverComesBack) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the dart game", [&] { return driver.PointOn("fire").has_value(); });
  const Ref<puzzles::TargetShooting> game = FindByType<puzzles::TargetShooting>();
  driver.Wait(1);
  for (int miss = 1; miss <= 10; ++miss) {
    SCOPED_TRACE(miss);
    driver.Expect("a shot that would miss", [&] { return !game->InLine() && !game->WouldHit(); });
    driver.Tap("fire");
    driver.Expect("the miss told", [&] { return game->Quiver().misses == miss && game->note->Self().IsVisible(); });
    if (miss >= 4 && miss < 10) {
      EXPECT_TRUE(driver.Shows("Each miss costs a dart"));
    }
    driver.Wait(0.8f);
  }
  EXPECT_TRUE(driver.Shows("That was the last dart"));
  EXPECT_EQ(game->count->text, "10");
  EXPECT_TRUE(game->arrows[9]->IsVisible());
  solver.Solve();
}

// A dart on its way up is out of the quiver, and so is one stuck in the rope: the count and the tray say so from the
// press, though a hit costs the quiver nothing.
TEST(Level964, ADartInFlightOrInTheRopeIsNoLongerShownInTheQuiver) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the dart game", [&] { return driver.PointOn("fire").has_value(); });
  const Ref<puzzles::TargetShooting> game = FindByType<puzzles::TargetShooting>();
  driver.Wait(1);
  driver.Expect("a shot that would hit", [&] { return !game->InLine() && game->WouldHit(); });
  driver.Tap("fire");
  driver.Wait(0.05f);
  ASSERT_FALSE(game->Quiver().hit) << "still on its way";
  EXPECT_EQ(game->count->text, "9");
  EXPECT_FALSE(game->arrows[9]->IsVisible());
  EXPECT_TRUE(game->arrows[8]->IsVisible());
  driver.Expect("the hit", [&] { return game->Quiver().hit; });
  EXPECT_EQ(game->count->text, "9");
  EXPECT_FALSE(game->arrows[9]->IsVisible());
  EXPECT_EQ(game->Quiver().count, 10) << "a hit costs no dart";
  solver.Solve();
}

// Once MERIDIAN has said where the map is, the sight drawn on the wall screen opens the dart sight, as the box does.
TEST(Level964, TheWallScreensSightOpensTheDartSightOnceMeridianHasSpoken) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto& catcher = *FindByType<level::EyeCatcher>();
  solver.PlayUntil("the box catching the eye", [&] { return !catcher.Caught().empty(); });
  solver.Settle();
  solver.Run("[{wait: 1}, wall_screen_spot, {wait: 1.5}]");
  EXPECT_TRUE(driver.PointOn("fire").has_value());
  solver.Solve();
}

// A finger drawn round the block, left, down, right and down, carries the cyan lead along its path to its ring.
TEST(Level964, ALeadFollowsAFingerRoundItsCorners) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the leads", [&] { return driver.PointOn("cyan").has_value(); });
  driver.Wait(1);
  const Vec2 from = *driver.PointOn("cyan");
  const float cell = driver.Find("cyan")->WorldBounds().Size().x * 120 / 96;
  driver.DragAlong(
      {from, from + Vec2(-cell, 0), from + Vec2(-cell, -cell), from + Vec2(0, -cell), from + Vec2(0, -2 * cell)});
  driver.Wait(0.5f);
  const Vec2 ring = driver.Find("cyan_mark")->WorldBounds().Center();
  EXPECT_LT(Distance(driver.Find("cyan")->WorldBounds().Center(), ring), 1.f);
  solver.Solve();
}

// A crash says what ended the drive, and the next run answers a pedal that is already held as it comes back on
// screen, though the frame still keeps other taps off while it rearranges.
TEST(Level964, ACrashSaysWhyAndTheNextRunAnswersAPedalHeldAsItComesBack) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the drive", [&] { return driver.PointOn("accelerator").has_value(); });
  const auto& drive = *FindByType<puzzles::EscapeDrive>();
  // Where the pedal is, taken while nothing covers it.
  const Vec2 pedal = *driver.PointOn("accelerator");
  // Up to the first wall, then into it well short of jumping speed.
  solver.Run("[{wait: 1}, {hold: accelerator, seconds: 1.5}, {wait: 4}, {hold: accelerator, seconds: 1}, {wait: 1}]");
  ASSERT_TRUE(drive.Rules().Crashed());
  EXPECT_TRUE(driver.Shows("Too slow for the wall"));
  solver.Run("[{wait: 3}, try_again]");
  driver.Hold(pedal, 1.2f);
  EXPECT_GT(drive.Rules().x, 0);
  EXPECT_FALSE(drive.Rules().Crashed());
  EXPECT_FALSE(driver.Shows("Too slow for the wall"));
  // Straight on in the middle lane: over the walls and into the first mine.
  solver.Run("[{wait: 2}, {hold: accelerator, seconds: 6}]");
  ASSERT_TRUE(drive.Rules().Crashed());
  EXPECT_TRUE(driver.Shows("A mine went off"));
  EXPECT_FALSE(driver.Shows("Too slow for the wall"));
}

// The notice board seen in the door's close-up opens the roster as it does from the road, four taps of the down arrow
// bring its foot into sight, and the keyholes that no key fits say so.
TEST(Level964, TheBoardSeenCloseOpensTheRosterAndTheKeyholesSayTheyAreLocked) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("StartCutsceneEnded");
  solver.Settle();
  solver.Run("[{wait: 3}, hut_front_trigger, {wait: 1.5}, board_spot, {wait: 2}]");
  EXPECT_TRUE(solver.Hub().HasFlag("BG1MetalSolvingClueViewed"));
  solver.Run("[{if: dialogue_advance, then: [dialogue_advance]}, {wait: 1}]");
  ASSERT_TRUE(driver.PointOn("roster_down").has_value());
  EXPECT_FALSE(driver.PointOn("roster_window_roster_text_on_watch_spot").has_value());
  solver.Run(
      "[roster_down, {wait: 0.4}, roster_down, {wait: 0.4}, roster_down, {wait: 0.4}, roster_down, {wait: 0.4}]");
  EXPECT_TRUE(driver.PointOn("roster_window_roster_text_on_watch_spot").has_value());

  solver.PlayUntilFlag("BG2SunGlassCollected");
  solver.Settle();
  solver.Run("[{wait: 3}, desk_drawer1_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("top drawer is locked"));
  solver.PlayUntilFlag("BG3FusezoomEnabled");
  solver.Settle();
  solver.Run("[{wait: 3}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, console_door_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("hatch with the lightning mark"));
  solver.Solve();
}

// The checkpoint's save names its steps as the player reaches them: the fuse in its box, the paper's second half
// read, the dart sight wanted; and each dialogue under its number as it starts.
TEST(Level964, TheSaveNamesEachStepAsItIsReached) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1CarMoveAnim");
  for (const char* flag : {"BG3FuseRemoveNextTextSet", "BG3LeverPullzoomEnbled", "BG3TarGetMiniGame"}) {
    EXPECT_TRUE(solver.Hub().HasFlag(flag)) << flag;
  }
  for (const int dialogue : {23, 19, 20, 9, 22, 12, 14, 17, 15}) {
    EXPECT_TRUE(solver.Hub().HasFlag(fmt::format("DialogueID{}", dialogue))) << dialogue;
  }
  solver.Solve();
}

// The bulb at every step of the solution names the step that comes next, or leads out of the close-up where the step
// was made; in a level dropped after the step and opened again, where the close-up is shut, it leads back into it.
TEST(Level964, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  const BulbRow rows[] = {
      {"", "roster"},
      {"roster", "out", nullptr, "hut_code"},
      {"out", "hut_code"},
      {"hut_code", "out", nullptr, "hut"},
      {"out", "hut"},
      {"hut", "glasses"},
      {"glasses", "screen_read"},
      {"screen_read", "rotors"},
      {"rotors", "crate"},
      {"crate", "fuse"},
      {"fuse", "out", nullptr, "back_door"},
      {"out", "back_door"},
      {"back_door", "control"},
      {"control", "notes"},
      // In the control room the bulb keeps the lever's hint while its marker leads to what the lever waits for.
      {"notes", "out", nullptr, "lever"},
      {"out", "lever"},
      {"fuses", "lever"},
      {"fold", "lever"},
      {"lever", "chains"},
      {"chains", "quiver_game"},
      {"quiver_game", "high_box.lid"},
      {"high_box.lid", "tablet"},
      {"tablet", "car"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
