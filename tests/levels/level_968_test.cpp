#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "bulb_rows.h"
#include "engine/anim/animator.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/timer_manager.h"
#include "level/interaction/hiddenobject/hidden_game_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "playtest/solver.h"
#include "puzzles/alert_meter.h"
#include "puzzles/dance_sneak.h"
#include "puzzles/paired_maze.h"
#include "puzzles/target_shooting.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 968;

TEST(Level968, IsSolvedWithEverySkip) {
  Driver driver;
  Solve(driver, kLevel, /*skip=*/true);
}

TEST(Level968, AMissedBeatGetsJunoCaughtAndTheDanceStartsAgain) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the dance", [&] { return driver.PointOn("left_key").has_value(); });
  const auto& dance = *FindByType<puzzles::DanceSneak>();
  // At once, with no arrow in the ring yet.
  solver.Run("[left_key, {wait: 2}]");
  EXPECT_TRUE(dance.Rules().caught);
  EXPECT_TRUE(driver.Find("lost")->IsActive());
  EXPECT_FALSE(solver.Hub().HasFlag("BG1MiniGameCompleted"));
  solver.Solve();
}

TEST(Level968, AGuardWhoMeetsAFigureSendsTheCrossingBack) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
  const auto& maze = *FindByType<puzzles::PairedMaze>();
  // Teo up, then Juno right and up into the row where the guard walks, and she waits there.
  solver.Run(
      "[{wait: 1}, teo, way_up, {wait: 0.5}, juno, way_right, {wait: 0.5}, way_up, {wait: 0.5}, way_up, {wait: 8}]");
  EXPECT_EQ(maze.Rules().CellOf(0), 29);
  EXPECT_EQ(maze.Rules().CellOf(1), 33);
  solver.Solve();
}

// A catch sends both figures back at once, as ever, and the board goes on taking taps; meanwhile a red mark stands on
// the place of the catch and a line says what happened, and both are gone a little later.
TEST(Level968, ACatchInTheCarRowsIsMarkedAndSaidWhileTheBoardPlaysOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
  const auto& maze = *FindByType<puzzles::PairedMaze>();
  const Object& mark = *maze.caughtMark;
  solver.Run("[{wait: 1}, teo, way_up, {wait: 0.5}, juno, way_right, {wait: 0.5}, way_up, {wait: 0.5}, way_up]");
  driver.Expect(
      "the guard's catch", [&] { return mark.IsVisible(); }, 8);
  EXPECT_TRUE(driver.Shows("The guard saw us!"));
  EXPECT_EQ(maze.Rules().CellOf(0), 29);
  EXPECT_EQ(mark.position.y, 0);  // in the guard's row
  // A tap on the floor meanwhile leaves the catch's line where it is, rather than the tip on leading covering it.
  driver.Tap(driver.Find("crossing.view.board.cells")->Children().at(1)->WorldPosition());
  driver.Wait(0.2f);
  EXPECT_TRUE(driver.Shows("The guard saw us!"));
  EXPECT_FALSE(maze.howLine->IsVisible());
  // Led again at once: Teo steps up while the mark is still shown.
  solver.Run("[teo, way_up, {wait: 0.3}]");
  EXPECT_EQ(maze.Rules().CellOf(1), 26);
  EXPECT_TRUE(mark.IsVisible());
  driver.Wait(2);
  EXPECT_FALSE(mark.IsVisible());
  EXPECT_FALSE(driver.Shows("The guard saw us!"));
  solver.Solve();
}

// Arrows stand round the place a figure steps to, so that a quick next tap lands on one; a tap during a step is
// played once it ends. No arrow leads into the barrier while it is locked.
TEST(Level968, AQuickSecondTapInTheCarRowsIsPlayedAfterTheStepAndNoArrowLeadsIntoTheLockedBarrier) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
  const auto& maze = *FindByType<puzzles::PairedMaze>();
  solver.Run("[{wait: 1}, teo, way_up, {wait: 0.5}, juno, {wait: 0.3}]");
  driver.Tap(maze.arrows[1]->WorldPosition());  // right
  // Straight on, while Juno is still stepping right.
  driver.Wait(0.02f);
  ASSERT_FALSE(maze.CanPlay());
  driver.Tap(maze.arrows[2]->WorldPosition());  // up
  driver.Wait(0.5f);
  EXPECT_EQ(maze.Rules().CellOf(0), 23);  // right, then up
  // Teo stands below the barrier, whose key nobody has taken yet.
  solver.Run("[teo, {wait: 0.3}]");
  ASSERT_EQ(maze.Rules().CellOf(1), 19);
  EXPECT_TRUE(maze.Rules().IsLocked(12));
  EXPECT_FALSE(maze.arrows[2]->IsActive());  // up
  EXPECT_TRUE(maze.arrows[0]->IsActive());   // left
  solver.Solve();
}

// A quick hand's taps on the arrows are all played, one step after another, not only the last of them.
TEST(Level968, EveryQuickTapInTheCarRowsIsPlayedInItsTurn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
  const auto& maze = *FindByType<puzzles::PairedMaze>();
  solver.Run("[{wait: 1}, teo, way_up, {wait: 0.5}, juno, {wait: 0.3}]");
  ASSERT_EQ(maze.Rules().CellOf(0), 29);
  ASSERT_EQ(maze.Rules().CellOf(1), 26);
  // Right, then two quick taps on the left arrow beside the place she is stepping to, both within her first step.
  driver.Tap(maze.arrows[1]->WorldPosition());
  ASSERT_FALSE(maze.CanPlay());
  const Vec2 left = maze.arrows[0]->WorldPosition();
  driver.Hold(left, 0);
  ASSERT_FALSE(maze.CanPlay());
  driver.Hold(left, 0);
  driver.Wait(1);
  EXPECT_EQ(maze.Rules().CellOf(0), 28);  // right, left, left
  EXPECT_EQ(maze.Rules().CellOf(1), 25);  // Teo's right meets a car; his first left is taken, his second meets a car
  solver.Solve();
}

// A tap on the floor of the car rows, rather than on a figure, says how the figures are led, for a moment.
TEST(Level968, ATapOnTheCarRowsFloorSaysHowTheFiguresAreLed) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
  const auto& maze = *FindByType<puzzles::PairedMaze>();
  const Object& how = *maze.howLine;
  driver.Wait(1);
  EXPECT_FALSE(how.IsVisible());
  // The second cell of the top row: open floor, away from both figures.
  driver.Tap(driver.Find("crossing.view.board.cells")->Children().at(1)->WorldPosition());
  driver.Wait(0.2f);
  EXPECT_TRUE(driver.Shows("Tap Juno or Teo first, then an arrow"));
  EXPECT_EQ(maze.Selected(), -1);
  EXPECT_EQ(maze.Rules().CellOf(0), 29);
  driver.Wait(2.5f);
  EXPECT_FALSE(how.IsVisible());
  solver.Solve();
}

// The guard is drawn on the cell where it catches: it walks into a new cell in a third of its step, rather than
// arriving only as it leaves again for the next one.
TEST(Level968, TheCarRowsGuardIsDrawnOnTheCellWhereItCatches) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
  const auto& maze = *FindByType<puzzles::PairedMaze>();
  const Object& guard = *maze.guards[0];
  const auto drawnAt = [&](int cell) {
    const int width = maze.Rules().Width();
    const int height = maze.Rules().Height();
    return Vec2(cell % width - (width - 1) / 2.0f, (height - 1) / 2.0f - cell / width) * maze.pitch;
  };
  int cell = maze.Rules().GuardCell(0);
  float held = 0;
  int steps = 0;
  int astray = 0;  // frames well into a step with the guard drawn away from its cell
  for (int frame = 0; frame < 300; ++frame) {
    driver.Wait(1 / 60.0f);
    if (maze.Rules().GuardCell(0) != cell) {
      cell = maze.Rules().GuardCell(0);
      held = 0;
      ++steps;
      continue;
    }
    held += 1 / 60.0f;
    if (held > 0.4f * maze.guardSeconds && (guard.position - drawnAt(cell)).Length() > maze.pitch / 4) ++astray;
  }
  EXPECT_GE(steps, 2);
  EXPECT_EQ(astray, 0);
  solver.Solve();
}

// The square the guard steps into next is marked, also while he waits at an end of his row (then it is the square back
// the way he came), and the mark grows brighter as his step or his wait runs out: every step he takes lands on the
// square marked just before it, and the mark is at its brightest then.
TEST(Level968, TheCarRowsGuardsNextSquareIsMarkedAndBrightensBeforeHeGoes) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; });
  const auto& maze = *FindByType<puzzles::PairedMaze>();
  ASSERT_EQ(maze.guardMarks.size(), 1u);
  const Object& mark = *maze.guardMarks[0];
  const auto drawnAt = [&](int cell) {
    const int width = maze.Rules().Width();
    const int height = maze.Rules().Height();
    return Vec2(cell % width - (width - 1) / 2.0f, (height - 1) / 2.0f - cell / width) * maze.pitch;
  };
  int cell = maze.Rules().GuardCell(0);
  Vec2 markedBefore = mark.position;
  float alphaBefore = mark.alpha;
  int steps = 0;
  int turns = 0;
  int previous = cell;
  for (int frame = 0; frame < 600; ++frame) {
    driver.Wait(1 / 60.0f);
    const int now = maze.Rules().GuardCell(0);
    if (now != cell) {
      ++steps;
      EXPECT_LT((drawnAt(now) - markedBefore).Length(), 1) << "step " << steps << " into a square not marked";
      EXPECT_GT(alphaBefore, 0.9f) << "step " << steps << " with the mark still faint";
      if (now == previous) ++turns;
      previous = cell;
      cell = now;
    } else {
      EXPECT_TRUE(mark.IsVisible());
    }
    markedBefore = mark.position;
    alphaBefore = mark.alpha;
  }
  EXPECT_GE(steps, 4);
  EXPECT_GE(turns, 1);  // one turn back at an end of the row, marked through the wait there
  solver.Solve();
}

// The ring is drawn where a press counts, its edge inside the window, and the first arrow waits at the lane's start a
// moment before it sets off.
TEST(Level968, TheDancesRingIsWherePressesCountAndTheFirstArrowWaits) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the dance", [&] { return driver.PointOn("left_key").has_value(); });
  const auto& dance = *FindByType<puzzles::DanceSneak>();
  const Object& ring = *dance.laneStart->Parent()->Find("ring");
  const float lane = dance.laneEnd->position.x - dance.laneStart->position.x;
  const float centre = (ring.position.x - dance.laneStart->position.x) / lane;
  const float radius = ring.size.x / 2 / lane;
  EXPECT_NEAR(centre, (dance.circleFrom + dance.circleTo) / 2, 0.01f);
  EXPECT_LE(dance.circleFrom, centre - radius);
  EXPECT_GE(dance.circleTo, centre + radius);
  solver.Run("[{wait: 1}]");
  EXPECT_EQ(dance.Rules().Along(), 0);
  EXPECT_FALSE(dance.Rules().caught);
  solver.Solve();
}

// The gate lamp's beam shines down on Teo as he dances, though the lamp hangs on a post of its own above the board.
TEST(Level968, TheGateLampShinesOnTeo) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the dance", [&] { return driver.PointOn("left_key").has_value(); });
  const auto& dance = *FindByType<puzzles::DanceSneak>();
  const Object& cone = *dance.torch->Find("cone");
  const Vec2 teo = dance.dancer->Self().WorldPosition();
  const Vec2 lamp = dance.torch->WorldPosition();
  // The middle of the beam lies on the line from the lamp down to Teo.
  const Vec2 down = (teo - lamp) / (teo - lamp).Length();
  const Vec2 middle = cone.WorldPosition() - lamp;
  EXPECT_LT(std::abs(middle.x * down.y - middle.y * down.x), 10);
  solver.Solve();
}

// Once the drone is grounded, its meter at the shutter's reader is gone, however far it had filled before.
TEST(Level968, TheReadersMeterIsGoneOnceTheDroneIsGrounded) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1PuzzleCompleted");
  solver.Run("[{wait: 3}, shutter_panel_trigger, {wait: 2}, zoom_close, {wait: 1}]");
  const auto& alert = *FindByType<puzzles::AlertMeter>(Search::kAll);
  EXPECT_GT(alert.Rules().Fill(), 0.2f);
  solver.PlayUntilFlag("BG1DroneOffAnimViewEnd");
  solver.Run("[{wait: 2}, shutter_panel_trigger, {wait: 1}]");
  EXPECT_EQ(alert.Rules().Fill(), 0);
  EXPECT_FALSE(alert.shown->IsVisible());
  solver.Solve();
}

TEST(Level968, TheDroneCatchesWhoeverLingersAtTheReaderAndTheLevelGoesOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1PuzzleCompleted");
  solver.Run("[{wait: 3}, shutter_panel_trigger, {wait: 5}]");
  const auto& alert = *FindByType<puzzles::AlertMeter>(Search::kAll);
  EXPECT_TRUE(alert.Rules().caught);
  solver.Run("[{wait: 2}]");
  EXPECT_FALSE(alert.Rules().caught);
  EXPECT_FALSE(solver.Hub().GetIsInZoomShot());
  solver.Solve();
}

// The duel's drones swing with the can: a shot goes wrong exactly while one of them is drawn across the cork's line up
// the middle, and a cork that meets neither can nor drone is no loss.
TEST(Level968, TheDuelLosesOnlyWhileADroneIsDrawnInTheCorksLine) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the duel", [&] { return driver.PointOn("fire").has_value(); });
  const Ref<puzzles::TargetShooting> duel = FindByType<puzzles::TargetShooting>();
  const Object& swing = *duel->target;
  const Object* drones[] = {swing.Find("drone"), swing.Find("drone_left")};
  ASSERT_NE(drones[0], nullptr);
  ASSERT_NE(drones[1], nullptr);
  // Half a drone's drawn width and half the cork's: nearer than this to the middle, the drone is in the cork's way.
  constexpr float kInTheWay = 80;
  int wrongSeen = 0;
  for (int frame = 0; frame < 120; ++frame) {
    driver.Wait(1.0f / 30);
    float nearest = 1e9f;
    for (const Object* drone : drones) nearest = std::min(nearest, std::abs(swing.position.x + drone->position.x));
    if (std::abs(nearest - kInTheWay) < 4) continue;
    EXPECT_EQ(duel->Wrong(), nearest < kInTheWay) << "can at " << swing.position.x;
    wrongSeen += duel->Wrong() ? 1 : 0;
  }
  EXPECT_GT(wrongSeen, 0);
  // A shot fired as the can passes the middle flies where no drone is.
  driver.Expect("the can in the middle", [&] { return std::abs(swing.position.x) < 15; });
  solver.Run("[fire, {wait: 1}]");
  EXPECT_FALSE(solver.Hub().HasFlag("BG1PlayerLosed"));
  // A hit knocks the can off its cord: it falls, turning, out of sight.
  const Object& can = *swing.Find("can");
  solver.PlayUntilFlag("BG1PlayerWinShoot");
  driver.Wait(0.5f);
  EXPECT_LT(can.position.y, -100);
  EXPECT_NE(can.angle, 0);
  solver.Solve();
}

TEST(Level968, ALostDuelOpensTheLevelAgainBeforeTheShotAndItIsFinished) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the duel", [&] { return driver.PointOn("fire").has_value(); });
  const Ref<puzzles::TargetShooting> duel = FindByType<puzzles::TargetShooting>();
  driver.Expect("the can at the end of its swing", [&] { return duel->Wrong(); });
  const float shotAt = solver.Hub().timerManager->Timer;
  solver.Run("[fire]");
  EXPECT_TRUE(solver.Hub().HasFlag("BG1PlayerLosed"));
  driver.Expect(
      "the level opened again", [&] { return !solver.Hub().HasFlag("BG1PlayerLosed"); }, 12);
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("BG1DoorGurdShock"));
  EXPECT_FALSE(solver.Hub().HasFlag("BG1PlayerWinShoot"));
  // The clock goes on from the shot, not from the last minute's save.
  EXPECT_GE(solver.Hub().timerManager->Timer, shotAt);
  solver.Solve();
}

// Quick taps about the garage (the relay box, then the drums) used to land the second on the lens grid's skip before
// the grid was seen. The first time the box opens, How to play comes up over it and takes such a tap; once the lenses
// are home the box shuts and Juno says the relays are down.
TEST(Level968, TheRelayBoxShowsHowToPlayFirstAndSaysWhenItsRelaysAreDown) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1ShutterAccesscardAfter");
  solver.PlayUntil("the garage", [&] { return driver.PointOn("relay_box_trigger").has_value(); });
  solver.Settle();
  const Vec2 drums{720, -250};
  driver.Tap("relay_box_trigger");
  driver.Wait(0.4f);
  driver.Tap(drums);
  driver.Wait(2);
  EXPECT_FALSE(solver.Hub().HasFlag("BG4RelaySolvingCompleted"));
  EXPECT_TRUE(driver.Shows("A lens slides until it meets a wall"));
  solver.Run("[solving_hints.panel.close, {wait: 1}]");
  EXPECT_TRUE(driver.PointOn("red").has_value());
  // Only the first time: opened again, the grid is straight to hand.
  solver.Run("[zoom_close, {wait: 1.5}, relay_box_trigger, {wait: 1.5}]");
  EXPECT_FALSE(driver.Shows("A lens slides until it meets a wall"));
  solver.PlayUntilFlag("BG4RelaySolvingCompleted");
  driver.Expect(
      "the line", [&] { return driver.Shows("the relays drop out"); }, 4);
  EXPECT_FALSE(driver.PointOn("red").has_value());
  solver.Solve();
}

// Each of the level's games moves the bar as it is won, and counts in the bar's total: the bar is short of full while
// the car waits for its key, and full once the car has started, with every share counted.
TEST(Level968, TheBarMovesWithEachGameAndIsFullOnlyAtTheEnd) {
  Driver driver;
  Solver solver(driver, kLevel);
  const level::ProgressManager& bar = *solver.Hub().progressManager;
  struct Game {
    const char* name;
    std::function<bool()> open;
    const char* won;
    float settle = 2;  // for the step that opened it to finish and count
  };
  const Game games[] = {
      {"the dance", [&] { return driver.PointOn("left_key").has_value(); }, "BG1MiniGameCompleted", 0},
      {"the crossing", [] { return FindByType<puzzles::PairedMaze>(Search::kVisible) != nullptr; },
       "BG1PuzzleCompleted", 0},
      {"the screen's code", [&] { return driver.PointOn("k2").has_value(); }, "BG2ScreenSovlingCompleted"},
      {"the duel", [&] { return driver.PointOn("fire").has_value(); }, "BG1PlayerWinShoot"},
      {"the office", [] { return FindByType<level::HiddenGameManager>(Search::kVisible) != nullptr; },
       "BG1HiddenGameCompleted"},
      {"the relay box",
       [&] {
         const Object* lens = driver.Find("red");
         return lens && lens->IsVisible();
       },
       "BG4RelaySolvingCompleted"},
  };
  for (const Game& game : games) {
    solver.PlayUntil(game.name, game.open);
    driver.Wait(game.settle);
    const int before = solver.Hub().Record().currentObjectCount;
    solver.PlayUntilFlag(game.won);
    EXPECT_GT(solver.Hub().Record().currentObjectCount, before) << game.name;
    EXPECT_LT(bar.ProgressBarValue(), 100) << game.name;
  }
  solver.PlayUntil("the ignition", [&] { return driver.PointOn("key").has_value(); });
  EXPECT_LT(bar.ProgressBarValue(), 100);
  solver.PlayUntilFlag("BG4CarGoAnim");
  driver.Wait(3);
  EXPECT_EQ(solver.Hub().Record().currentObjectCount, bar.totalObjectCount);
  EXPECT_EQ(bar.ProgressBarValue(), 100);
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The note beside the locker room's screen, which its close-up shows near, is on the wall in the room too.
TEST(Level968, TheScreensNoteIsOnTheLockerRoomWall) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the locker room", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  solver.Run("[{if: handset, then: [handset]}, {wait: 3}]");
  ASSERT_NE(driver.Find("monitor_sticky"), nullptr);
  EXPECT_TRUE(driver.Find("monitor_sticky")->IsVisible());
  solver.Solve();
}

// The party flyer that carries the time is pinned on the locker room's board, and the board's close-up shows that
// board, its notes and the flyer, each with its own line.
TEST(Level968, TheFlyerHangsOnTheBoardItIsSeenOn) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the locker room", [&] { return solver.Hub().CurrentBGIndex == 1; });
  solver.Settle();
  solver.Run("[{if: handset, then: [handset]}, {wait: 3}]");
  ASSERT_NE(driver.Find("board_flyer"), nullptr);
  EXPECT_TRUE(driver.Find("board_flyer")->IsVisible());
  solver.Run("[flyer_trigger, {wait: 1}]");
  driver.Tap("cork_remark");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("The staff board"));
  driver.Tap("sheet_remark");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("The party flyer"));
  solver.Run("[zoom_close]");
  solver.Solve();
}

// The winning shot knocks the stand's tin off its string: the yard shows it fallen from then on, reopened too. The
// cable cut through says so.
TEST(Level968, TheWinningShotLeavesTheTinDownAndTheCutCableIsSaid) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("BG1PlayerWinShoot");
  solver.Settle();
  EXPECT_NE(driver.Find("stand.tin_down"), nullptr);
  EXPECT_EQ(driver.Find("stand.hung_tin"), nullptr);
  solver.Reopen();
  solver.Settle();
  EXPECT_NE(driver.Find("stand.tin_down"), nullptr) << "reopened";
  EXPECT_EQ(driver.Find("stand.hung_tin"), nullptr) << "reopened";
  solver.PlayUntilFlag("BG4LasserOff");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Cut clean through"));
  solver.Solve();
}

// The bulb, pressed at each stage, leads to the locker room's screen and wakes it before the flyer with its code,
// goes through the kitchen in turn, and once Juno is in uniform takes the drink to the door guard.
TEST(Level968, TheBulbLeadsThroughTheLockerRoomAndTheKitchenToTheDoorGuard) {
  constexpr int kDressed = 922201;
  struct Stage {
    const char* after;  // a flag, "lockers" once the player stands in the locker room, "dressed" once in uniform
    int hint;
  };
  const Stage stages[] = {
      {"lockers", 720671},                    // the screen, which asks for a code once woken
      {"BG2FlyerSeen", 720671},               // the screen
      {"BG2ScreenSovlingCompleted", 907320},  // the uniform in the open locker
      {"BG2GlassDcEnabled", 254380},          // the glass in the cupboard
      {"BG3KnifeAgainCollected", 237496},     // the pills in the cut box
      {"BG3PunchDosed", 562429},              // the glass into the punch
      {"dressed", 742516},                    // the drink for the door guard, out in the yard
      {"BG1DoorGurdShock", 316872},           // the cork gun the guard dropped
  };
  Driver driver;
  Solver solver(driver, kLevel);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  for (const Stage& stage : stages) {
    if (std::string_view(stage.after) == "lockers") {
      solver.PlayUntil("the locker room", [&] { return solver.Hub().CurrentBGIndex == 1; });
    } else if (std::string_view(stage.after) == "dressed") {
      solver.PlayUntil("the uniform", [&] { return hints.GetHintClueObject(kDressed)->IsCompleted; });
    } else {
      solver.PlayUntilFlag(stage.after);
    }
    solver.Run("[{wait: 2}, {if: zoom_close, then: [zoom_close]}, {if: zoom_close, then: [zoom_close]}, {wait: 1}]");
    solver.Settle();
    hints.HintIndex = level::kNoHint;
    driver.Tap("hint_button");
    driver.Wait(1);
    EXPECT_EQ(hints.HintIndex, stage.hint) << "after " << stage.after;
    EXPECT_TRUE(hints.pointer->HintGameObject->IsVisible() || hints.pointer->HandGameObject->IsVisible())
        << "after " << stage.after;
  }
  solver.Solve();
}

// The bulb along the whole night, fresh and in a level opened again after each row: the yard's stone and the side
// door; in the locker room the screen, woken so that it asks for its code, then the flyer with the code, then the
// screen's keys; the uniform and the glass; the kitchen's knife, cabinet, pills and punch; the mirror; the door guard,
// his cork gun and the duel; the office and its search; the drone, the shutter's reader and the pound; the relays,
// the cable, the fuel and the key.
TEST(Level968, TheBulbAtEveryStepShowsTheStepThatComesNext) {
  constexpr BulbRow rows[] = {
      {"crossing", "stone"},
      {"stone", "bins"},
      {"bins", "lockers"},
      {"#130870", "screen"},
      {"tap screen_trigger", "woken"},
      {"woken", "out", nullptr, "flyer"},
      {"out", "flyer"},
      {"#585479", "out", nullptr, "screen"},
      {"out", "screen"},
      {"tap screen_trigger", "screen_code", nullptr, "screen"},
      {"tap screen_lock_trigger", "screen_code", nullptr, "screen"},
      {"screen_code", "out", nullptr, "uniform"},
      {"out", "uniform"},
      {"uniform", "cupboard.left"},
      {"cupboard.left", "glass"},
      {"glass", "kitchen"},
      {"kitchen", "knife"},
      {"knife", "cabinet.door"},
      {"tap cabinet_inside_trigger", "cabinet.door"},
      {"cabinet.door", "pill_box"},
      {"pill_box", "pills"},
      {"pills", "out", nullptr, "punch"},
      {"out", "punch"},
      {"punch", "poured"},
      {"poured", "mirror"},
      {"tap kitchen_to_lockers_trigger", "mirror"},
      {"mirror", "door_guard"},
      {"door_guard", "cork_gun"},
      {"cork_gun", "gun_on_stand"},
      {"gun_on_stand", "duel"},
      {"duel", "office_door"},
      {"office_door", "office_search"},
      {"office_search", "drone"},
      {"drone", "shutter_open"},
      {"tap shutter_panel_trigger", "shutter_open"},
      {"shutter_open", "out", nullptr, "pound"},
      {"out", "pound"},
      {"pound", "relays"},
      {"tap relay_box_trigger", "relays"},
      {"relays", "cable"},
      {"cable", "fuel"},
      {"fuel", "fuelled"},
      {"fuelled", "ignition.key"},
  };
  ExpectBulbAtEveryRow(kLevel, rows);
  ExpectBulbAtEveryRow(kLevel, rows, BulbWalk::kReopened);
}

}  // namespace
}  // namespace tolv::playtest
