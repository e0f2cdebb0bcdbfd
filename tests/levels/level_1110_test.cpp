#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/steps/animation_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/solutions.h"
#include "playtest/solver.h"
#include "puzzles/stage_path.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1110;
constexpr int kCorridor = 1;
constexpr int kOffice = 2;
constexpr int kSystem = 3;

bool StepDone(Solver& solver, int animation, int step) {
  return solver.Hub().animationManager->FindAnimationTypes(animation, step)->IsDone;
}

// Morrow's private lift takes Voss up to his office in three legs; a level left on the way goes on from the leg it
// stood at, and opened again after the ride it finds her in the office.
TEST(Level1110, ThePrivateLiftGoesOnFromWhereItStood) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("liftprocess");
  solver.Reopen();
  solver.PlayUntil("the doors shut", [&] { return StepDone(solver, 13, 0); });
  driver.Wait(0.5f);
  solver.Reopen();
  solver.PlayUntilFlag("NEXTBG");
  EXPECT_TRUE(StepDone(solver, 13, 0));
  EXPECT_TRUE(StepDone(solver, 13, 1));
  solver.Reopen();
  driver.Wait(1);
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kOffice);
  solver.PlayUntilFlag("cutscene4off");
  EXPECT_TRUE(StepDone(solver, 13, 2));
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kOffice);
}

// The cut scenes take Voss on: past the guards into the corridor, and from the office into the last system, where the
// phone, having shown the first task done, turns to the second; the level opened again finds her there.
TEST(Level1110, TheCutScenesTakeVossOnAndThePhoneTurnsToTheOrder) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("cutscene3off");
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kCorridor);
  solver.Settle();
  solver.PlayUntilFlag("cutscene6off");
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kSystem);
  solver.PlayUntilFlag("ShowTaskOneCompleted");
  solver.Settle();
  driver.Wait(6);
  const level::TaskManager& tasks = *solver.Hub().taskManager;
  EXPECT_TRUE(tasks.IsTaskShown[0]);
  EXPECT_FALSE(tasks.IsTaskShown[1]);
  EXPECT_EQ(tasks.CurrentTaskIndex, 1);
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, kSystem);
  EXPECT_EQ(solver.Hub().taskManager->CurrentTaskIndex, 1);
}

// The trophy case's lock gives up Morrow's register and shows it at once; it stays in the bar until the order is
// cancelled, and then goes.
TEST(Level1110, TheRegisterIsShownWithTheCaseAndGoesWithTheOrder) {
  constexpr int kRegister = 4;
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("solvingcompleted2505");
  driver.Wait(2);
  const Ref<level::InnerPanels>& open = solver.Hub().innerPanelManager->OpenedInnerPanel;
  ASSERT_TRUE(open);
  EXPECT_EQ(open->InventoryObjectUniqueID, kRegister);
  EXPECT_NE(solver.Hub().inventoryObjectManager->SlotHolding(kRegister), nullptr);
  solver.PlayUntilFlag("puzzlecompleted2");
  EXPECT_NE(solver.Hub().inventoryObjectManager->SlotHolding(kRegister), nullptr);
  solver.PlayUntilFlag("removeobject");
  driver.Wait(4);
  EXPECT_EQ(solver.Hub().inventoryObjectManager->SlotHolding(kRegister), nullptr);
}

// Asked for in the case's lock and in the safe's bolts, the bulb explains them on a page of their own, and their side
// hint then stands beside the lock, also once the level is opened again; in Morrow's register, once read, it leads to
// the watches in the open case.
TEST(Level1110, TheBulbExplainsBothLocksAndLeadsFromTheRegisterToTheWatches) {
  constexpr int kRegisterRead = 10;
  // The hint of looking into the open case (`see: case_open`).
  constexpr int kSeeOpenCase = 595375;
  Driver driver;
  Solver solver(driver, kLevel);
  const auto hints = [&]() -> level::BaseHintManager& { return *solver.Hub().baseHintManager; };
  const auto askInside = [&](std::string_view board) {
    solver.PlayUntil("the lock's frame", [&] { return driver.Find(board) != nullptr; });
    driver.Wait(1.5f);
    PressBulb(driver, solver);
  };

  askInside("case_code.board");
  EXPECT_NE(driver.Find("solving_hints.case_signs"), nullptr);
  driver.Tap("solving_hints.close");
  driver.Wait(1);
  EXPECT_NE(driver.Find("case_code.side_hint.s3"), nullptr);
  solver.Reopen();
  driver.Wait(1);
  askInside("case_code.board");
  EXPECT_NE(driver.Find("case_code.side_hint"), nullptr);

  // The register counts as read as its panel opens with the case, and says so; the bulb then leads out of the panel
  // to the watches in the open case.
  solver.PlayUntil("the register read", [&] { return hints().GetHintClueObject(kRegisterRead)->IsCompleted; });
  solver.Settle();
  ASSERT_TRUE(solver.Hub().innerPanelManager->OpenedInnerPanel);
  PressBulb(driver, solver);
  const auto* pointer = FindByType<level::HintPointer>();
  const Object* marker = pointer ? pointer->HintGameObject.Get() : nullptr;
  ASSERT_TRUE(marker && marker->IsVisible()) << "the bulb shows nothing";
  const Object* close = driver.Find("inner_frame.inner_close");
  ASSERT_TRUE(close);
  EXPECT_TRUE(close->WorldBounds().Contains(marker->WorldPosition())) << "the bulb does not lead out of the register";
  solver.Run("[{tap: inner_frame.inner_close, pause: 1}, {tap: hint_button, pause: 1}]");
  EXPECT_EQ(hints().HintIndex, kSeeOpenCase);

  askInside("safe_code.board");
  EXPECT_NE(driver.Find("solving_hints.safe_bolts"), nullptr);
  driver.Tap("solving_hints.close");
  driver.Wait(1);
  EXPECT_NE(driver.Find("safe_code.side_hint.upper_ring"), nullptr);
  solver.Solve();
}

// The trophy case's lock, closed and opened again, keeps the signs it was left on; the red sign over Morrow's lock goes
// out with the seventh watch, and stays out when the level is opened again.
TEST(Level1110, TheCaseLockKeepsItsSignsAndTheDoorSignGoesOutWithTheSeventhWatch) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the case's lock", [&] { return driver.Find("case_code.board") != nullptr; });
  driver.Wait(1.5f);
  driver.Tap("case_code.board.w2");
  driver.Wait(0.5f);
  EXPECT_NE(driver.Find("case_code.board.w2.heart"), nullptr);
  driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("case_zs_trigger");
  driver.Wait(1.5f);
  EXPECT_NE(driver.Find("case_code.board.w2.heart"), nullptr);

  solver.PlayUntilFlag("cutscene3off");
  solver.Settle();
  EXPECT_NE(driver.Find("corridor.access_text"), nullptr);
  solver.PlayUntilFlag("objectdraging");
  solver.Settle();
  EXPECT_EQ(driver.Find("corridor.access_text"), nullptr);
  solver.Reopen();
  solver.Settle();
  ASSERT_EQ(solver.Hub().CurrentBGIndex, kCorridor);
  EXPECT_EQ(driver.Find("corridor.access_text"), nullptr);
  EXPECT_NE(driver.Find("corridor.access_panel"), nullptr);
}

// The bulb at every step of The Twelfth Floor, where the player stands once the step is done: the lobby's notice
// board, the trophy case's lock, its watches; the corridor past the guards and the lift's seven beds; the office's
// painting, the safe and its plugs, the steel door; the last system's ports and its cancel order.
constexpr BulbRow kTwelfthFloor[] = {
    {"#523860", "out", nullptr, "case_code"},  // the notice board read
    {"case_opens", "out", nullptr, "case_open"},
    {"#595375", "watch1"},  // the open case seen
    {"case_shuts", "corridor_maze"},
    {"corridor", "door_panel"},
    {"#139499", "object1"},  // the lift's beds seen
    {"access_opens", "out", nullptr, "lift_call"},
    {"office", "twelve_swap"},
    {"#546932", "twelve_swap"},  // the painting's close-up seen
    {"portrait_twelve_fixed", "safe_code"},
    {"#486256", "plug1"},  // the safe open
    {"system_opens", "system"},
    {"system", "ports_zs"},
    {"#370972", "zs1"},  // the ports seen
    {"zs5", "out", nullptr, "cancel_path"},
    {"#906108", "confirmed"},  // the cancel order through its stages
};

TEST(Level1110, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(kLevel, kTwelfthFloor); }

// The same, with the level dropped after each step and opened again from its files.
TEST(Level1110, TheBulbAtEveryStepShowsTheStepThatComesNextAlsoOnceReopened) {
  ExpectBulbAtEveryRow(kLevel, kTwelfthFloor, BulbWalk::kReopened);
}

// The bulb, row by row as the level's tables give them, where each row first applies: in the case's close-up the
// notice board, then the lock (its page of help); in the office the painting's close-up before its panels; by the
// last system its ports before the cancel order. Each holds also once the level is opened again there.
TEST(Level1110, TheBulbFollowsTheTablesRowByRow) {
  const struct {
    const char* flag;   // played up to
    const char* opens;  // then opened, if anything
    const char* shows;  // where the bulb's marker stands, or the page it opens
    bool page;
  } rows[] = {
      {"cutscene1off", "case_zs_trigger", "plaque_zs_trigger", false},
      {"PlaqueSeen", "case_zs_trigger", "solving_hints.case_signs", true},
      {"cutscene4off", nullptr, "painting_zs_trigger", false},
      {"cutscene6off", nullptr, "ports_zs_trigger", false},
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.flag);
    solver.PlayUntilFlag(row.flag);
    EXPECT_TRUE(BulbShows(driver, solver, row.opens, row.shows, row.page)) << "the bulb does not show " << row.shows;
    solver.Reopen();
    EXPECT_TRUE(BulbShows(driver, solver, row.opens, row.shows, row.page))
        << "the bulb does not show " << row.shows << ", reopened";
    solver.Run("[{if: solving_hints.close, then: [solving_hints.close]}]");
  }
  solver.Solve();
}

// A tap on one watch in the open case takes all seven, and one watch let go in its bed on Morrow's door fills every
// bed; the same for the five plugs in the safe and the system's five ports. What is left in the bar is nothing, also
// once the level is opened again.
TEST(Level1110, OneTapTakesEveryWatchOrPlugAndOneDropPutsThemAllIn) {
  const struct {
    const char* first;
    std::vector<const char*> others;
    const char* placed;
    std::vector<const char*> alsoPlaced;
    const char* slot;
    int count;
    // Once the player stands in this room, the item is let go from the bar on this trigger, at a bed or port further
    // along than the first (as a share of the trigger's size, from its middle).
    const char* room;
    const char* trigger;
    Vec2 along;
  } kinds[] = {
      {"watch_spot",
       {"watch2_spot", "watch3_spot", "watch4_spot", "watch5_spot", "watch6_spot", "watch7_spot"},
       "object1",
       {"object2", "object3", "object4", "object5", "object6", "object7", "objectdraging"},
       "slot_watch",
       7,
       "cutscene3off",
       "door_panel_trigger",
       {0.25f, 0.2f}},
      {"plug_spot",
       {"plug2_spot", "plug3_spot", "plug4_spot", "plug5_spot"},
       "zs1",
       {"zs2", "zs3", "zs4", "zs5", "lastsytemon"},
       "slot_plug",
       5,
       "lastone",
       "ports_zs_trigger",
       {0.16f, -0.05f}},
  };
  Driver driver;
  Solver solver(driver, kLevel);
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.first);
    solver.PlayUntil("the first to take", [&] { return driver.PointOn(kind.first).has_value(); });
    driver.Wait(1);
    // A second one tapped while the first flies to the bar is not taken again.
    const Vec2 second = *driver.PointOn(kind.others.front());
    driver.Tap(kind.first);
    driver.Wait(0.5f);
    driver.Tap(second);
    driver.Wait(5);
    for (const char* other : kind.others)
      EXPECT_FALSE(driver.PointOn(other).has_value()) << other << " is still to be taken";
    ASSERT_NE(driver.Find(kind.slot), nullptr);
    EXPECT_EQ(driver.Find(kind.slot)->Get<level::InventorySlot>()->CurrentCount(), kind.count);
    // Let go from the room on the door or the ports, right of the first bed or port, it goes in.
    solver.PlayUntilFlag(kind.room);
    solver.Settle();
    driver.Wait(1);
    const Vec2 there = driver.Find(kind.trigger)->WorldBounds().At(Vec2{0.5f, 0.5f} + kind.along);
    driver.Drag(driver.Reach(kind.slot), there);
    driver.Wait(4);
    EXPECT_TRUE(solver.Hub().HasFlag(kind.placed)) << "the drop from the room was refused";
    solver.PlayUntilFlag(kind.placed);
    solver.Settle();
    for (const bool reopened : {false, true}) {
      if (reopened) {
        solver.Reopen();
        solver.Settle();
      }
      for (const char* flag : kind.alsoPlaced) EXPECT_TRUE(solver.Hub().HasFlag(flag)) << flag;
      EXPECT_EQ(driver.Find(kind.slot), nullptr) << "some are left in the bar" << (reopened ? ", reopened" : "");
    }
  }
  solver.Solve();
}

// The steel door gives once the safe's plugs are taken: its lock's lamp turns from red to green then, and stays green
// in a reopened level.
TEST(Level1110, TheSteelDoorsLampTurnsGreenOnceThePlugsAreTaken) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto green = [&] {
    const Object* lamp = driver.Find("door_lamp");
    return lamp && lamp->Find("free")->IsVisible() && !lamp->Find("held")->IsVisible();
  };
  solver.PlayUntilFlag("dragsolvingcompleted");
  solver.Settle();
  EXPECT_FALSE(green()) << "the door shows itself free before the plugs are taken";
  solver.PlayUntilFlag("Letter6");
  driver.Wait(3);
  EXPECT_TRUE(green()) << "nothing on the door changed as the plugs were taken";
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(green()) << "reopened";
}

// Quick taps on a reel of the last system's first stage each turn it: none is lost while the reel still shakes from
// the tap before.
TEST(Level1110, QuickTapsOnAReelAllTurnIt) {
  Driver driver;
  Solver solver(driver, kLevel);
  const auto reels = [] {
    const puzzles::StagePath* path = FindByType<puzzles::StagePath>(Search::kVisible);
    return path && path->Stage() == 1 && !path->IsWalking();
  };
  solver.PlayUntil("the reels", reels);
  driver.Wait(1);
  puzzles::StagePath& path = Mechanic<puzzles::StagePath>(driver, nullptr);
  puzzles::StagePathRules::Reels expected = path.ReelsNow();
  const Vec2 reel = Reach(driver, *path.reels[0]);
  for (int tap = 0; tap < 3; ++tap) {
    if (!expected.IsSolved()) expected.Turn(0);
    driver.Tap(reel);
    driver.Wait(0.05f);
  }
  EXPECT_EQ(path.ReelsNow().at, expected.at);
}

// The last system's second stage shows where each sign lies for a few seconds before it covers them, so that the
// order is found by memory rather than by trial.
TEST(Level1110, EachStationShowsItselfSolvedAndTheHiddenSignsShowBeforeTheyAreCovered) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the reels", [] {
    const puzzles::StagePath* path = FindByType<puzzles::StagePath>(Search::kVisible);
    return path && path->Stage() == 1 && !path->IsWalking();
  });
  driver.Wait(1);
  puzzles::StagePath& path = Mechanic<puzzles::StagePath>(driver, nullptr);
  ASSERT_GT(path.peekSeconds, 1);
  for (size_t reel = 0; reel < path.reels.size(); ++reel) {
    for (int turns = 0; path.ReelsNow().at[reel] != path.ReelsNow().wins[reel] && turns < 8; ++turns) {
      driver.Tap(Reach(driver, *path.reels[reel]));
      driver.Wait(path.spinSeconds + 0.2f);
    }
  }
  // The solved station stays on the screen a moment before the order walks on to the next.
  ASSERT_GT(path.solvedSeconds, 0.5f);
  driver.Wait(0.2f);
  EXPECT_EQ(path.Stage(), 1);
  EXPECT_TRUE(path.stageViews[0]->IsVisible()) << "the solved reels went at once";
  for (int waits = 0; (path.Stage() != 2 || path.IsWalking()) && waits < 100; ++waits) driver.Wait(0.05f);
  ASSERT_EQ(path.Stage(), 2);
  const auto& order = path.OrderNow().order;
  for (size_t place = 0; place < path.covers.size(); ++place) {
    EXPECT_FALSE(path.covers[place]->IsVisible()) << "a sign is covered at once";
    const std::vector<Object*> signs = path.places[place]->Children();
    EXPECT_TRUE(signs.at(order[place])->IsVisible()) << "the sign of place " << place << " does not show";
  }
  // Long enough to be found on the screen and read, four signs, before they go under.
  driver.Wait(3);
  for (const Ref<Object>& cover : path.covers) EXPECT_FALSE(cover->IsVisible()) << "the signs were covered too soon";
  driver.Wait(path.peekSeconds - 3);
  for (const Ref<Object>& cover : path.covers) EXPECT_TRUE(cover->IsVisible()) << "the signs were never covered";
  const Ref<Object> first = path.covers[std::ranges::find(order, 0) - order.begin()];
  TapOn(driver, *first);
  driver.Wait(0.1f);
  EXPECT_EQ(path.OrderNow().next, 1);
  EXPECT_FALSE(first->IsVisible());
}

}  // namespace
}  // namespace tolv::playtest
