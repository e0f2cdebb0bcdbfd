#include <gtest/gtest.h>

#include "level/core/base_level_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/eye_catcher.h"
#include "levels/bulb_rows.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1105;

// The bulb, pressed where the solver stands at each stage, leads to the first thing that the room still wants: in
// the hall with the key in hand to the cabinet, in the study to the safe, and once the book takes words to its
// button.
TEST(Level1105, TheBulbLeadsToTheFirstThingEachRoomStillWants) {
  const BulbStage stages[] = {
      {6, 306793, nullptr, true},       // the hall's key in hand, to the cabinet
      {790626, 325752, nullptr, true},  // in the study, to the safe
      {-1, 46},                         // the book open to its words, to its button
  };
  ExpectBulbAtStages(kLevel, stages);
}

// The bulb at every step of the Lindqvist house, where the player stands once the step is done: the front door's
// tap and window; the hall's key, cabinet, jewel box and portrait; Clara's room and its dresser; the study's safe and
// ledger; and, once the phone has shown the last task done, the book.
constexpr BulbRow kPendant[] = {
    {"tap front_door_spot", "tap"},
    {"", "tap"},  // the task card, put away by the bulb's press, no longer covers the tap
    {"tap tap_spot", "window_zs"},
    {"tap window_zs_trigger", "latch_seen"},
    {"tap house_window_spot", "out", nullptr, "hall"},
    {"out", "hall"},
    {"tap hall_trigger", "hall_key"},
    {"tap hall_key_spot", "cabinet_zs"},
    {"tap cabinet_zs_trigger", "cabinet.lock", nullptr, "cabinet_zs"},
    {"cabinet.lock", "cabinet_lock", nullptr, "portrait_zs"},
    {"cabinet_lock", "jewel_box"},
    {"jewel_box", "pendant"},
    {"tap pendant_spot", "out", nullptr, "clara_room"},
    {"out", "portrait_zs", nullptr, "clara_room"},
    {"tap portrait_zs_trigger", "out", nullptr, "clara_room"},
    {"out", "clara_room"},
    {"tap clara_room_trigger", "music_box_look"},
    {"tap dresser_zs_trigger", "music_box_look"},
    {"tap music_box_spot", "watch_board", nullptr, "dresser_zs"},
    {"watch_board", "diary_open"},
    {"diary_open", "diary_read"},
    {"tap open_diary_spot", "out", nullptr, "study"},
    {"out", "study"},
    {"tap study_trigger", "safe_zs"},
    {"tap safe_zs_trigger", "ledger_open", nullptr, "safe_zs"},
    {"ledger_open", "ledger_read"},
    {"tap ledger_spot", "out", nullptr, "#46"},
    {"flag AllTaskShown", "#46"},
    {"tap book_button", "#47", nullptr, "#46"},
    {"tap book_cover", "#48", nullptr, "#46"},
};

TEST(Level1105, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1105, kPendant); }

// The same, with the level dropped after each step and opened again from its files.
TEST(Level1105, TheBulbAtEveryStepShowsTheStepThatComesNextAlsoOnceReopened) {
  ExpectBulbAtEveryRow(1105, kPendant, BulbWalk::kReopened);
}

// The study's door stands at the end of Clara's room from the first visit and says why it waits; her diary's last
// page sends Voss there, and as its close-up shuts the door swings open, draws the eye and leads into the study.
// (The way in is armed only once the door has opened.)
TEST(Level1105, TheStudyDoorIsDrawnFromTheStartAndTheDiarySendsVossThrough) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Letter9");
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  driver.Tap("study_door_remark");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("First I want to know what Clara kept in here.")) << "the shut door answers";
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 2) << "the shut door leads nowhere yet";
  solver.PlayUntilFlag("Letter12");
  solver.Settle();
  EXPECT_TRUE(driver.Shows("in the study next door")) << "the diary says where to go";
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 2}]");
  const std::vector<Object*> caught = FindByType<level::EyeCatcher>()->Caught();
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0]->name, "study_door");
  driver.Tap("study_trigger");
  driver.Expect("the study", [&] { return solver.Hub().CurrentBGIndex == 3; });
  solver.Solve();
}

// The garden answers each thing as it happens: the tap's line comes as the wheel stops, even while an earlier line
// stands, and once the door is open Brandt's barrier stands aside under the window rather than across the doorway, as
// the latch's line says Voss moved it.
TEST(Level1105, TheGardenTapAnswersAtOnceAndTheBarrierIsSetAside) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("1105_Cutscene1End");
  solver.Settle();
  driver.Tap("tape_remark");
  driver.Wait(0.3f);
  ASSERT_TRUE(driver.Shows("A police barrier."));
  const float across = driver.Find("tape")->position.x;
  driver.Tap("tap_spot");
  driver.Wait(0.8f);
  EXPECT_TRUE(driver.Shows("The tap turns.")) << "the tap's line lags the tap";
  solver.PlayUntilFlag("DoorOpened");
  driver.Expect(
      "the latch's line", [&] { return driver.Shows("move Brandt's barrier aside"); }, 3);
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 2}]");
  EXPECT_GT(driver.Find("tape")->position.x - across, 200) << "the barrier still stands across the door";
  EXPECT_TRUE(driver.PointOn("tape_remark").has_value()) << "the barrier set aside is hidden";
  solver.Solve();
}

// The key's line is said over the dials it names, once their close-up has taken the screen (said in the cabinet's, it
// went with it); and the pendant let go on the safe says that the safe opens.
TEST(Level1105, TheKeyAndThePendantSayWhatTheyOpenedWhereItShows) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("KeyDragged");
  driver.Wait(1.5f);
  EXPECT_TRUE(driver.Shows("four picture dials still hold the doors"));
  EXPECT_TRUE(driver.PointOn("d1").has_value()) << "the dials are not on screen";
  solver.PlayUntilFlag("PendantCollected");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("the safe's door swings open"));
  solver.Solve();
}

// The front door open, the phone shows the first task done at once; Morrow's ledger read, the second a second later.
TEST(Level1105, TheTasksShowAsDoneWhenTheirStepsSay) {
  Driver driver;
  Solver solver(driver, kLevel);
  const level::TaskManager& tasks = *solver.Hub().taskManager;
  for (const auto& [flag, after] : {std::pair{"ShowTaskOneCompleted", 0.f}, std::pair{"ShowTaskTwoCompleted", 1.f}}) {
    SCOPED_TRACE(flag);
    solver.PlayUntilFlag(flag);
    driver.Wait(after + 0.1f);
    EXPECT_TRUE(tasks.IsCompleting()) << "not shown done yet";
    solver.Settle();
  }
}

// The music box's red posts stand down while a watch holds either red pad, and rise as the last one leaves; the
// green ones stand until a watch reaches the green pad. A post that is down still shows its slot.
TEST(Level1105, TheMusicBoxPostsDropWhileAWatchHoldsAPadOfTheirColour) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Letter9");
  solver.Settle();
  driver.Tap("music_box_spot");
  driver.Expect("the lid", [&] { return driver.PointOn("copper_watch.left").has_value(); });
  const auto standing = [&](std::string_view post) { return driver.Find(std::string(post) + ".raised") != nullptr; };
  EXPECT_FALSE(standing("red_post_1")) << "the copper watch starts on a red pad";
  for (const char* slot : {"red_post_1.slot", "red_post_2.slot", "green_post_1.slot"}) {
    EXPECT_NE(driver.Find(slot), nullptr) << slot << " is not drawn";
  }
  EXPECT_TRUE(standing("green_post_1"));
  solver.Run("[{tap: copper_watch.left, pause: 0.8}]");
  EXPECT_TRUE(standing("red_post_1"));
  EXPECT_TRUE(standing("red_post_2"));
  solver.Run("[{tap: copper_watch.left, pause: 0.8}]");
  EXPECT_FALSE(standing("red_post_1")) << "the other red pad";
  solver.Run(
      "[{tap: silver_watch.left, pause: 0.8}, {tap: silver_watch.up, pause: 0.8}, {tap: gold_watch.left, pause: 0.8},"
      " {tap: gold_watch.left, pause: 0.8}, {tap: gold_watch.left, pause: 0.8}, {tap: gold_watch.left, pause: 0.8}]");
  EXPECT_FALSE(standing("green_post_1")) << "the gold watch holds the green pad";
  driver.Tap("watch_board.view.tools.reset");
  driver.Wait(1);
  EXPECT_FALSE(standing("red_post_1"));
  EXPECT_TRUE(standing("green_post_1"));
  solver.PlayUntilFlag("BG3_PuzzleCompleted");
  solver.Solve();
}

// The pendant let go on the music box before the drawer opens says what holds the drawer and how the box opens; once
// the drawer is open the dresser says so.
TEST(Level1105, TheMusicBoxRefusesThePendantAndTheDresserSaysItsDrawerIsOpen) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Letter9");
  solver.Settle();
  driver.Drag(driver.Reach("slot_pendant"), *driver.PointOn("music_box_spot"));
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Not with the pendant: the top drawer is held shut by a catch in the music box"));
  solver.PlayUntilFlag("BG3_PuzzleCompleted");
  solver.Settle();
  driver.Tap("dresser_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("The top drawer stands open now."));
  EXPECT_FALSE(driver.Shows("held shut"));
  solver.Solve();
}

// The second book that the pendant opens records itself and the first task's end; a level opened again after it has
// the pendant spent, both books, and the phone's task where they left it.
TEST(Level1105, TheSecondBookIsRecordedAndComesBackSo) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("PendantCollected");
  solver.Settle();
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("ClaraBookCollected"));
  EXPECT_TRUE(solver.Hub().HasFlag("MorbiusBookCollected"));
  EXPECT_TRUE(solver.Hub().HasFlag("TaskOneCompleted"));
  const int task = solver.Hub().taskManager->CurrentTaskIndex;
  solver.Reopen();
  solver.Settle();
  level::InventoryObjectManager& items = *solver.Hub().inventoryObjectManager;
  const auto pendant = std::ranges::find(items.InventoryObject, "pendant", &level::InventoryObjects::Name);
  ASSERT_NE(pendant, items.InventoryObject.end());
  EXPECT_FALSE(items.SlotHolding(pendant->UniqueID)) << "a spent pendant came back";
  EXPECT_EQ(solver.Hub().taskManager->CurrentTaskIndex, task);
  solver.Solve();
}

}  // namespace
}  // namespace tolv::playtest
