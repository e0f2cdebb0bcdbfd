#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 979;
constexpr int kRecorder = 1;
constexpr int kFirstHallHint = 0;
constexpr int kLastHallHint = 14;

TEST(Level979, IsSolvedByItsHints) {
  Driver driver;
  Solve(driver, kLevel);
}

TEST(Level979, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level979, IsSolvedThoughTheGameIsDroppedAfterEveryAction) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kAtOnce}).Solve();
}

TEST(Level979, IsSolvedThoughTheGameIsDroppedOnceAllHasSettled) {
  Driver driver;
  Solver(driver, kLevel, {.resume = Solver::Resume::kSettled}).Solve();
}

// The decoy exit takes the hall back to its start: its first tap only says what going through would cost, the next
// goes through, and seven seconds later the level is loaded again with the recorder in its place, the hall's hints, 0
// to 14, open and the progress bar empty, and it can still be finished.
TEST(Level979, TheWrongRoomStartsTheHallOverAfterSevenSeconds) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1RecorderCollectAfterCopy");
  solver.Settle();
  ASSERT_NE(solver.Hub().inventoryObjectManager->SlotHolding(kRecorder), nullptr);
  // A save may hold as done any of the hall's hints, those that it has no record of too.
  std::vector<int>& done = solver.Hub().Record().completedHints;
  for (const int hint : {11, 13, 14}) done.push_back(hint);
  solver.Hub().SaveLevelData();
  if (solver.Hub().GetIsInZoomShot()) driver.Tap("zoom_close");
  driver.Tap("wrong_door_spot");
  driver.Expect("the exit's warning", [&] { return driver.Shows("would stay behind"); });
  EXPECT_FALSE(driver.Find("wrong_room")) << "the first tap went through the exit";
  EXPECT_TRUE(solver.Hub().HasFlag("BG1RecorderCollectAfterCopy"));
  driver.Wait(3);
  driver.Tap("wrong_door_spot");
  driver.Wait(6);
  EXPECT_NE(driver.Find("wrong_room"), nullptr) << "the room of doors is still shown";
  driver.Expect(
      "the hall again", [&] { return !driver.Find("wrong_room") && FindByType<level::BaseLevelManager>(); }, 10);
  solver.Settle();
  level::BaseLevelManager& hub = solver.Hub();
  EXPECT_TRUE(hub.HasFlag("BG1ResetProcessEnd"));
  EXPECT_FALSE(hub.HasFlag("BG1WrongRoomEnterCall"));
  EXPECT_FALSE(hub.HasFlag("BG1RecorderCollectAfterCopy"));
  EXPECT_EQ(hub.inventoryObjectManager->SlotHolding(kRecorder), nullptr);
  EXPECT_FALSE(hub.baseHintManager->GetHintClueObject(5)->IsCompleted);
  for (int hint = kFirstHallHint; hint <= kLastHallHint; ++hint) {
    EXPECT_EQ(std::ranges::count(hub.Record().completedHints, hint), 0) << "hint " << hint << " is still done";
  }
  EXPECT_EQ(hub.progressManager->ProgressBarValue(), 0);
  // What a player's data looks like after the decoy exit, for a monkey to start from.
  if (const char* keep = std::getenv("TOLV_KEEP_WRONG_ROOM")) {
    std::filesystem::remove_all(keep);
    std::filesystem::copy(driver.DataFolder(), keep, std::filesystem::copy_options::recursive);
  }
  solver.Solve();
}

// Up close, the trainer's left screen starts its game, as its remark says; a shot that misses says so, until the
// next shot.
TEST(Level979, TheTrainersScreenUpCloseStartsItsGame) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("MidVideoCutsceneCompleted");
  solver.Settle();
  driver.Tap("hatch_close_trigger");
  driver.Tap("trainer_screen_spot");
  driver.Expect("the trainer's game", [&] { return driver.PointOn("t0").has_value(); });
  // A tap on the screen between the swinging targets is a miss, and says why.
  driver.Tap("screen");
  driver.Expect("the miss", [&] { return driver.Shows("Missed: the targets swing on their rails."); });
  // The next shot that hits takes the word of the miss away (a target the solution below leaves standing).
  driver.Tap("t9");
  driver.Wait(0.5f);
  EXPECT_FALSE(driver.Shows("Missed: the targets swing on their rails."));
  solver.Solve();
}
// Juno walks the robot's patrol herself: the woken robot waits in the bay for her to go up to it, and each leg of the
// patrol plays when she comes into its room, also in a level opened again on the way, and never carries her along.
TEST(Level979, TheRobotsPatrolWaitsForJunoInEachRoom) {
  constexpr int kBay = 2;
  constexpr int kDepot = 1;
  const auto legDone = [](Solver& solver, int object, int step) {
    return solver.Hub().animationManager->FindAnimationTypes(object, step)->IsDone;
  };
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG3PuzzleCompleteted");
  driver.Wait(4);
  EXPECT_FALSE(solver.Hub().zoomShotManager->OpenedZoomShot) << "the robot's close-up opened by itself";

  solver.PlayUntilFlag("BG3RoboatGoAnim");
  driver.Wait(6);
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kBay);
  EXPECT_TRUE(legDone(solver, 20, 0)) << "the robot did not leave the bay";
  EXPECT_FALSE(legDone(solver, 21, 0)) << "the robot crossed the depot with nobody there";
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kBay);
  EXPECT_FALSE(legDone(solver, 21, 0));

  driver.Tap("bay_to_depot_trigger");
  driver.Wait(5);
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kDepot);
  EXPECT_TRUE(legDone(solver, 21, 0)) << "the robot did not cross the depot as Juno came in";
  EXPECT_FALSE(legDone(solver, 22, 0)) << "the tank was towed with nobody in the yard";
  // Each leg set going is recorded under its own name.
  EXPECT_TRUE(solver.Hub().HasFlag("BG2RoboatGoAnim"));
  EXPECT_TRUE(solver.Hub().HasFlag("BG4RoboatGoAnim"));
  solver.PlayUntilFlag("RoboReadyToFight");
  EXPECT_TRUE(solver.Hub().HasFlag("BG2RoboatReturnAnim"));
  solver.Solve();
}

// Asleep, the bay's robot has its ID plate dark, and the dial lights it as it wakes. The patrol card is seen in the lit
// slot on its turret before the close-up shuts, and each leg of the patrol is told as it sets off, in the room where it
// is seen, not once it has gone.
TEST(Level979, TheCardIsSeenInItsSlotAndEachLegIsToldAsItSetsOff) {
  constexpr int kBay = 2;
  constexpr int kDepot = 1;
  constexpr int kYard = 3;
  const auto playing = [](Solver& solver) { return solver.Hub().animationManager->IsPlaying(); };
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("bg3ChargingPlacePowerOn");
  EXPECT_NE(driver.Find("robot.plate_off"), nullptr) << "the sleeping robot's plate is drawn lit";
  solver.PlayUntilFlag("BG3PuzzleCompleteted");
  driver.Expect("the plate lit as the robot wakes", [&] { return driver.Find("robot.plate_off") == nullptr; });

  // The card written, Juno takes it back to the bay and lets it go on the robot up close.
  solver.PlayUntilFlag("DialogueID7");
  solver.Settle();
  if (solver.Hub().zoomShotManager->OpenedZoomShot) driver.Tap("zoom_close");
  driver.Wait(0.5f);
  driver.Tap("yard_to_depot_trigger");
  driver.Wait(1);
  driver.Tap("bay_trigger");
  driver.Wait(1);
  driver.Tap("robot_close_trigger");
  driver.Wait(1);
  driver.Drag("slot_patrol_card", "robot_spot");
  driver.Wait(0.3f);
  EXPECT_NE(driver.Find("robot.card_in"), nullptr) << "the card is not seen in the robot's slot";
  EXPECT_TRUE(solver.Hub().zoomShotManager->OpenedZoomShot) << "the close-up shut as the card went in";
  driver.Expect("the leg out of the bay told", [&] { return driver.Shows("The robot reads the card and sets off"); });
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kBay);
  EXPECT_TRUE(playing(solver)) << "told once the robot had left";
  driver.Wait(4);

  driver.Tap("bay_to_depot_trigger");
  driver.Expect("the leg across the depot told", [&] { return driver.Shows("Through the depot and out to the yard"); });
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kDepot);
  EXPECT_TRUE(playing(solver)) << "told once the robot had crossed";
  driver.Wait(3);
  driver.Tap("yard_trigger");
  driver.Expect("the tow told", [&] { return driver.Shows("The robot hauls the tank off the quay"); });
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kYard);
  EXPECT_TRUE(playing(solver)) << "told once the tank had gone";
  solver.Solve();
}

// Once the robot has the tank in tow before Juno's eyes, the tank is parked in the depot with no walk after it: the
// quay is clear while she stays at the gun, and the task that asked for something to signal with is done; four seconds
// after the tank's task she turns to the gun.
TEST(Level979, TheTowedTankIsParkedWhileJunoStaysOnTheQuay) {
  constexpr int kYard = 3;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("SecondTaskCompleted");
  driver.Wait(3);
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kYard);
  EXPECT_TRUE(solver.Hub().animationManager->FindAnimationTypes(21, 1)->IsDone) << "the tank waits to be parked";
  EXPECT_TRUE(solver.Hub().HasFlag("RoboReadyToFight"));
  // Four seconds after the task, and not before, Juno turns to the gun.
  EXPECT_FALSE(solver.Hub().HasFlag("DialogueID3"));
  driver.Wait(1.5f);
  EXPECT_TRUE(solver.Hub().HasFlag("DialogueID3"));
  solver.Solve();
}

// The bulb at every step of the solution: the hall's voice for the teleport, the depot's tablet before the locker,
// the trainer, the bay's charger and robot, the two plates, the card, and the flare once the tank is parked.
TEST(Level979, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"", "toolbox.lid"},
      {"tap toolbox_close_trigger", "toolbox.lid"},
      {"toolbox.lid", "tape"},
      {"tape", "out", nullptr, "recorder_prop"},
      {"out", "recorder_prop"},
      {"tap desk_close_trigger", "recorder_prop"},
      {"recorder_prop", "out", nullptr, "speaker.cone"},
      {"out", "speaker.cone"},
      {"tap speaker_close_trigger", "speaker.cone"},
      {"speaker.cone", "out", nullptr, "voice_panel"},
      {"out", "voice_panel"},
      {"tap panel_close_trigger", "voice_panel"},
      {"voice_panel", "out", nullptr, "beam_in"},
      {"out", "beam_in"},
      {"tap teleport_close_trigger", "beam_in"},
      {"beam_in", "tabs.folder0"},
      {"tap tablet_close_trigger", "tabs.folder0"},
      {"tabs.folder0", "locker_lock"},
      {"tap locker_close_trigger", "locker_lock"},
      {"locker_lock", "gallery"},
      {"tap trainer_close_trigger", "gallery"},
      {"gallery", "flares"},
      {"tap hatch_close_trigger", "flares"},
      {"flares", "out", nullptr, "bay"},
      {"out", "bay"},
      {"bay", "charger.slot"},
      {"charger.slot", "dial_game"},
      {"dial_game", "robot.plate"},  // the robot wakes in the bay as the dial closes
      {"tap robot_close_trigger", "robot.plate"},
      {"robot.plate", "out", nullptr, "tank.plate"},
      {"out", "tank.plate"},  // through the depot to the quay, where the tank stands
      {"tank.plate", "out", nullptr, "robot.turret.slot"},
      {"out", "robot.turret.slot"},
      {"robot.turret.slot", "flare_gun.chamber"},
      {"flare_gun.chamber", "fired"},  // the robot has towed the tank off the quay on the way
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

// The tape in the recorder, the voice at the teleport's panel, the flares from the trainer, the key card in the charger
// and the flare in the gun each say what they did, and the robot wakes in the bay itself as the dial's screen closes
// onto it, with nobody going up to it.
TEST(Level979, WhatIsLoadedOrWokenSaysSo) {
  constexpr const char* kWakes = "The guard robot's eyes light up: it's awake.";
  Driver driver;
  Solver solver(driver, kLevel);
  for (const char* line : {"The tape is in. Whatever the loudspeaker says next, the recorder will keep.",
                           "The voice panel has heard the announcer's voice.", "A box of flares: the trainer's prize.",
                           "The charger hums, and its screen lights up: the robot's wake-up dial is set on it."}) {
    SCOPED_TRACE(line);
    solver.PlayUntil(line, [&] { return driver.Shows(line); });
  }
  solver.PlayUntilFlag("BG3PuzzleCompleteted");
  driver.Expect("the robot awake in the bay", [&] { return driver.Shows(kWakes); });
  EXPECT_FALSE(solver.Hub().zoomShotManager->OpenedZoomShot);
  EXPECT_TRUE(solver.Hub().animationManager->FindAnimationTypes(15, 0)->IsDone);
  solver.PlayUntil("the flare loaded", [&] { return driver.Shows("The flare is in: the gun is loaded."); });
  solver.Solve();
}

// The wake-up dial's step counts are its puzzle: from the pointer's start, one or two steps either way never reach the
// first lamp's colour, and the wrong stop lights nothing; three to the right does.
TEST(Level979, TheDialsNextColourIsNeverOneOrTwoStopsAway) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("bg3ChargingPlacePowerOn");
  solver.Run("[{wait: 3}, {if: zoom_close, then: [zoom_close]}, {wait: 1}, charger_screen_spot, {wait: 1.5}]");
  const auto firstLit = [&] { return driver.Find("l0.lit") != nullptr; };
  for (const char* tries : {"[v0, {wait: 0.4}, left, {wait: 1.1}]", "[right, {wait: 1.1}]", "[right, {wait: 1.1}]",
                            "[left, {wait: 1.1}]", "[v1, {wait: 0.4}, right, {wait: 1.1}]", "[left, {wait: 1.1}]",
                            "[left, {wait: 1.1}]", "[right, {wait: 1.1}]"}) {
    SCOPED_TRACE(tries);
    solver.Run(tries);
    EXPECT_FALSE(firstLit());
  }
  // Back at the start after each pair of tries: three to the right is green.
  solver.Run("[v2, {wait: 0.4}, right, {wait: 1.1}]");
  EXPECT_TRUE(firstLit());
}

// The Hot Road finished, the map offers The Shortest Way.
TEST(Level979, OpensFromTheMapOnceTheHotRoadIsFinished) {
  Driver driver;
  FinishThenOpen(driver, kLevel - 1, kLevel);
  EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, fmt::format("Tolv_{}", kLevel));
}

}  // namespace
}  // namespace tolv::playtest
