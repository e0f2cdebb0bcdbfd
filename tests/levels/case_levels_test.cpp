#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/label.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/frames/mini_game_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"
#include "level/interaction/steps/eye_catcher.h"
#include "levels/bulb_rows.h"
#include "playtest/menu_steps.h"
#include "playtest/monkey.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"
#include "puzzles/lever_sequence.h"
#include "puzzles/stealth_maze.h"

namespace tolv::playtest {
namespace {

class CaseLevel : public testing::TestWithParam<int> {};

// Played plain, every level is solved by ProgressBar's test, which also plays it to its end.
TEST_P(CaseLevel, IsSolvedWithSkips) {
  Driver driver;
  Solve(driver, GetParam(), true, false);
}

TEST_P(CaseLevel, IsSolvedThoughTheGameIsDropped) {
  Driver driver;
  Solve(driver, GetParam(), false, true);
}

TEST_P(CaseLevel, IsStillSolvedAfterAMonkey) {
  Driver driver;
  Monkey(driver, 400, GetParam());
  Solve(driver, GetParam());
}

// The bar counts the case's steps and the book's share: as the book opens, the bar is not yet full, and what is left
// is at least the book's share (a step at the least), the rest being what follows the book (Between Floors' telephone).
TEST_P(CaseLevel, LeavesTheBooksShareOfTheProgressBarToTheBook) {
  Driver driver;
  Solver(driver, GetParam()).PlayUntil("the book's pages", [&] { return driver.Find("book_pages") != nullptr; });
  auto& hub = *FindByType<level::BaseLevelManager>();
  const int share = std::max(FindByType<puzzles::CaseBook>()->progressSteps, 1);
  EXPECT_GE(hub.progressManager->StepsLeft(), share);
  EXPECT_LT(hub.progressManager->ProgressBarValue(), 100);
}

// Outside a cut scene a skip would end the level.
TEST_P(CaseLevel, OffersNoSkipOutsideItsCutScenes) {
  Driver driver;
  Solver solver(driver, GetParam());
  solver.Settle();
  EXPECT_FALSE(driver.PointOn("cutscene_skip"));
  EXPECT_FALSE(solver.Hub().HasFlag(fmt::format("L{}_LevelComplete", GetParam())));
}

// With every hint done there is none in order, and the tables must not lean on one.
TEST_P(CaseLevel, AHintButtonWithNothingLeftToShowShowsNothing) {
  Driver driver;
  Solver solver(driver, GetParam());
  solver.Settle();
  // The Night Drive opens on its drive, which covers the hint button.
  if (auto* drive = FindByType<level::MiniGameManager>(); drive && drive->IsOpen()) drive->Close();
  driver.Wait(1);
  level::BaseHintManager& hints = *solver.Hub().baseHintManager;
  for (level::HintClueObjects& hint : hints.hintClueObjects) hint.IsCompleted = true;
  ASSERT_EQ(hints.GetCurrentHintInOrder(), nullptr);
  PressBulb(driver, solver);
  EXPECT_FALSE(hints.pointer->HintGameObject->IsVisible());
}

INSTANTIATE_TEST_SUITE_P(Levels, CaseLevel,
                         testing::Values(1091, 1092, 1093, 1094, 1095, 1096, 1097, 1098, 1099, 1100, 1101, 1102, 1103,
                                         1104, 1105, 1106, 1107, 1108, 1109, 1110));

// The bulb at every step of Yesterday's News, where the player stands once the step is done: the newsroom's heaps in
// the order that the crowbar and the camera allow, the darkroom's light table and the page it makes, the trays; the
// archive's blood, spread, safe and print, and Vera's notes; and once the book is unlocked its button, its cover and
// its first blank.
constexpr BulbRow kYesterdaysNews[] = {
    {"", "cloth_heap"},
    {"tap cloth_heap_trigger", "look camera.head"},
    {"tap camera_head_spot", "rod"},
    {"tap small_rod_spot", "metal_heap"},
    {"tap metal_heap_trigger", "junk_seen", nullptr, "metal_heap"},
    {"tap junk_spot", "junk", nullptr, "metal_heap"},
    {"junk", "vera_camera", nullptr, "metal_heap"},
    {"tap under_junk_spot", "out", nullptr, "cloth_heap"},
    {"out", "cloth_heap"},
    {"tap cloth_heap_trigger", "coat_seen", nullptr, "cloth_heap"},
    {"tap coat_spot", "coat", nullptr, "cloth_heap"},
    {"coat", "scraps", nullptr, "cloth_heap"},
    {"tap under_coat_spot", "out", nullptr, "darkroom"},
    {"out", "darkroom"},
    {"tap darkroom_trigger", "light_table"},
    {"pieces", "headline_read", nullptr, "front_page"},
    {"tap headline_spot", "photo_read", nullptr, "front_page"},
    {"tap dinner_photo_spot", "date_read", nullptr, "front_page"},
    {"tap date_spot", "out", nullptr, "trays"},
    {"out", "trays"},
    {"trays", "archive"},
    {"tap archive_trigger", "look blood"},
    {"tap bloodstain_trigger", "look blood"},
    {"tap blood_spot", "out", nullptr, "spread_read"},
    {"out", "spread_read"},
    {"tap inner_page_trigger", "spread_read"},
    {"tap spread_spot", "out", nullptr, "wheels"},
    {"out", "wheels"},
    {"tap wheels_trigger", "code", nullptr, "wheels"},
    {"code", "look watcher", nullptr, "notes_read"},
    {"tap watcher_spot", "out", nullptr, "#53"},
    {"out", "notes_read", nullptr, "#53"},
    {"tap notes_trigger", "notes_read", nullptr, "#53"},
    {"flag task task1 0", "#53"},  // once the phone has shown her task done,
    {"tap book_button", "#54", nullptr, "#53"},
    {"tap book_cover", "#55", nullptr, "#53"},
};

TEST(Level1094, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1094, kYesterdaysNews); }

// The same in a level dropped after each step and opened again.
TEST(Level1094, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1094, kYesterdaysNews, BulbWalk::kReopened);
}

// With the crowbar in hand, the bulb pressed under the coat sends the player to the heap of metal first, as the room
// does: the camera under the junk is what the newsroom gives up before the scraps.
// Vera's task is ticked with a line that says what its three findings tell of her.
TEST(Level1094, VerasTaskIsDoneWithWhatItsFindingsSay) {
  Driver driver;
  Solver solver(driver, 1094);
  solver.PlayUntilFlag("ShowTaskTwoCompleted");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("Vera was taken from here"));
  solver.Solve();
}

TEST(Level1094, UnderTheCoatTheBulbSendsTheCrowbarToTheJunkFirst) {
  constexpr BulbRow rows[] = {{"rod", "metal_heap"}, {"tap cloth_heap_trigger", "metal_heap"}};
  ExpectBulbAtEveryRow(1094, rows);
}

// The bulb at every step of The Card Room, where the player stands once the step is done: the street's steps to the
// club's hatch and bolts, and the first chip; the hall; the office's papers, desk and safe, and the chips there; the
// cashier, once all five chips are in the bar; the plaque and the duel; the cellar's file; and once the book is
// unlocked its button, its cover and its first blank.
constexpr BulbRow kHouseHand[] = {
    {"tap handset", "amir_first"},
    {"tap amir_spot", "bell"},
    {"tap bell_spot", "tournament"},
    {"tap poster_spot", "boot_open"},
    {"tap coupe_spot", "evidence_box.lid"},
    {"tap box_zs_trigger", "evidence_box.lid"},
    {"tap evidence_box_lid_spot", "evidence_tag"},
    {"tap tag_spot", "member_card"},
    {"tap member_card_spot", "card_reader.slot"},
    {"card_reader.slot", "dag_at_hatch"},
    {"tap hatch_eyes_spot", "bolts"},
    {"tap club_door_door_spot", "chip"},
    {"tap mat_chip_spot", "out", nullptr, "hall"},
    {"out", "hall"},
    {"tap hall_trigger", "dag_first"},
    {"tap dag_spot", "chip"},
    {"tap chip_spot", "house_man_first"},
    {"tap house_man_spot", "corridor"},
    {"corridor", "office"},
    {"tap office_trigger", "receipts"},
    {"tap papers_spot", "lucky_hand"},
    {"tap house_hand_spot", "hidden_button"},
    {"tap desk_zs_trigger", "hidden_button"},
    {"tap hidden_button_spot", "safe_board"},
    {"safe_board", "chip"},
    {"tap chip2_spot", "owner_note"},
    {"tap safe_note_spot", "out", nullptr, "chip"},
    {"out", "chip"},
    {"tap chip3_spot", "chip"},
    {"tap chip4_spot", "paid"},
    {"tap office_to_hall_trigger", "paid"},
    {"tap cashier_zs_trigger", "paid_up", nullptr, "paid"},  // from the hall, the first chip into the cage
    {"#439735", "paid"},
    {"#117354", "paid"},
    {"#694973", "paid_up"},
    {"paid_up", "plaque"},
    {"tap plaque_spot", "out", nullptr, "dag_table.felt"},
    {"out", "dag_table.felt"},
    {"tap dag_table_zs_trigger", "dag_table.felt"},
    {"dag_table.felt", "duel"},
    {"duel", "out", nullptr, "cellar"},
    {"out", "cellar"},
    {"tap handset", "cellar"},
    {"tap cellar_trigger", "read_file"},
    {"tap file_zs_trigger", "out"},
    {"out", "#44"},
    {"tap book_button", "#45"},
    {"tap book_cover", "#46"},
};
TEST(Level1102, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1102, kHouseHand); }

// The same in a level dropped after each step and opened again.
// Up to the cellar's door: the walk would then tap the phone's card for the duel, which a level opened again does not
// show, and the book, which it shows shut; those rows are the fresh walk's.
TEST(Level1102, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1102, std::span(kHouseHand).first(42), BulbWalk::kReopened);
}

// The Foundation's file is read as its close-up opens, with no tap on its page: Voss reads it out, its word goes to the
// book, and the book opens.
TEST(Level1102, TheFileIsReadAsItOpens) {
  Driver driver;
  Solver solver(driver, 1102);
  solver.PlayUntil("the cellar", [&] { return driver.PointOn("file_zs_trigger").has_value(); });
  solver.Settle();
  ASSERT_FALSE(solver.Hub().HasFlag("Text12Played"));
  driver.Tap("file_zs_trigger");
  driver.WaitFor([&] { return solver.Hub().HasFlag("Text12Played"); }, 5);
  EXPECT_TRUE(solver.Hub().HasFlag("Text12Played"));
  EXPECT_TRUE(solver.Hub().HasFlag("Letter10"));
  EXPECT_TRUE(solver.Hub().HasFlag("FileReadAsOpened"));
  solver.Solve();
}

// The bulb at every step of The Watchmaker, where the player stands once the step is done: the counter's badge and
// list, Osk and his listening set, the attic's key and the window case, the music box and the vice, the brass case
// for Osk, the trunk and Osk's book; and once the book is unlocked its button, its cover and its first blank.
constexpr BulbRow kWatchmaker[] = {
    {"tap counter_zs_trigger", "badge_down"},
    {"badge_down", "list_down"},
    {"list_down", "bg1tobg2"},
    {"tap bg1tobg2_trigger", "osk_talk"},
    {"tap osk_spot", "set_zs"},
    {"tap set_zs_trigger", "cables"},
    {"cables", "attic"},
    {"tap attic_trigger", "small_key"},
    {"tap small_key_spot", "case_open"},
    {"tap attic_to_workshop_trigger", "case_open"},
    {"tap workshop_to_shop_trigger", "case_open"},
    {"case_open", "music_box"},
    {"tap music_box_spot", "screwdriver"},
    {"tap bg1tobg2_trigger", "screwdriver"},
    {"tap screwdriver_spot", "box_in_vice"},
    {"tap vice_zs_trigger", "box_in_vice"},
    {"box_in_vice", "works_out"},
    {"works_out", "brass_case"},
    {"tap empty_case_spot", "out", nullptr, "give_case"},
    {"out", "give_case"},
    {"flag cutscene4off", "trunk_key"},
    {"tap trunk_key_spot", "trunk_open"},
    {"tap cellar_to_workshop_trigger", "trunk_open"},
    {"tap attic_trigger", "trunk_open"},
    {"trunk_open", "osk_book"},
    {"tap osk_book_spot", "notes_read"},
    {"tap slot_osk_book", "out", nullptr, "#49"},
    {"out", "#49"},
    {"tap book_button", "#50"},
    {"tap book_cover", "#51"},
};
TEST(Level1103, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1103, kWatchmaker); }

// The same in a level dropped after each step and opened again.
// Up to the book's button: the book's own rows are the fresh walk's, as a level opened again shows it shut.
TEST(Level1103, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1103, std::span(kWatchmaker).first(std::size(kWatchmaker) - 2), BulbWalk::kReopened);
}

// The bulb at every step of the summer house, where the player stands once the step is done: the drive, the car's
// boot, Clara's fuse and the motor; the parlour's brick, desk and cupboard, the gift and the tin, the music box's
// discs; the radio room's candle, card, terminal and plan; and, once the phone has shown the last task done, the book.
constexpr BulbRow kNightDrive[] = {
    {"drive", "yard_car.boot"},
    {"tap boot_zs_trigger", "yard_car.boot"},
    {"tap yard_car_boot_spot", "screwdriver"},
    {"tap screwdriver_spot", "out", nullptr, "fuse"},
    {"out", "fuse"},
    {"tap clara_zs_trigger", "fuse"},
    {"tap clara_fuse_spot", "out", nullptr, "box_open"},
    {"out", "box_open"},
    {"tap motor_zs_trigger", "box_open"},
    {"box_open", "fuse_in"},
    {"fuse_in", "wheels"},
    {"wheels", "parlour"},
    {"tap parlour_trigger", "loose_brick"},
    {"tap fireplace_brick_spot", "brick_out"},
    {"tap brick_zs.fireplace_brick_spot", "cabinet_key"},
    {"tap cabinet_key_spot", "out", nullptr, "desk.drawer1"},
    {"out", "desk.drawer1"},
    {"tap desk_zs_trigger", "desk.drawer1"},
    {"tap desk_drawer1_spot", "pliers"},
    {"tap pliers_spot", "out", nullptr, "cupboard_open"},
    {"out", "cupboard_open"},
    {"cupboard_open", "chest_open"},
    {"tap cupboard_zs_trigger", "chest_open"},
    {"chest_open", "robot"},
    {"tap robot_spot", "out", nullptr, "gift"},
    {"out", "gift"},
    {"tap gift_spot", "ribbon_off"},
    {"tap slot_gift", "ribbon_off"},
    {"tap box_ribbon_spot", "tin"},
    {"tap tin_spot", "out", nullptr, "lid_off"},
    {"out", "lid_off"},
    {"tap slot_tin", "lid_off"},
    {"lid_off", "tissue_up"},
    {"tap tin_open_tissue_spot", "bird"},
    {"tap bird_spot", "out", nullptr, "robot_on"},
    {"out", "robot_on"},
    {"tap music_zs_trigger", "robot_on"},
    {"robot_on", "bird_on"},
    {"bird_on", "swap_step"},
    {"tap discs_zs_trigger", "swap_step"},
    {"swap_step", "lighter"},
    {"tap lighter_spot", "candle"},
    {"tap candle_spot", "out", nullptr, "radio_room"},
    {"out", "radio_room"},
    {"tap radio_room_trigger", "candle_in"},
    {"tap holder_zs_trigger", "candle_in"},
    {"candle_in", "candle_lit", nullptr, "card"},
    {"candle_lit", "out", nullptr, "card"},
    {"out", "card"},
    {"tap card_zs_trigger", "card"},
    {"tap card_pin_card_spot", "terminal_zs"},
    {"tap flame_zs_trigger", "card_warmed"},
    {"card_warmed", "out", nullptr, "login_shown"},
    {"out", "login_shown"},
    {"tap terminal_zs_trigger", "login_shown"},
    {"tap terminal_keyboard_spot", "login_read"},
    {"tap login_zs_trigger", "login"},
    {"login", "files_read"},
    {"tap files_spot", "copied"},
    {"copied", "out", nullptr, "floor_seen"},
    {"out", "floor_seen"},
    {"tap plan_zs_trigger", "floor_seen"},
    {"tap plan_screen_floor12_spot", "out", nullptr, "#56"},
    {"flag AllTaskShown", "#56"},
    {"tap book_button", "#57"},
    {"tap book_cover", "#58"},
};

TEST(Level1108, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1108, kNightDrive); }

// The same, with the level dropped after each step and opened again from its files, up to the candle set in its
// holder: reopened there, the bulb goes to the card on the board before the lighter, and the walk to each row after
// takes the card first, so that the card's own rows are not reached again.
TEST(Level1108, TheBulbAtEveryStepShowsTheStepThatComesNextAlsoOnceReopened) {
  ExpectBulbAtEveryRow(1108, std::span(kNightDrive).first(47), BulbWalk::kReopened);
}

// The headline's word brings the two that follow from it, each once; the month comes with the page's date.
TEST(Level1094, AWordBringsItsFollowUpsInTurn) {
  Driver driver;
  Solver solver(driver, 1094);
  solver.PlayUntilFlag("Letter8");
  solver.Settle();
  for (const char* word : {"Letter9", "Letter12"}) EXPECT_TRUE(solver.Hub().HasFlag(word)) << word;
  EXPECT_FALSE(solver.Hub().HasFlag("Letter15")) << "October is read off the date";
  EXPECT_FALSE(solver.Hub().HasFlag("Letter16")) << "that one follows the photograph";
  solver.PlayUntilFlag("BG3_SolvingClueSeen");
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("Letter15"));
}

// The admission card gives three words: they come up together while the card is open, and none is left to come up
// after it, over whatever is tapped next. The card itself, found alone, showed its own word alone.
TEST(Level1098, TheAdmissionCardsThreeWordsComeUpTogetherWhileItIsOpen) {
  const std::vector<std::string> card = {"no name", "a violin case", "22 December"};
  const auto showing = [](Driver& driver, const std::string& word) {
    return std::ranges::count(driver.Texts(), word) == 1;
  };
  Driver driver;
  Solver solver(driver, 1098);
  solver.PlayUntilFlag("Letter12");
  driver.Wait(0.6f);
  EXPECT_TRUE(showing(driver, "an admission card"));
  for (const std::string& word : card) EXPECT_FALSE(showing(driver, word)) << word;
  solver.Settle();

  driver.Tap("slot_admission_card");
  driver.Wait(0.8f);
  ASSERT_TRUE(driver.Shows("Belongings: one coat, one violin case")) << "the card is open";
  for (const std::string& word : card) EXPECT_TRUE(showing(driver, word)) << word;
  driver.Wait(4);  // a second to grow, a second for each word to stand, then the flight into the book
  for (const std::string& word : card) EXPECT_FALSE(showing(driver, word)) << word << " is in the book";
  driver.Wait(3);
  for (const std::string& word : card) EXPECT_FALSE(showing(driver, word)) << word << " came up again";
}

// The crowbar let go on the heap in the room, before the heap has been looked at up close, says that it wants that
// closer look, not that something else must come first.
TEST(Level1094, TheCrowbarInTheRoomAsksForACloserLookFirst) {
  Driver driver;
  Solver solver(driver, 1094);
  solver.PlayUntil("the crowbar", [&] { return driver.PointOn("slot_rod").has_value(); });
  solver.Settle();
  driver.Drag("slot_rod", "metal_heap_trigger");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("I want a closer look at it before I put the crowbar to it."));
  solver.Solve();
}

// Her camera opened over the tray says that its film is gone, and the film's word comes then, not as the camera is
// picked up. While the torn page is still in pieces the line points to it; once it is pieced, no longer.
TEST(Level1094, TheCameraOpenedOverTheTraySaysWhatIsLeftToDo) {
  {
    Driver driver;
    Solver solver(driver, 1094);
    solver.PlayUntilFlag("door darkroom 0");
    solver.Settle();
    EXPECT_FALSE(solver.Hub().HasFlag("Letter2")) << "the film is not yet known gone";
    driver.Drag("slot_vera_camera", "trays_spot");
    driver.Wait(0.8f);
    EXPECT_TRUE(driver.Shows("before he buried it"));
    EXPECT_TRUE(driver.Shows("pieced together on her work table"));
    solver.Settle();
    EXPECT_TRUE(solver.Hub().HasFlag("Letter2"));
    solver.Solve();
  }
  Driver driver;
  Solver solver(driver, 1094);
  solver.PlayUntilFlag("BG2_PuzzleCompletd");
  solver.PlayUntilFlag("Letter10");
  driver.Wait(0.3f);
  EXPECT_TRUE(driver.Shows("before he buried it"));
  EXPECT_FALSE(driver.Shows("pieced together")) << "the page is pieced already";
}

// The mended front page says as it opens that its three parts are each read; in the archive the blood on the boards
// answers a tap made while the line of another thing still stands.
TEST(Level1094, TheFrontPageSaysItIsReadPartByPartAndTheBloodAnswersUnderALine) {
  Driver driver;
  Solver solver(driver, 1094);
  solver.PlayUntilFlag("BG2_PuzzleCompletd");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("each wants a look of its own"));
  solver.PlayUntil("the archive", [&] {
    return driver.PointOn("portrait_remark").has_value() && driver.PointOn("bloodstain_trigger").has_value();
  });
  driver.Tap("portrait_remark");
  driver.Wait(0.5f);
  ASSERT_TRUE(driver.Shows("sailing boat"));
  driver.Tap("bloodstain_trigger");
  driver.Wait(1);
  EXPECT_TRUE(driver.Find("zoom_close")) << "the tap on the blood only took the line away";
  solver.Solve();
}

// Amir's words over the blood are heard when it is found, not again each time the level opens.
TEST(Level1094, TheTalkOverTheBloodIsNotRepeatedOnOpening) {
  Driver driver;
  Solver solver(driver, 1094);
  solver.PlayUntilFlag("Dialog6");
  solver.Settle();
  solver.Reopen();
  driver.Wait(2);
  for (const std::string& text : driver.Texts()) EXPECT_EQ(text.find("if she's hurt"), std::string::npos) << text;
}

// Once Clara has denied it, the transmitter in the bar is named for her case, also when the level opens again.
TEST(Level1095, TheTransmitterIsNamedForClarasCaseOnceSheHasDeniedIt) {
  Driver driver;
  Solver solver(driver, 1095);
  const auto name = [&] {
    return std::string(solver.Hub().inventoryObjectManager->FindInventoryObject(190964)->LocalizationText);
  };
  solver.PlayUntilFlag("Letter10");  // the dressing room, before the case
  EXPECT_EQ(name(), "Tolv_L1095_item_transmitter");
  solver.PlayUntilFlag("change local text");
  solver.Settle();
  EXPECT_EQ(name(), "Tolv_L1095_Obj_4");
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(name(), "Tolv_L1095_Obj_4");
}

// A line said in the foyer stands below the guard and his bottle, not over them: its dark box would hide them whole.
TEST(Level1095, TheFoyersLinesLeaveTheGuardAndHisBottleInSight) {
  Driver driver;
  Solver solver(driver, 1095);
  solver.PlayUntilFlag("DelayTaskShow");
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap("desk_spot");
  driver.Wait(1);
  ASSERT_TRUE(driver.Shows("The guard's desk"));
  const Rect line = driver.Find("remark_line")->WorldBounds();
  for (const char* thing : {"foyer.guard", "foyer.bottle"}) {
    const Rect drawn = driver.Find(thing)->WorldBounds();
    const Rect covered = drawn.Intersection(line);
    const float hidden = covered.IsEmpty() ? 0 : covered.Size().x * covered.Size().y;
    EXPECT_LT(hidden, 0.25f * drawn.Size().x * drawn.Size().y) << thing;
  }
}

// The bottle's label stands on the line of remarks before its flashback takes the screen.
TEST(Level1095, TheBottlesLabelIsReadBeforeItsFlashback) {
  Driver driver;
  Solver solver(driver, 1095);
  solver.PlayUntilFlag("DelayTaskShow");
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap("zs_bottle_trigger");
  driver.Wait(1.5f);
  driver.Tap("bottle_spot");
  driver.Wait(3);
  EXPECT_TRUE(driver.Shows("Sleeping draught"));
  EXPECT_FALSE(solver.Hub().HasFlag("bottle cut scene start"));
  driver.Wait(3);
  EXPECT_TRUE(solver.Hub().HasFlag("bottle cut scene start"));
  solver.Solve();
}

// Closed before the label's time is up, the bottle's close-up plays its flashback then and there, so that a tap on
// the guard is not spent on it.
TEST(Level1095, TheBottlesFlashbackPlaysAsItsCloseUpCloses) {
  Driver driver;
  Solver solver(driver, 1095);
  solver.PlayUntilFlag("DelayTaskShow");
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap("zs_bottle_trigger");
  driver.Wait(1.5f);
  driver.Tap("bottle_spot");
  driver.Wait(2);
  driver.Tap("zoom_close");
  driver.Wait(1.5f);
  EXPECT_TRUE(solver.Hub().HasFlag("bottle cut scene start"));
  solver.Solve();
}

// The guard's screen in the foyer shows the camera's picture once the interference is cleared, also reopened.
TEST(Level1095, TheGuardsScreenShowsThePictureOnceCleared) {
  Driver driver;
  Solver solver(driver, 1095);
  solver.PlayUntilFlag("Letter3");
  EXPECT_EQ(driver.Find("monitor_picture"), nullptr);
  solver.PlayUntilFlag("PuzzleCompleted");
  solver.Settle();
  for (const bool reopened : {false, true}) {
    if (reopened) {
      solver.Reopen();
      solver.Settle();
    }
    solver.Run("[{if: inner_close, then: [inner_close]}, {if: zoom_close, then: [zoom_close]}]");
    EXPECT_NE(driver.Find("monitor_picture"), nullptr) << reopened;
  }
  solver.Solve();
}

// The hall door names the first of the foyer's things still waiting, the guard himself first; and once the bottle's
// flashback has shown what he was given, Voss turns to the guard if he has not yet been looked at up close.
TEST(Level1095, TheFoyerSendsVossBackToTheGuardAfterHisFlashback) {
  Driver driver;
  Solver solver(driver, 1095);
  solver.PlayUntilFlag("DelayTaskShow");
  solver.Settle();
  solver.PutTaskCardAway();
  driver.Tap("hall_door_spot");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("First the guard himself"));
  driver.Tap("zs_bottle_trigger");
  driver.Wait(1.5f);
  driver.Tap("bottle_spot");
  driver.Expect("the flashback", [&] { return solver.Hub().HasFlag("bottle cut scene start"); });
  solver.Settle();
  EXPECT_TRUE(driver.WaitFor([&] { return driver.Shows("Now the guard himself"); }, 3));
  EXPECT_FALSE(solver.Hub().HasFlag("Letter1"));
  solver.Solve();
}

// In the green room the glass on the side table opens the table's close-up, whose glass is the step; the table's
// drawer speaks for itself. The window behind the curtain, her way out, names what is still to be seen in the room and
// the chase waits for it, also in a level opened again.
TEST(Level1095, TheWindowSheRanThroughComesLastAndSaysWhatIsLeft) {
  for (const bool reopened : {false, true}) {
    Driver driver;
    Solver solver(driver, 1095);
    solver.PlayUntilFlag("door green_room 0");
    solver.Settle();
    driver.Tap("zs_cupboard_trigger");
    driver.Wait(1.5f);
    driver.Tap("cupboard_spot");
    driver.Wait(2);
    driver.Tap("cupboard_spot");
    driver.Wait(1);
    driver.Tap("zoom_close");
    driver.Wait(3);
    if (reopened) solver.Reopen();
    driver.Tap("zs_curtain_trigger");
    driver.Wait(1.5f);
    driver.Tap("curtain_spot");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("first the glass she left")) << reopened;
    EXPECT_FALSE(solver.Hub().HasFlag("Letter12")) << reopened;
    driver.Tap("zoom_close");
    driver.Wait(1.5f);

    driver.Tap("glass_spot");
    driver.Wait(1.5f);
    driver.Tap("right_table_remark");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("drawer empty")) << reopened;
    EXPECT_FALSE(solver.Hub().HasFlag("look zs_right_table 0")) << reopened;
    driver.Tap("glass_spot");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("steady her nerves")) << reopened;
    EXPECT_TRUE(solver.Hub().HasFlag("look zs_right_table 0")) << reopened;
    driver.Tap("zoom_close");
    driver.Wait(1.5f);

    driver.Tap("zs_curtain_trigger");
    driver.Wait(1.5f);
    driver.Tap("curtain_spot");
    driver.Wait(1);
    EXPECT_TRUE(driver.Shows("first the sofa")) << reopened;
    EXPECT_FALSE(solver.Hub().HasFlag("end cut scene start")) << reopened;
    solver.Solve();
  }
}

// The bulb at every step of Between Floors, where the player stands once the step is done: the room's next step in the
// level's order, or the door or close-up towards it, the close button once all in a close-up is done, and once the
// chest, the chair and the wire are read the case book's button, cover and blanks; the written book leaves the
// telephone's handset.
constexpr BulbRow kBetweenFloors[] = {
    {"", "look page"},  // the porter's book,
    {"look page", "out", nullptr, "look picture"},
    {"out", "look picture"},  // the camera,
    {"look picture", "out", nullptr, "look lift.needle"},
    {"out", "look lift.needle"},  // the floor dial,
    {"look lift.needle", "out", nullptr, "desk.drawer1"},
    {"out", "desk.drawer1"},  // the porter's drawer and its key,
    {"desk.drawer1", "lift_key"},
    {"lift_key", "out", nullptr, "lift.buttons"},
    {"out", "lift.buttons"},  // the key in the lift's panel,
    {"lift.buttons", "lift_car"},
    {"lift_car", "look sollid"},  // the car: Sollid, the hatch,
    {"look sollid", "out", nullptr, "hatch_view"},
    {"out", "hatch_view"},
    {"hatch_view", "out", nullptr, "bookcase.book"},
    {"out", "bookcase.book"},  // the bookcase in the lobby,
    {"bookcase.book", "machine_room"},
    {"machine_room", "look selector"},  // the machine room's four records,
    {"look selector", "out", nullptr, "look prints"},
    {"out", "look prints"},
    {"look prints", "tape"},
    {"tape", "out", nullptr, "look plan"},
    {"out", "look plan"},
    {"look plan", "service_door"},
    {"service_door", "floor_6a"},
    {"floor_6a", "look rosin"},  // floor 6A: the chair, the wire, the chest,
    {"look rosin", "out", nullptr, "look aerial"},
    {"out", "look aerial"},
    {"look aerial", "maze"},
    {"maze", "#36"},  // the chest opens in the room; then the case book,
    {"tap book_button", "#37", nullptr, "#36"},
    {"tap book_cover", "#38", nullptr, "#36"},
    {"flag BookSolved_1096", "telephone.handset"},  // and the telephone.
};

TEST(Level1096, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1096, kBetweenFloors); }

// The same in a level dropped after each step and opened again.
TEST(Level1096, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1096, kBetweenFloors, BulbWalk::kReopened);
}

// Reopened with the lift open, the level stands where the player was: in the lobby before the car was entered, and
// in the car once it was, though nothing has yet been said in it.
TEST(Level1096, ReopensInTheCarOnlyOnceItWasEntered) {
  Driver driver;
  Solver solver(driver, 1096);
  solver.PlayUntilFlag("Zoom4Solved");
  solver.Settle();
  ASSERT_EQ(solver.Hub().CurrentBGIndex, 0);
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 0) << "taken into the car before stepping in";
  solver.PlayUntil("the car", [&] { return solver.Hub().CurrentBGIndex == 1; });
  ASSERT_FALSE(solver.Hub().HasFlag("Text4Played"));
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 1);
}

// What the hatch says comes a moment after its close-up; quitting in that moment does not lose it, or the way on.
TEST(Level1096, TheHatchSpeaksAfterAQuitInTheMomentBeforeIt) {
  Driver driver;
  Solver solver(driver, 1096);
  solver.PlayUntil("the hatch's close-up", [&] { return solver.Hub().HasFlag("Zoom6Solved"); });
  ASSERT_FALSE(solver.Hub().HasFlag("Text5Played"));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("Text5Played"));
  EXPECT_TRUE(solver.Hub().HasFlag("Letter5"));
}

// The tanks drained, the sump's hatch that opens in the floor is said as its close-up comes up.
TEST(Level1107, DrainingTheTanksSaysThatTheSumpsHatchOpens) {
  Driver driver;
  Solver solver(driver, 1107);
  solver.PlayUntilFlag("BG3_PipeSolvingCompleted");
  EXPECT_TRUE(driver.WaitFor([&] { return driver.Shows("hatch in the floor swings open"); }, 3));
  solver.Solve();
}

// The porter's book is read as its close-up opens, with no tap on its page: the line, its word and the look are done.
TEST(Level1096, ThePortersBookIsReadAsItOpens) {
  Driver driver;
  Solver solver(driver, 1096);
  solver.PlayUntilFlag("firsttaskshown");
  solver.Settle();
  ASSERT_FALSE(solver.Hub().HasFlag("Text1Played"));
  driver.Tap("logbook_page_trigger");
  driver.WaitFor([&] { return solver.Hub().HasFlag("Text1Played"); }, 5);
  EXPECT_TRUE(solver.Hub().HasFlag("Text1Played"));
  EXPECT_TRUE(solver.Hub().HasFlag("Letter1"));
  solver.Solve();
}

// After the book and the telephone call the bar is full.
TEST(Level1096, FillsTheProgressBarByTheLastRemark) {
  Driver driver;
  Solver solver(driver, 1096);
  solver.PlayUntilFlag("Text16Played");
  solver.Settle();
  EXPECT_EQ(solver.Hub().Record().currentObjectCount, solver.Hub().progressManager->totalObjectCount);
}

// Once both tasks are done the book's button is there, and it is still there when the level is opened again.
TEST(Level1094, TheBooksButtonComesBackWithTheBook) {
  Driver driver;
  Solver solver(driver, 1094);
  solver.PlayUntilFlag("AllTaskShown");
  solver.Settle();
  EXPECT_TRUE(FindByType<puzzles::CaseBook>()->CanOpenClose());
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(FindByType<puzzles::CaseBook>()->CanOpenClose());
  EXPECT_TRUE(driver.PointOn("book_button"));
}

// The bulb at every step of The Weeping Statue, where the player stands once the step is done: the yard's steps in
// order; the service door's keypad only once the cab and the notice have both been looked into (the cab first, and
// from the cab on to the notice); after the van's lock the note in its load space; the workshop's steps; and once
// the book is unlocked its button, its cover and its blanks.
constexpr BulbRow kWeepingStatue[] = {
    {"", "van_side"},  // the yard: the van's side,
    {"van_side", "van_lock"},
    {"van_lock", "note"},  // the lock opens the load space, where the note lies,
    {"note", "out", nullptr, "cab"},
    {"out", "cab"},        // the keypad waits for the cab,
    {"cab", "notice_zs"},  // and, from the cab, for the notice;
    {"notice_zs", "out", nullptr, "door_lock"},
    {"out", "door_lock"},  // both seen, the keypad,
    {"door_lock", "service_door"},
    {"service_door", "workshop"},
    {"workshop", "where_he_fell"},      // the workshop: where Finn fell,
    {"where_he_fell", "plinth_board"},  // the plinth's board,
    {"plinth_board", "lever"},          // its switch,
    {"lever", "eye"},                   // the statue's eye,
    {"eye", "out", nullptr, "#37"},
    {"out", "#37"},  // and once the diamond is seen, the book's button,
    // its cover and its first blank; the book a reopened level shows shut, so its button again.
    {"tap book_button", "#38", nullptr, "#37"},
    {"tap book_cover", "#39", nullptr, "#37"},
};
TEST(Level1101, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1101, kWeepingStatue); }

// The same in a level dropped after each step and opened again.
TEST(Level1101, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1101, kWeepingStatue, BulbWalk::kReopened);
}

// The right code shows a moment, then the keypad's close-up closes and its lamp goes green in the yard, with a word:
// no close-up opens by itself, and the door is the player's to open.
TEST(Level1101, TheKeypadGoesGreenInTheYard) {
  Driver driver;
  Solver solver(driver, 1101);
  solver.PlayUntilFlag("solvingcompleted");
  driver.Wait(3);
  EXPECT_EQ(solver.Hub().zoomShotManager->OpenedZoomShot, nullptr);
  EXPECT_TRUE(solver.Hub().animationManager->FindAnimationTypes(9, 0)->IsDone) << "the keypad's lamp is not lit";
  EXPECT_TRUE(driver.Shows("its lamp turns green"));
  EXPECT_FALSE(solver.Hub().animationManager->FindAnimationTypes(16, 0)->IsDone) << "the door opened by itself";
  solver.Solve();
}

// The book takes its words once the diamond has been seen, and still does when the level opens again, with the place
// where Finn Rook fell still marked.
TEST(Level1101, TheBookIsOpenAfterTheDiamondAlsoOnReopening) {
  Driver driver;
  Solver solver(driver, 1101);
  solver.PlayUntilFlag("diamondoff");
  solver.Settle();
  EXPECT_TRUE(FindByType<puzzles::CaseBook>()->CanOpenClose());
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(FindByType<puzzles::CaseBook>()->CanOpenClose());
  EXPECT_TRUE(driver.PointOn("book_button"));
  EXPECT_TRUE(driver.Find("marker"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// Once Finn Rook has fallen, a tap on him where he lies goes over the spot, as a tap on the marker by his papers did:
// the players who looked at him, not at the marker, found nothing more to do.
TEST(Level1101, ATapOnFinnWhereHeFellGoesOverTheSpot) {
  Driver driver;
  Solver solver(driver, 1101);
  solver.PlayUntilFlag("cutcene2off");
  solver.Settle();
  ASSERT_FALSE(solver.Hub().HasFlag("Letter14"));
  // On his chest, away from the marker that lies by his papers.
  const std::optional<Vec2> finn = driver.PointOn("finn_fallen_spot");
  ASSERT_TRUE(finn);
  driver.Tap(*finn + Vec2{110, 0});
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("Letter14")) << "the clue of where he fell was not given";
  EXPECT_TRUE(driver.Shows("His heart stopped without a cause"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The yard's code, then in by the service door to the workshop, leaving the van locked.
void GoInByTheServiceDoorWithTheVanLocked(Solver& solver) {
  solver.Run(R"([cab_trigger, {wait: 1.5}, zoom_close, {wait: 1}, notice_zs_trigger, {wait: 1.5}, zoom_close,
                 {wait: 1}, door_pad_zs_trigger, {wait: 1}, k1, k6, k2, k5, enter, {wait: 4}, service_door_spot,
                 {wait: 2}, workshop_trigger, {wait: 2}])");
  solver.Settle();
}

// A player may go in by the service door with the van still locked, and go over the spot where Finn Rook fell by his
// watch rather than by him. The watch counts as the spot (its clues come). Who left the van is not yet found out:
// the phone still asks it, and the book says the van's load is still locked, also once the level is opened again, so
// that neither says the case can be written while the van waits; once its note is read the case is written with every
// step done, and the bar is full.
TEST(Level1101, TheWatchGoesOverTheSpotAndTheVansLoadIsAskedForUntilItIsSeen) {
  Driver driver;
  Solver solver(driver, 1101);
  GoInByTheServiceDoorWithTheVanLocked(solver);
  ASSERT_TRUE(solver.Hub().HasFlag("cutcene2off"));
  ASSERT_FALSE(solver.Hub().HasFlag("puzzlecompleted"));
  solver.Run("[watch_spot, {wait: 2}]");
  EXPECT_TRUE(solver.Hub().HasFlag("Letter14")) << "the watch by him did not go over the spot";
  EXPECT_TRUE(solver.Hub().HasFlag("Letter15"));
  EXPECT_FALSE(solver.Hub().HasFlag("ShowTaskOneCompleted")) << "the phone moved on with the van's load unseen";
  solver.Run("[book_button, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("still locked"));
  solver.Reopen();
  solver.Settle();
  EXPECT_FALSE(FindByType<puzzles::CaseBook>()->CanOpenClose());
  solver.Run("[book_button, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("still locked"));
  solver.PlayUntil("the book takes its words", [] { return FindByType<puzzles::CaseBook>()->CanOpenClose(); });
  EXPECT_TRUE(solver.Hub().HasFlag("look note 0"));
  solver.Settle();
  EXPECT_TRUE(solver.Hub().progressManager->IsLastLeft()) << "steps are left undone beside the book";
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// Back in the yard after Finn Rook has fallen, Amir speaks of him, also when the van was left locked: not of the
// van, as he did before anyone went in.
TEST(Level1101, AmirSpeaksOfFinnOnceHeHasFallenWithTheVanStillLocked) {
  Driver driver;
  Solver solver(driver, 1101);
  GoInByTheServiceDoorWithTheVanLocked(solver);
  ASSERT_TRUE(solver.Hub().HasFlag("cutcene2off"));
  ASSERT_FALSE(solver.Hub().HasFlag("puzzlecompleted"));
  solver.Run("[workshop_to_yard_trigger, {wait: 2}, amir_spot, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("a doctor for Finn"));
  EXPECT_FALSE(driver.Shows("and no Rooks"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The scene of the diamond behind the statue's eye plays as the eye is looked into, also with the van still locked
// and its note unread: not later, over the note's line.
TEST(Level1101, TheDiamondsSceneFollowsTheEyeWithTheVanStillLocked) {
  Driver driver;
  Solver solver(driver, 1101);
  GoInByTheServiceDoorWithTheVanLocked(solver);
  // The plinth's studs, its switch, and the eye.
  solver.Run(R"([statue_door_spot, {wait: 1.5}, {tap: h4, pause: 0.4}, {tap: h8, pause: 0.8}, {tap: h6, pause: 0.4},
                 {tap: h1, pause: 0.8}, {tap: h2, pause: 0.4}, {tap: h0, pause: 0.8}, {tap: h3, pause: 0.4},
                 {tap: h4, pause: 4}])");
  solver.Settle();
  solver.Run("[lever_spot, {wait: 3}]");
  solver.Settle();
  solver.Run("[eye_zs_trigger, {wait: 1.5}, statue_eye_spot, {wait: 2}]");
  solver.Settle();
  ASSERT_TRUE(solver.Hub().HasFlag("look eye 0"));
  EXPECT_FALSE(solver.Hub().HasFlag("puzzlecompleted"));
  EXPECT_TRUE(solver.Hub().HasFlag("diamondoff")) << "the diamond's scene waited for the van";
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// A stud of the plinth's lock glows with the move that makes its count, not half a second later: the players who
// looked at once took the rule for wrong.
TEST(Level1101, AStudGlowsWithTheMoveThatMakesItsCount) {
  Driver driver;
  Solver solver(driver, 1101);
  solver.PlayUntilFlag("cutcene2off");
  solver.Settle();
  driver.Tap("statue_door_spot");
  driver.Wait(1.5f);
  // The 0 from the middle to the bottom right: the 1 on the left then has one stud beside it, and the 0 none.
  driver.Tap("h4");
  driver.Wait(0.2f);
  driver.Tap("h8");
  driver.Wait(0.1f);
  EXPECT_TRUE(driver.Find("n1b")->Find("glow")->IsActive());
  EXPECT_TRUE(driver.Find("n0")->Find("glow")->IsActive());
  EXPECT_FALSE(driver.Find("n2")->Find("glow")->IsActive());
}

// The badge laid on Osk's counter before quitting still counts: the list laid beside it after reopening brings his
// revolver down.
TEST(Level1103, TheSecondThingOnTheCounterLowersTheGunAlsoAfterAQuit) {
  Driver driver;
  Solver solver(driver, 1103);
  solver.PlayUntilFlag("bg1object1");
  ASSERT_FALSE(solver.Hub().HasFlag("bg1object2"));
  solver.Reopen();
  solver.Settle();
  solver.PlayUntilFlag("cutscene2off");
  EXPECT_TRUE(solver.Hub().HasFlag("gun"));
  EXPECT_TRUE(driver.PointOn("bg1tobg2_trigger"));
}

// The bench's close-up, where the music box is taken apart, opens and glints only once the box is in hand, in a level
// opened again too: after the call it held nothing to do, and its glint sent players there for nothing.
TEST(Level1103, TheBenchGlintsOnlyOnceTheMusicBoxIsInHand) {
  Driver driver;
  Solver solver(driver, 1103);
  solver.PlayUntilFlag("cutscene3off");
  solver.Settle();
  ASSERT_TRUE(driver.PointOn("osk_spot")) << "not in the workshop";
  EXPECT_FALSE(driver.PointOn("vice_zs_trigger")) << "the bench glints with nothing to do there";
  solver.Reopen();
  solver.Settle();
  EXPECT_FALSE(driver.PointOn("vice_zs_trigger"));
  // Once the box is taken the bench takes it, and the level plays through.
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// What the Watchmaker's scenes leave behind stays drawn and answers: the revolver that Osk lays on his counter, also
// in a level opened again, and the walnut box and its works once they are apart on the bench.
TEST(Level1103, WhatTheScenesLeaveBehindStaysAndAnswers) {
  struct Left {
    const char* after;
    const char* spot;
    const char* line;
  };
  constexpr Left left[] = {
      {"cutscene2off", "gun_down_remark",
       "Osk's revolver, laid down on the counter where he put it. He won't need it with me here."},
      {"Letter14", "box_shell_remark",
       "The walnut box, emptied of its works. Only the wood is left, and the note on its lid."},
      {"Letter14", "box_works_remark",
       "The music box's works, on their red velvet lining: a pinned drum and a steel comb. Osk can put them back "
       "another "
       "day."},
  };
  Driver driver;
  Solver solver(driver, 1103);
  for (const Left& thing : left) {
    SCOPED_TRACE(thing.spot);
    solver.PlayUntilFlag(thing.after);
    solver.Settle();
    driver.Tap(thing.spot);
    driver.Wait(0.5f);
    EXPECT_TRUE(driver.Shows(thing.line));
  }
  // Reopened after the box is apart, the shop's counter still has the revolver on it.
  solver.Reopen();
  solver.Settle();
  driver.Tap("workshop_to_shop_trigger");
  driver.Wait(1.5f);
  driver.Tap("gun_down_remark");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows(left[0].line));
}

// Once Osk has told his story in the workshop, a tap on him says what he is waiting for; his story does not leave
// him silent.
TEST(Level1103, OskAnswersATapOnceHeHasToldHisStory) {
  Driver driver;
  Solver solver(driver, 1103);
  solver.PlayUntilFlag("Dialogue_3_Played");
  solver.Settle();
  driver.Tap("osk_spot");
  driver.Wait(0.5f);
  const std::vector<std::string> texts = driver.Texts();
  EXPECT_NE(
      std::ranges::find(
          texts, "Osk stands by the stairs and keeps looking down at his chest. He is waiting for the brass case."),
      texts.end());
}

// The closed case book says what is still missing as the case goes on, and says it again when the level reopens.
TEST(Level1103, TheClosedBookSaysWhatIsStillMissing) {
  constexpr BookStage stages[] = {
      {"cutscene2off", "Not yet. Osk has put his gun away, but I still don't know how the hearts are stopped."},
      {"cutscene4off",
       "Not yet. I know how the hearts are called and how brass keeps the call out. I still need to know who holds "
       "the master key: Osk's notes are in his trunk."},
  };
  ExpectBookSaysAtStages(1103, stages);
}

// Osk's notes closed by the player's hand as soon as they are read, the book opens at the next tap: it does not go on
// saying that the notes are being read.
TEST(Level1103, TheBookOpensAsSoonAsTheNotesAreClosed) {
  Driver driver;
  Solver solver(driver, 1103);
  solver.PlayUntilFlag("ShowTaskThreeCompleted");
  driver.Wait(1);
  driver.Tap("inner_close");
  driver.Wait(0.5f);
  driver.Tap("book_button");
  driver.Wait(1);
  const std::vector<std::string> texts = driver.Texts();
  EXPECT_EQ(std::ranges::find(texts, "Not yet: I am reading Osk's notes. What they say goes on the page."),
            texts.end());
  EXPECT_TRUE(driver.PointOn("book_cover").has_value());
  solver.Solve();
}

// The words that come as the book opens to them do not stand over its sentences: their banner waits while the book is
// open, and comes once it is shut.
TEST(Level1103, TheCluesThatComeWithTheBookWaitWhileItIsOpen) {
  Driver driver;
  Solver solver(driver, 1103);
  solver.PlayUntilFlag("ShowTaskThreeCompleted");
  driver.Wait(1);
  driver.Tap("inner_close");
  driver.Wait(0.5f);
  driver.Tap("book_button");
  driver.Wait(1);
  driver.Tap("book_cover");
  const puzzles::CaseBook* book = FindByType<puzzles::CaseBook>();
  driver.Expect(
      "the book open", [&] { return book->IsOpen(); }, 3);
  for (int moment = 0; moment < 30 && book->IsOpen(); ++moment) {
    EXPECT_FALSE(driver.Shows("A clue for the case book")) << moment;
    driver.Wait(0.1f);
  }
  driver.Tap("book_button");
  driver.Expect(
      "the banner, once the book is shut", [&] { return driver.Shows("A clue for the case book"); }, 5);
  solver.Solve();
}

// The window case's key opens the case let go anywhere over it: over its glass as well as at its keyhole in the
// cabinet below (a player who holds the right key over the right case is not told that it does not fit).
TEST(Level1103, TheWindowCaseKeyOpensTheCaseWhereverItMeetsIt) {
  Driver driver;
  Solver solver(driver, 1103);
  solver.PlayUntil("the window case's key", [&] { return driver.Find("slot_small_key") != nullptr; });
  solver.Settle();
  driver.Tap("attic_to_workshop_trigger");
  driver.Wait(1.5f);
  driver.Tap("workshop_to_shop_trigger");
  driver.Wait(1.5f);
  ASSERT_FALSE(solver.Hub().HasFlag("Letter8"));
  driver.Drag("slot_small_key", "display_case_spot");
  driver.Wait(1.5f);
  EXPECT_FALSE(driver.Shows("That doesn't fit here."));
  EXPECT_TRUE(solver.Hub().HasFlag("Letter8"));
  EXPECT_EQ(driver.Find("slot_small_key"), nullptr);
}

// Dropped the moment the book was solved, before its last scene began, the level opens with the book locked and still
// goes on to that scene and its end.
TEST(Level1103, ASolvedBookStillLeadsToTheEndAfterAQuit) {
  Driver driver;
  Solver solver(driver, 1103);
  solver.PlayUntil("the book's pages", [&] { return driver.Find("book_pages") != nullptr; });
  // What the book records as its last word goes in.
  solver.Hub().AddCustomStringToSaveData("BookSolved");
  driver.Wait(1);
  solver.Reopen();
  driver.Wait(1);
  const puzzles::CaseBook* book = FindByType<puzzles::CaseBook>();
  ASSERT_NE(book, nullptr);
  EXPECT_FALSE(book->CanOpenClose());
  EXPECT_TRUE(driver.Find("ending"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// Dag's duel records its win at once and tells the script 1.7 s later. A game dropped in between, whose save holds
// the duel's flag but not the script's, still opens the cellar's door when it comes back, and Dag's last word is heard.
TEST(Level1102, ADuelWonJustBeforeQuittingStillOpensTheCellar) {
  Driver driver;
  Solver solver(driver, 1102);
  solver.PlayUntilFlag("L1102_MiniGame1Completed");
  solver.Settle();
  ASSERT_TRUE(solver.Hub().HasFlag("L1102_Minigame1Completed"));
  for (const char* flag : {"L1102_MiniGame1Completed", "Text13Played"})
    solver.Hub().RemoveCustomStringFromSaveData(flag);
  driver.Wait(0.1f);
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("L1102_MiniGame1Completed"));
  EXPECT_TRUE(solver.Hub().HasFlag("Text13Played"));
  EXPECT_TRUE(driver.Find("cellar_door"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// Dag's words at the hatch open the close-up of the club's door, and its handle answers there and then: the door
// opens without the player having to step back into the street first.
TEST(Level1102, TheDoorOpensFromTheCloseUpThatDagsWordsOpen) {
  Driver driver;
  Solver solver(driver, 1102);
  solver.PlayUntilFlag("Zoom5Solved");
  solver.Settle();
  driver.Tap("club_door_door_spot");
  solver.Settle();
  EXPECT_TRUE(solver.Hub().HasFlag("Zoom8Solved"));
}

// A solved case book no longer says that it waits for the file.
TEST(Level1102, TheSolvedBookNoLongerAsksForTheFile) {
  Driver driver;
  Solver solver(driver, 1102);
  solver.PlayUntilFlag("BookSolved_1102");
  solver.Settle();
  driver.Wait(3);  // the book puts itself away
  driver.Tap("book_button");
  driver.Wait(0.5f);
  const std::vector<std::string> texts = driver.Texts();
  for (const std::string& text : texts) EXPECT_EQ(text.find("Not yet"), std::string::npos) << text;
  EXPECT_NE(
      std::ranges::find(
          texts,
          "The book is done: the file named the hearts' designer, Osk Tiede. And the owner's telephone is ringing."),
      texts.end());
}

// Once the book is done the owner's telephone is seen ringing, its receiver shaking and bell strokes beside it, for as
// long as nobody answers; lifted, the receiver goes up out of the picture rather than hanging over the cradle.
TEST(Level1102, TheTelephoneIsSeenRingingUntilItIsAnswered) {
  Driver driver;
  Solver solver(driver, 1102);
  solver.PlayUntilFlag("BookSolved_1102");
  solver.Settle();
  driver.Wait(8);  // the book put away, and the first ring long over
  Object& handset = *driver.Find("telephone.handset");
  float least = handset.angle;
  float most = handset.angle;
  for (int frame = 0; frame < 20; ++frame) {
    driver.Wait(0.08f);
    least = std::min(least, handset.angle);
    most = std::max(most, handset.angle);
  }
  EXPECT_GT(most - least, 5) << "the receiver still shakes";
  EXPECT_NE(driver.Find("ring_lines"), nullptr);
  solver.Run("[phone_zs_trigger, {wait: 1.5}, telephone_handset_spot, {wait: 1.5}]");
  EXPECT_EQ(driver.Find("ring_lines"), nullptr);
  EXPECT_LT(handset.alpha, 0.05f);
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The Foundation's file names its designer as the book and Voss name him: Osk Tiede, not an initial.
TEST(Level1102, TheFileNamesTheHeartsDesignerInFull) {
  Driver driver;
  Solver solver(driver, 1102);
  solver.PlayUntil("the file's page", [&] { return driver.PointOn("page_spot").has_value(); });
  driver.Wait(1);
  const std::vector<std::string> texts = driver.Texts();
  EXPECT_TRUE(std::ranges::any_of(texts, [](const std::string& text) {
    return text.find("Design: Osk Tiede") != std::string::npos;
  })) << "the page does not name Osk Tiede";
}

// In the back corridor a house man steps towards Voss only once he sees her along his row or column, and one who
// reaches her sends her back to the start.
TEST(Level1102, TheHouseMenStepTowardsHerWhenTheySeeHerAndSendHerBack) {
  using Cell = puzzles::StealthMazeRules::Cell;
  Driver driver;
  Solver solver(driver, 1102);
  solver.PlayUntil("the corridor", [] {
    const auto* maze = FindByType<puzzles::StealthMaze>();
    return maze && maze->Self().IsVisible();
  });
  solver.Settle();
  const puzzles::StealthMaze& maze = *FindByType<puzzles::StealthMaze>();
  const auto walk = [&](const char* arrow) {
    driver.Tap(arrow);
    driver.Wait(0.4f);
  };
  for (int step = 0; step < 4; ++step) walk("way_right");
  walk("way_up");
  EXPECT_EQ(maze.Rules().player, (Cell{3, 4}));
  EXPECT_EQ(maze.Rules().watchers, (std::vector<Cell>{{1, 5}, {2, 5}}));  // neither has seen her
  walk("way_right");  // into the column below both: the lower one steps onto her
  driver.Wait(1);
  EXPECT_EQ(maze.Rules().player, (Cell{4, 0}));
  EXPECT_EQ(maze.Rules().watchers, (std::vector<Cell>{{1, 5}, {2, 5}}));
  EXPECT_FALSE(maze.IsGameWin());
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The cashier takes the five chips one at a time, and says so as each of the first four goes onto the tray.
TEST(Level1102, EachChipOnTheTraySaysTheyGoOverOneAtATime) {
  Driver driver;
  Solver solver(driver, 1102);
  constexpr int kCashier = 12;
  const auto cashierOpen = [&] {
    const Ref<level::ZoomShots>& open = solver.Hub().zoomShotManager->OpenedZoomShot;
    return open && open->UniqueID == kCashier;
  };
  solver.PlayUntil("the cashier's cage, five chips in hand",
                   [&] { return cashierOpen() && driver.PointOn("slot_chip").has_value(); });
  solver.Settle();
  for (const char* tray : {"tray_chip1", "tray_chip2"}) {
    driver.Drag("slot_chip", "cage_spot");
    driver.Wait(0.5f);
    EXPECT_NE(driver.Find(tray), nullptr);
    EXPECT_TRUE(driver.Shows("one at a time")) << tray;
    driver.Wait(6);
  }
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The owner's safe keeps the plates as they were turned when it is left and opened again; only its reset starts it
// over. Its lever comes down for a drag as for a tap.
TEST(Level1102, TheSafeKeepsWhatWasSetOnItAndItsLeverTakesADrag) {
  Driver driver;
  Solver solver(driver, 1102);
  solver.PlayUntil("the owner's safe", [] {
    const auto* safe = FindByType<puzzles::LeverSequence>();
    return safe && safe->Self().IsVisible();
  });
  solver.Settle();
  const puzzles::LeverSequence& safe = *FindByType<puzzles::LeverSequence>();
  const std::vector<int> dealt = safe.Rules().angles;
  driver.Tap("p0");
  driver.Wait(1);
  const std::vector<int> turned = safe.Rules().angles;
  ASSERT_NE(turned, dealt);
  driver.Tap("leave");
  driver.Wait(1.5f);
  driver.Tap("safe_door_spot");
  driver.Wait(1.5f);
  ASSERT_TRUE(safe.Self().IsVisible());
  EXPECT_EQ(safe.Rules().angles, turned);

  const Object& lever = *driver.Find("lever_handle");
  const Vec2 rest = lever.position;
  driver.Drag(*driver.PointOn("lever_handle"), *driver.PointOn("lever_handle") - Vec2{0, 120});
  driver.Wait(0.25f);
  EXPECT_LT(lever.position.y, rest.y) << "the lever is on its way down";
  driver.Wait(1.5f);
  EXPECT_EQ(lever.position, rest) << "and back, the safe still shut";

  driver.Tap("reset");
  driver.Wait(1);
  EXPECT_EQ(safe.Rules().angles, dealt);
}

// The safe's cards: a second card tapped while the first still turns is turned too, not lost.
TEST(Level1091, TheSecondCardTakesATapWhileTheFirstTurns) {
  Driver driver;
  Solver solver(driver, 1091);
  solver.PlayUntil("the safe's cards", [&] { return driver.PointOn("card_lock.rules_card.dim").has_value(); });
  solver.Run("[{wait: 1}, card_lock.rules_card.dim, {wait: 1}]");
  driver.Tap("card_lock.view.board.card1");
  driver.Wait(0.1f);
  driver.Tap("card_lock.view.board.card2");
  driver.Wait(0.6f);
  const auto faceUp = [&](const char* card) {
    const Object* face = driver.Find(std::string("card_lock.view.board.") + card + ".face");
    return face && face->IsVisible();
  };
  EXPECT_TRUE(faceUp("card1"));
  EXPECT_TRUE(faceUp("card2")) << "the second tap was lost";
}

TEST(CloseUpTrigger, GlintsOnlyWhileSomethingIsLeftInside) {
  Driver driver;
  Solver solver(driver, 1091);
  solver.PlayUntil("the hearth", [&] { return driver.Find("brick_spot") != nullptr; });
  const auto glints = [&](const char* trigger) { return driver.Find(trigger)->At("glint").alpha > 0; };
  EXPECT_FALSE(glints("body_trigger"));
  EXPECT_TRUE(glints("desk_top_trigger"));
}

// The bulb at every step of The Halcyon, where the player stands once the step is done: on the quay and the deck the
// next thing to look at, on the bridge the console and then the keypad's close-up from the plaque, in the cabin the
// manifest read before the log, on deck the hatch only once the first task is done, in the hold what the torch shows,
// and the case book's button, cover and first blank.
constexpr BulbRow kHalcyon[] = {
    {"", "look name_board"},
    {"tap board_trigger", "look name_board"},
    {"tap name_board_spot", "out", nullptr, "look amir"},
    {"out", "look amir"},
    {"tap amir_spot", "gangway"},
    {"tap gangway_spot", "deck"},
    {"tap deck_trigger", "sunde"},
    {"tap sunde_trigger", "look captain"},
    {"tap captain_spot", "out", nullptr, "bridge_door"},
    {"out", "bridge_door"},
    {"tap bridge_door_spot", "bridge"},
    {"tap bridge_trigger", "look terminal"},
    {"tap screens_trigger", "look terminal"},
    {"tap terminal_spot", "out", nullptr, "look radio"},
    {"out", "look radio"},
    {"tap radio_spot", "plaque_close"},
    {"tap plaque_close_trigger", "pad", nullptr, "cabin_lock"},
    {"out", "cabin_lock"},
    {"cabin_lock", "cabin"},
    {"tap cabin_trigger", "desk.drawer1"},
    {"tap desk_top_trigger", "desk.drawer1"},
    {"tap desk_drawer1_spot", "manifest"},
    {"tap manifest_spot", "out", nullptr, "manifest_page"},
    {"out", "manifest_page"},
    {"tap slot_manifest", "out", nullptr, "look log_book"},
    {"out", "look log_book"},
    {"tap desk_top_trigger", "look log_book"},
    {"tap log_book_spot", "telephone"},
    {"tap telephone_spot", "out", nullptr, "look hatch"},
    {"out", "look hatch"},
    {"tap cabin_to_bridge_trigger", "look hatch"},
    {"tap bridge_to_deck_trigger", "look hatch"},
    {"tap hatch_spot", "fall"},
    {"fall", "look voss_torch"},
    {"tap voss_torch_spot", "lights"},
    {"tap fuse_box_spot", "look hold_crate"},
    {"tap hearts_trigger", "look hold_crate"},
    {"tap hold_crate_spot", "out", nullptr, "look sacks"},
    {"out", "look sacks"},
    {"tap sacks_spot", "look recorder"},
    {"tap recorder_spot", "cable_trays"},
    {"cable_trays", "look recorder_screen"},
    {"tap restored_trigger", "look recorder_screen"},
    {"tap recorder_screen_spot", "out", nullptr, "#60"},
    {"out", "#60"},
    {"tap book_button", "#61", nullptr, "#60"},
    {"tap book_cover", "#62", nullptr, "#60"},
};

TEST(Level1093, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1093, kHalcyon); }

TEST(Level1093, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1093, kHalcyon, BulbWalk::kReopened);
}

// Once Clara's case book takes its words, the bulb shows its button, then its cover, then the first blank (the
// router's only turns; the rooms' order is the frame's).
TEST(Level1095, TheBulbLeadsThroughTheBookOnceItIsOpen) {
  constexpr BulbRow rows[] = {
      {"flag ShowTaskFourComplete", "#39"},
      {"tap book_button", "#40", nullptr, "#39"},  // the book a reopened level shows shut: its button again
      {"tap book_cover", "#41", nullptr, "#39"},
  };
  ExpectBulbAtEveryRow(1095, rows);
  ExpectBulbAtEveryRow(1095, rows, BulbWalk::kReopened);
}

// The bulb at every step of The Wrong Poison: in each room the next thing to look at in the rooms' order, the key on
// the bedroom door's lock, the heart log on the tablet, the staff door once the poison is found, the suitcase and the
// vent's bolts, the roof's binoculars and controller; once both tasks are shown done, the case book's button, cover
// and first blank.
constexpr BulbRow kWrongPoison[] = {
    {"", "look map"},
    {"tap map_view_trigger", "look map"},
    {"tap map_spot", "out", nullptr, "look glass"},
    {"out", "look glass"},
    {"tap glass_view_trigger", "look glass"},
    {"tap glass_spot", "out", nullptr, "look socket"},
    {"out", "look socket"},
    {"tap socket_view_trigger", "look socket"},
    {"tap socket_spot", "out", nullptr, "bedroom_door.lock"},
    {"out", "bedroom_door.lock"},
    {"tap door_lock_trigger", "bedroom_door.lock"},
    {"bedroom_door.lock", "bedroom"},  // the close-up steps aside once the door has swung open
    {"tap bedroom_trigger", "look cup"},
    {"tap cup_view_trigger", "look cup"},
    {"tap cup_spot", "out", nullptr, "heart_tablet"},
    {"out", "heart_tablet"},
    {"tap tablet_spot", "look screen"},
    {"tap slot_heart_tablet", "look screen"},
    {"tap screen_spot", "out", nullptr, "look poison_bottle"},
    {"out", "look poison_bottle"},
    {"tap curtain_view_trigger", "look poison_bottle"},
    {"tap poison_bottle_spot", "out", nullptr, "service_door"},
    {"out", "service_door"},
    {"tap service_door_spot", "staff_room"},
    {"tap staff_room_trigger", "look note"},
    {"tap letter_view_trigger", "look note"},
    {"tap note_spot", "out", nullptr, "look violin_box"},
    {"out", "look violin_box"},
    {"tap violin_view_trigger", "look violin_box"},
    {"tap violin_box_spot", "out", nullptr, "look wipes"},
    {"out", "look wipes"},
    {"tap bin_view_trigger", "look wipes"},
    {"tap wipes_spot", "out", nullptr, "suitcase.lid"},
    {"out", "suitcase.lid"},
    {"tap suitcase_view_trigger", "suitcase.lid"},
    {"tap suitcase_lid_spot", "look jacket"},
    {"tap jacket_spot", "bolts"},
    {"bolts", "look picture"},
    {"tap picture_spot", "out", nullptr, "roof"},
    {"out", "roof"},
    {"tap roof_trigger", "look binoculars"},
    {"tap binoculars_view_trigger", "look binoculars"},
    {"tap binoculars_spot", "out", nullptr, "look controller"},
    {"out", "look controller"},
    {"tap controller_view_trigger", "look controller"},
    {"flag AllTaskShown", "#41"},
    {"tap book_button", "#42", nullptr, "#41"},
    {"tap book_cover", "#43", nullptr, "#41"},
};

TEST(Level1097, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1097, kWrongPoison); }

TEST(Level1097, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1097, kWrongPoison, BulbWalk::kReopened);
}

// The bulb along A Watch Stopped at Twelve, at the router's turns: on the body and on the desk the next thing in the
// close-up, and its close button once all in it is done; what has been picked up (the photograph, the note, the card,
// the ledger, the attache case) is looked at next; and the case book's button, cover and first blank.
constexpr BulbRow kWatchStopped[] = {
    {"look chest", "look watch"},  // the body,
    {"look watch", "look spectacles"},
    {"look spectacles", "dropped_book"},
    {"dropped_book", "house_key"},
    {"house_key", "out", nullptr, "brick"},
    {"look pills", "look brandy"},  // the desk,
    {"look brandy", "look diary"},
    {"look diary", "out", nullptr, "look founders"},
    {"photo", "out", nullptr, "group_photo"},  // what was picked up, once its close-up is left,
    {"out", "group_photo"},
    {"note", "threat"},
    {"surgeon_card", "visiting_card"},
    {"ledger", "names"},
    {"attache_case", "out", nullptr, "confession"},
    {"out", "confession"},
    {"confession", "#51"},  // and the book.
    {"tap book_button", "#52", nullptr, "#51"},
    {"tap book_cover", "#53", nullptr, "#51"},
};

TEST(Level1091, TheBulbAtTheRoutersTurnsShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1091, kWatchStopped); }

// The same in a level dropped after each step and opened again.
TEST(Level1091, TheBulbAtTheRoutersTurnsShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1091, kWatchStopped, BulbWalk::kReopened);
}

// The bulb at every step of Tread Marks, where the player stands once the step is done: in the ground's close-up the
// hat and then the track, at the constable the track first if it is not yet read; at the wheel the washing and then
// the measuring; on the road the glove and the track, in the car its door and the key; what was picked up from the
// toolbox is looked at next (the wallet's notes, the telephone's message); and the case book's button, cover and
// blanks.
constexpr BulbRow kTreadMarks[] = {
    {"", "look hat"},  // the forecourt: the hat on the ground, then the track beside it,
    {"look hat", "look tread"},
    {"look tread", "out", nullptr, "look man1"},
    {"out", "look man1"},  // the constable,
    {"look man1", "out", nullptr, "garage_door"},
    {"out", "garage_door"},  // the garage and Dag,
    {"garage_door", "garage"},
    {"garage", "look dag"},
    {"look dag", "arch.tread"},  // the van's wheel: washed, then measured,
    {"arch.tread", "measure"},
    {"measure", "out", nullptr, "moor_road"},
    {"out", "moor_road"},  // the moor road: the glove and the track,
    {"moor_road", "look glove"},
    {"look glove", "look print"},
    {"look print", "out", nullptr, "car.door"},
    {"out", "car.door"},  // the car's door and the key on its seat,
    {"car.door", "shed_key"},
    {"shed_key", "out", nullptr, "case"},
    {"out", "case"},  // his briefcase,
    {"case", "out", nullptr, "shed_door"},
    {"out", "shed_door"},  // the key in the shed's door,
    {"shed_door", "shed"},
    {"shed", "lockers.door2"},  // the locker and the van's key,
    {"lockers.door2", "van_key"},
    {"van_key", "out", nullptr, "unlock_van"},
    {"out", "unlock_van"},  // the van, and the toolbox's lock,
    {"unlock_van", "tread_lock"},
    {"tread_lock", "wallet"},
    {"wallet", "phone", nullptr, "pay"},
    {"phone", "out", nullptr, "message"},
    {"out", "pay", nullptr, "message"},  // what was picked up, looked at: the notes, then the message,
    {"pay", "out", nullptr, "message"},
    {"out", "message"},
    {"message", "out", nullptr, "look man2"},
    {"out", "look man2"},        // Finn, heard in the shed,
    {"look man2", "look face"},  // the body,
    {"look face", "look stopped_watch"},
    {"look stopped_watch", "look shoes"},
    {"look shoes", "out", nullptr, "#34"},
    {"out", "#34"},  // and the book.
    {"tap book_button", "#35", nullptr, "#34"},
    {"tap book_cover", "#36", nullptr, "#34"},
};

TEST(Level1092, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1092, kTreadMarks); }

// The same in a level dropped after each step and opened again.
TEST(Level1092, TheBulbAtEveryStepShowsTheStepThatComesNextOnceReopened) {
  ExpectBulbAtEveryRow(1092, kTreadMarks, BulbWalk::kReopened);
}

// Once Finn has owned up the tarpaulin is off him, in the shed and in its close-up alike, also after quitting.
TEST(Level1092, TheBodyLiesInItsCloseUpAsItDoesInTheShed) {
  Driver driver;
  Solver solver(driver, 1092);
  solver.PlayUntil("the body", [&] { return driver.PointOn("face_spot").has_value(); });
  EXPECT_TRUE(driver.Find("dead_man"));
  EXPECT_FALSE(driver.Find("sheet"));
  solver.Reopen();
  solver.Settle();
  EXPECT_FALSE(driver.Find("tarpaulin"));
  driver.Tap("body_trigger");
  driver.Reach("face_spot");
  EXPECT_FALSE(driver.Find("sheet"));
}

// Haddad's scene after the window, and the evening's after the desk, shut the close-up that the player stood in: they
// play over the room and leave the player there, not back in the close-up.
TEST(Level1091, ItsCutScenesShutTheCloseUpTheyComeAfter) {
  Driver driver;
  Solver solver(driver, 1091);
  for (const char* seen : {"1091_Cutscene2", "1091_Cutscene3"}) {
    SCOPED_TRACE(seen);
    solver.PlayUntilFlag(seen);
    const Object* close = driver.Find("zoom_close");
    EXPECT_FALSE(close && close->IsVisible());
  }
}

// Once the wireless has been looked at, the telephone rings, and the screen says so: a player who cannot hear it still
// knows to answer it.
TEST(Level1091, TheTelephoneSaysItIsRingingBeforeItIsAnswered) {
  Driver driver;
  Solver solver(driver, 1091);
  solver.PlayUntil("the ringing", [&] { return driver.Shows("The telephone on the side table is ringing."); });
  EXPECT_FALSE(solver.Hub().HasFlag("Text20Played"));
}

// The brick out, the drafts behind it are remarked on two seconds later; a level left in those two seconds still
// gets the remark when it opens again.
TEST(Level1091, TheDraftsAreRemarkedTwoSecondsAfterTheBrickEvenAfterAQuit) {
  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "left at once" : "played on");
    Driver driver;
    Solver solver(driver, 1091);
    solver.PlayUntilFlag("Zoom1Solved");
    driver.Wait(1);
    EXPECT_FALSE(solver.Hub().HasFlag("Text5Played"));
    if (quit) {
      solver.Reopen();
      solver.Settle();
    } else {
      driver.Wait(1.5f);
    }
    EXPECT_TRUE(solver.Hub().HasFlag("Text5Played"));
  }
}

TEST(CaseBook, PutAwayUnopenedItLeavesTheItemsToBeLookedAt) {
  Driver driver;
  Solver solver(driver, 1091);
  solver.PlayUntil("the book's cover", [&] { return driver.PointOn("book_cover").has_value(); });
  driver.Tap("book_button");
  driver.Wait(2);
  EXPECT_FALSE(FindByType<puzzles::CaseBook>()->IsOpen());
  driver.Tap("slot_photo");
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().GetIsInInnerPanel());
}

TEST(CaseBook, ItsButtonCanBeCoveredAndUncovered) {
  Driver driver;
  Solver solver(driver, 1092);
  solver.Settle();
  auto& book = *FindByType<puzzles::CaseBook>();
  for (int times = 0; times < 2; ++times) book.blobkenable();
  driver.Wait(0.1f);
  EXPECT_FALSE(driver.PointOn("book_button"));
  for (int times = 0; times < 2; ++times) book.blobkdisable();
  driver.Wait(0.1f);
  EXPECT_TRUE(driver.PointOn("book_button"));
}

TEST(CaseBook, AWrongReportChangesNothingAndARightOneEndsTheLevelEvenAfterQuitting) {
  Driver driver;
  Solver solver(driver, 1091);
  solver.PlayUntil("the book's pages", [&] { return driver.Find("book_pages") != nullptr; });
  driver.Wait(12);
  const auto put = [&](const char* word, const char* blank) {
    driver.Drag(driver.Reach(word), driver.Find(blank)->WorldBounds().Center());
    driver.Wait(0.6f);
  };
  put("word6", "blank1");
  put("word3", "blank2");
  driver.Drag(driver.Reach("word16"), driver.Find("blank3")->WorldBounds().Center());
  driver.Wait(0.1f);
  EXPECT_GT(std::abs(driver.Find("book")->position.x), 1) << "a wrong report shakes";
  driver.Wait(0.6f);
  EXPECT_NEAR(driver.Find("book")->position.x, 0, 0.01f);
  EXPECT_TRUE(FindByType<puzzles::CaseBook>()->CanOpenClose());
  put("word3", "blank1");  // Taken, so it flies home.
  put("word16", "blank2");
  put("word3", "blank3");
  solver.Reopen();
  driver.Expect("the closing scene", [&] { return driver.Find("verdict") != nullptr; });
}

// The right report is marked solved, each answer lit in its blank, and stays open a moment to be read before the
// book closes.
TEST(CaseBook, TheRightReportIsShownSolvedBeforeTheBookCloses) {
  Driver driver;
  Solver solver(driver, 1091);
  solver.PlayUntil("the book's pages", [&] { return driver.Find("book_pages") != nullptr; });
  driver.Wait(12);
  for (const auto& [word, blank] : {std::pair("word6", "blank1"), {"word16", "blank2"}, {"word3", "blank3"}}) {
    driver.Drag(driver.Reach(word), driver.Find(blank)->WorldBounds().Center());
    driver.Wait(0.3f);
  }
  EXPECT_NE(driver.Find("solved_stamp"), nullptr);
  EXPECT_TRUE(driver.Shows("Solved!"));
  driver.Wait(1.5f);
  EXPECT_NE(driver.Find("book_pages"), nullptr) << "still open to be read";
  driver.Expect("the book to close", [&] { return driver.Find("book_pages") == nullptr; });
}

// A tap on the book while the phone still shows the last task done is not refused: the phone's showing ends and the
// book opens.
TEST(Level1094, TheBookTappedAsThePhoneShowsTheLastTaskDoneOpens) {
  Driver driver;
  Solver solver(driver, 1094);
  solver.PlayUntilFlag("ShowTaskTwoCompleted");
  const level::TaskManager& tasks = *solver.Hub().taskManager;
  driver.Expect("the phone to show the last task done", [&] { return tasks.IsCompleting(); });
  const puzzles::CaseBook* book = FindByType<puzzles::CaseBook>();
  ASSERT_FALSE(book->CanOpenClose());
  driver.Tap("book_button");
  driver.Expect(
      "the book to open", [&] { return book->IsOpen(); }, 2);
  EXPECT_FALSE(driver.Shows("Not yet"));
}

// The Pendant's and The Sample's books record their end as their last word goes in.
TEST(CaseBooks, RecordTheirEndAsTheLastWordGoesIn) {
  for (const int level : {1105, 1106}) {
    SCOPED_TRACE(level);
    Driver driver;
    Solver solver(driver, level);
    const std::string ended = fmt::format("Level_{}_Book_Completed", level);
    // The book is written as the player writes it; what it recorded is read as its last word goes in.
    bool recorded = false;
    solver.PlayUntil("the book's pages", [&] { return driver.Find("book_pages") != nullptr; });
    FindByType<puzzles::CaseBook>()->onSolved.Add(&solver.Hub(), [&] { recorded = solver.Hub().HasFlag(ended); });
    solver.Solve();
    EXPECT_TRUE(recorded);
  }
}

// The last two cases, and The Sample, end at once when opened again after their books were written, as 1104 does.
TEST(LastCases, AreOverWhenOpenedAgainAfterTheirBooks) {
  for (const int level : {1106, 1109, 1110}) {
    Driver driver;
    Solver solver(driver, level);
    solver.PlayUntil("the book's pages", [&] { return driver.Find("book_pages") != nullptr; });
    // What the book records as it closes goes in; the game is dropped before the closing scene is over.
    solver.Hub().AddCustomStringToSaveData(fmt::format("BookSolved_{}", level));
    solver.Hub().AddCustomStringToSaveData(fmt::format("Level_{}_Book_Completed", level));
    driver.Wait(0.5f);
    solver.Reopen();
    driver.Wait(2);
    EXPECT_EQ(FindByType<level::BaseLevelManager>(), nullptr) << level << " has been left for its end";
  }
}

// The filter hall's door comes free with the second wire only, and a level opened again after it neither closes the
// door nor opens its close-ups once more.
// The bulb in the square, the lock-up and the truck's cab, row by row as the level's tables give them, where each
// row first applies: the cab's ignition (its key in the bar) once its door is open, the lock-up for the spanner once
// the engine runs, the way back to the square with the spanner, the lock-up for the gate's key once the clamp is off.
// Each holds also once the level is opened again there.
TEST(Level1109, TheBulbFollowsTheTablesRowByRow) {
  const struct {
    int done;           // a hint that the solver plays up to
    const char* opens;  // then opened, if anything
    const char* points;
  } rows[] = {
      {17, "cab_trigger", "slot_truck_key"},  // the key in the bar, to be let go on the ignition
      {10, nullptr, "lockup_trigger"},
      {20, nullptr, "lockup_to_square_trigger"},
      {0, nullptr, "lockup_trigger"},
  };
  Driver driver;
  Solver solver(driver, 1109);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.points);
    solver.PlayUntil("the hint's step",
                     [&] { return solver.Hub().baseHintManager->GetHintClueObject(row.done)->IsCompleted; });
    EXPECT_TRUE(BulbShows(driver, solver, row.opens, row.points)) << "after " << row.done;
    solver.Reopen();
    EXPECT_TRUE(BulbShows(driver, solver, row.opens, row.points)) << "after " << row.done << ", reopened";
  }
  solver.Solve();
}

// With the handbrake off, the cab closes and the truck is seen to drive off up the street and through the gate; then
// the open gate, the way round to the yard, draws the eye.
TEST(Level1109, TheTruckDrivesOffAndTheGateLeadsAfterIt) {
  Driver driver;
  Solver solver(driver, 1109);
  solver.PlayUntilFlag("Text8Played");  // the gate open
  solver.Settle();
  driver.Tap("cab_trigger");
  driver.Wait(1.5f);
  driver.Tap("handbrake_spot");
  driver.Wait(2.2f);
  Object& truck = World::Get().Scene().At("rooms.square.truck");
  ASSERT_TRUE(truck.IsVisible()) << "still on its way";
  // Up the street to the gate behind, growing smaller with distance, from its place at [330, -380].
  EXPECT_GT(truck.position.x, 380);
  EXPECT_GT(truck.position.y, -330);
  EXPECT_LT(truck.scale.x, 0.9f);
  EXPECT_FALSE(World::Get().Scene().At("zoom_shots.cab").IsVisible()) << "the cab has closed";
  driver.Wait(2.5f);
  EXPECT_FALSE(truck.IsVisible());
  const std::vector<Object*> caught = FindByType<level::EyeCatcher>()->Caught();
  ASSERT_EQ(caught.size(), 1u);
  EXPECT_EQ(caught[0]->name, "gate");
  solver.Solve();
}

// The tool board's own two spanners stay on it, and a tap on them says which one the clamp wants: the small one that
// hangs beside them, which is the one to take (the board's free hooks beside it are empty).
TEST(Level1109, TheBoardsOwnSpannersPointToTheSmallOneBesideThem) {
  Driver driver;
  Solver solver(driver, 1109);
  solver.PlayUntil("the spanner on its hook", [&] { return driver.PointOn("spanner_spot").has_value(); });
  solver.Settle();
  const Object* spanners = driver.Find("tools.spanners");
  ASSERT_NE(spanners, nullptr);
  driver.Tap(spanners->WorldBounds().Center());
  EXPECT_TRUE(driver.WaitFor([&] { return driver.Shows("The small one hanging beside them would do."); }, 2));
  solver.Solve();
}

// The truck's key in the ignition starts the engine with a word, and the key answers a tap after; a valve of the
// brake's pipe says it is open within a second of its tap, so that a player does not tap it again for want of an
// answer.
TEST(Level1109, TheEngineAndEachValveSayTheyHaveGone) {
  Driver driver;
  Solver solver(driver, 1109);
  solver.PlayUntil("the key in the ignition",
                   [&] { return solver.Hub().baseHintManager->GetHintClueObject(10)->IsCompleted; });
  EXPECT_TRUE(driver.Shows("the engine coughs and catches"));
  solver.Settle();
  if (!driver.PointOn("ignition_spot")) solver.Run("[cab_trigger, {wait: 1.5}]");
  solver.Run("[ignition_spot, {wait: 0.5}]");
  EXPECT_TRUE(driver.Shows("the engine is running"));
  solver.PlayUntilFlag("Text5Played");  // the winding machine is still
  solver.Settle();
  solver.Run("[pipes_zs_trigger, {wait: 1.5}, valve_a_wheel_spot, {wait: 1}]");
  EXPECT_TRUE(driver.Shows("The valve turns open"));
  solver.Solve();
}

// The bulb at every step of The Rope, where the player stands once the step is done: the truck's cab, its key and
// door, its ignition; the lock-up's spanner, clamp and key locker; the alley gate and the handbrake, after which the
// truck drives off and the gate leads round to it in the yard; the rope from under the lock-up's tarp, the boom raised
// to the louvre; the machine room's cabinet and board, the valves, the water board and the brake; and the rope down the
// shaft.
constexpr BulbRow kTheRope[] = {
    {"clara_key", "truck_key"},
    {"truck_key", "cab_open"},
    {"cab_open", "cab"},
    {"#139956", "engine_on"},  // the cab's close-up seen
    // Reopened, the cab is shut: the square's table sends the player to the lock-up for the spanner.
    {"engine_on", "gate_unlocked", nullptr, "lockup"},
    {"lockup", "spanner"},
    {"spanner", "lockup_to_square"},
    {"clamp_off", "rota_zs"},
    {"#509760", "out", nullptr, "locker_code"},  // the key locker's dial seen
    {"locker_open_door", "gate_key"},
    {"#916911", "gate_key"},  // the open locker seen
    {"gate_key", "out", nullptr, "gate_unlocked"},
    {"gate_open", "handbrake_off"},
    {"handbrake_off", "yard"},  // the cab closed, the truck driven off towards the gate
    {"truck_leaves", "yard"},
    {"truck_arrives", "tarp_off"},
    {"tarp_off", "rope"},
    {"#23", "rope_tied"},  // the rope taken
    {"rope_tied", "crane"},
    {"#298519", "boom_lever_pulled"},  // the crane's close-up seen
    {"boom_up", "machine_room"},
    {"machine_room", "cabinet_zs"},
    {"#783588", "cabinet_unscrewed"},  // the cabinet's close-up seen
    {"#746363", "machine_board"},      // the cabinet open
    {"winder_stops", "valve_a_open"},
    {"#824679", "valve_a_open"},  // the pipes' close-up seen
    {"valve_a_open", "valve_b_open"},
    {"valve_b_open", "out", nullptr, "water_board"},
    {"#901852", "tank_lever"},  // the water board played
    {"brake_closes", "brake_pinned"},
    {"#839733", "brake_pinned"},  // the brake's close-up seen
    {"brake_locks", "rope"},
    {"#308399", "rope_down"},  // the rope over the hatch
};

TEST(Level1109, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1109, kTheRope); }

// The same, with the level dropped after each step and opened again from its files.
TEST(Level1109, TheBulbAtEveryStepShowsTheStepThatComesNextAlsoOnceReopened) {
  ExpectBulbAtEveryRow(1109, kTheRope, BulbWalk::kReopened);
}

// The bulb at every step of Under the City, where the player stands once the step is done: the gallery's locker,
// reader and gate; in the pump hall the bench's handle, the chart before the dial, the console's mimic board and its
// key, the tool locker; back in the gallery the junction box's two wires, and the filter hall; there the notice before
// the gauges, the sump's spanner and the window's panes, the lever; the relay below; and the book.
constexpr BulbRow kUnderTheCity[] = {
    {"", "locker_zs"},  // the gallery: the watchman's locker and his card,
    {"tap locker_zs_trigger", "locker.door", nullptr, "locker_zs"},
    {"locker.door", "card", nullptr, "locker_zs"},
    {"card", "out", nullptr, "reader_zs"},
    {"out", "reader_zs"},  // the gate's reader,
    {"tap reader_zs_trigger", "card_in", nullptr, "reader_zs"},
    {"gate_board", "bench_zs"},  // the pump hall: the handle on the bench,
    {"pump_hall", "bench_zs"},
    {"tap bench_zs_trigger", "handle", nullptr, "bench_zs"},
    {"handle", "out", nullptr, "console_zs"},
    {"out", "console_zs"},  // the handle on the console,
    {"tap console_zs_trigger", "handle_in", nullptr, "console_zs"},
    {"handle_in", "out", nullptr, "chart_zs"},
    {"out", "chart_zs"},  // the chart that its dial wants,
    {"the_chart", "out", nullptr, "console_zs"},
    {"out", "console_zs"},  // the dial, the mimic board and the key,
    {"tap console_zs_trigger", "dial_zs", nullptr, "console_zs"},
    {"dial_lock", "mimic_board", nullptr, "console_zs"},
    {"mimic_board", "key"},
    {"key", "out", nullptr, "tools_zs"},
    {"out", "tools_zs"},  // the tool locker,
    {"tap tools_zs_trigger", "locker_open", nullptr, "tools_zs"},
    {"locker_open", "pliers", nullptr, "tools_zs"},
    {"pliers", "bolt_cutters", nullptr, "junction_zs"},
    {"bolt_cutters", "look wiring_note", nullptr, "tools_zs"},
    {"look wiring_note", "out", nullptr, "junction_zs"},
    {"out", "junction_zs", nullptr, "big_wire"},  // back in the gallery, the junction box's wires,
    {"tap junction_zs_trigger", "junction.door", nullptr, "big_wire"},
    {"junction.door", "small_wire", nullptr, "big_wire"},
    {"small_wire", "big_wire"},
    {"big_wire", "out", nullptr, "filter_hall"},  // the passage seen beyond the open door,
    {"out", "filter_hall"},                       // the filter hall: the notice, the gauges,
    {"filter_hall", "notice_zs"},
    {"the_levels", "out", nullptr, "gauges_zs"},
    {"out", "gauges_zs"},
    {"tap gauges_zs_trigger", "drain_lock", nullptr, "gauges_zs"},
    {"drain_lock", "spanner", nullptr, "sump_zs"},  // the drained sump's spanner, the window's panes,
    {"spanner", "out", nullptr, "window_zs"},
    {"out", "window_zs"},
    {"tap window_zs_trigger", "small_pane", nullptr, "window_zs"},
    {"small_pane", "red_pane", nullptr, "window_zs"},
    {"red_pane", "four_pane", nullptr, "window_zs"},
    {"four_pane", "window_zs"},  // the lever behind them, the way down,
    {"tap window_zs_trigger", "sluice_lever", nullptr, "window_zs"},
    {"sluice_lever", "out", nullptr, "cistern"},
    {"out", "cistern"},
    {"cistern", "the_relay"},      // the relay,
    {"flag AllTaskShown", "#53"},  // and the book.
    {"tap book_button", "#54", nullptr, "#53"},
    {"tap book_cover", "#55", nullptr, "#53"},
};

TEST(Level1107, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1107, kUnderTheCity); }

// The same, with the level dropped after each step and opened again from its files.
TEST(Level1107, TheBulbAtEveryStepShowsTheStepThatComesNextAlsoOnceReopened) {
  ExpectBulbAtEveryRow(1107, kUnderTheCity, BulbWalk::kReopened);
}

// The spanner held over the tall panes while the small and the red one still stand hears that the tall panes wait for
// those two, not that it does not fit: another part of the window takes it now, but the part under the finger says why
// it does not yet. On the small pane it breaks it.
TEST(Level1107, TheTallPanesSayTheyWaitWhileTheOthersTakeTheSpanner) {
  Driver driver;
  Solver solver(driver, 1107);
  solver.PlayUntilFlag("BG3_SmallGlassBreak");
  driver.Wait(3);
  // The tall panes stand right of the red one, in the window's close-up.
  const std::optional<Vec2> red = driver.PointOn("window_pane_red_spot");
  ASSERT_TRUE(red.has_value());
  driver.Drag(driver.Reach("slot_spanner"), *red + Vec2{214, 0});
  driver.Wait(0.5f);
  const std::vector<std::string> texts = driver.Texts();
  EXPECT_NE(
      std::ranges::find(
          texts,
          "Two catches behind the left panes hold the barred frame. Break the cracked pane and the red one first to "
          "knock them open."),
      texts.end());
  EXPECT_EQ(std::ranges::find(texts, "That doesn't fit here."), texts.end());
  EXPECT_FALSE(solver.Hub().HasFlag("BG3_RedGlassBreak"));
  solver.Solve();
}

// Each tank's glass shows which way its next tap goes and how many taps go that way yet, and every tap counts and is
// drawn at once: the full second tank is held at full by its first four taps, counted down under its up
// arrow, and the fifth, under a down arrow, lowers it a mark.
TEST(Level1107, TheTankGlassesShowWhichWayTheNextTapGoes) {
  Driver driver;
  Solver solver(driver, 1107);
  solver.PlayUntil("the tanks' gauges", [&] { return driver.PointOn("drain_lock.board.g2").has_value(); });
  solver.Settle();
  const auto shown = [&](const char* arrow) {
    const Object* found = driver.Find(std::string("drain_lock.board.g2.") + arrow);
    return found && found->IsVisible();
  };
  const auto level = [&] { return driver.Find("drain_lock.board.g2.water")->Get<Image>()->fillAmount; };
  const auto count = [&] {
    const Object* found = driver.Find("drain_lock.board.g2.count");
    return found && found->IsVisible() ? found->Get<Label>()->text : "";
  };
  for (int tap = 0; tap < 4; ++tap) {
    EXPECT_TRUE(shown("up")) << "before tap " << tap + 1;
    EXPECT_FALSE(shown("down")) << "before tap " << tap + 1;
    EXPECT_EQ(count(), std::to_string(4 - tap)) << "before tap " << tap + 1;
    driver.Tap("drain_lock.board.g2");
    driver.Wait(0.5f);
  }
  EXPECT_FLOAT_EQ(level(), 1);
  EXPECT_TRUE(shown("down"));
  EXPECT_FALSE(shown("up"));
  EXPECT_EQ(count(), "5");
  driver.Tap("drain_lock.board.g2");
  driver.Wait(0.5f);
  EXPECT_FLOAT_EQ(level(), 0.8f) << "the fifth tap was lost";
  // Three quick taps are drawn as they come, not a tap behind.
  for (int tap = 0; tap < 3; ++tap) {
    driver.Tap("drain_lock.board.g2");
    driver.Wait(0.1f);
  }
  EXPECT_EQ(count(), "1");
  EXPECT_TRUE(shown("down"));
  driver.Wait(0.35f);
  EXPECT_FLOAT_EQ(level(), 0.2f);
  solver.Solve();
}

// Squares of the mimic board tapped in quick pairs, faster than the pieces glide, swap as tapped: a tap on a square
// that a piece is still crossing counts for the square, not for the piece passing over it.
TEST(Level1107, QuickPairsOfTapsOnTheMimicBoardSwapTheSquaresTapped) {
  Driver driver;
  Solver solver(driver, 1107);
  solver.PlayUntilFlag("BG2_RotateSolvingCompleted");
  driver.Wait(3);
  driver.Tap("console_inside_spot");
  ASSERT_TRUE(driver.WaitFor([&] { return driver.PointOn("mimic_board.view.board.p0").has_value(); }, 3));
  driver.Wait(1);
  // The top row's last three squares, as the board is dealt.
  Object& third = *driver.Find("mimic_board.view.board.p4");
  Object& fourth = *driver.Find("mimic_board.view.board.p2");
  Object& fifth = *driver.Find("mimic_board.view.board.p3");
  const Vec2 places[] = {third.position, fourth.position, fifth.position};
  const Vec2 squares[] = {third.WorldBounds().Center(), fourth.WorldBounds().Center(), fifth.WorldBounds().Center()};
  for (const int square : {0, 1, 1, 2}) {
    driver.Tap(squares[square]);
    driver.Wait(0.12f);
  }
  driver.Wait(3);
  EXPECT_EQ(fourth.position, places[0]);
  EXPECT_EQ(fifth.position, places[1]) << "the second pair took the piece crossing the square";
  EXPECT_EQ(third.position, places[2]);
  solver.Solve();
}

// The console's dial can be opened only once its handle is on its spindle.
TEST(Level1107, TheDialWaitsForItsHandle) {
  constexpr int kPumpHall = 13;
  Driver driver;
  Solver solver(driver, 1107);
  solver.PlayUntil("the pump hall",
                   [&] { return solver.Hub().baseHintManager->GetHintClueObject(kPumpHall)->IsCompleted; });
  solver.Settle();
  solver.Run("[{if: zoom_close, then: [zoom_close]}, {wait: 1}]");
  driver.Tap("console_zs_trigger");
  driver.Wait(1.5f);
  EXPECT_FALSE(driver.PointOn("dial_zs_trigger").has_value()) << "the dial can be opened without its handle";
  solver.Solve();
}

TEST(Level1107, TheDoorWaitsForBothWiresAndStaysOpenOnReopening) {
  Driver driver;
  Solver solver(driver, 1107);
  const auto doorOpened = [&] { return solver.Hub().animationManager->FindAnimationTypes(4, 2)->IsDone; };
  const auto openCloseUp = [&] {
    const Ref<level::ZoomShots>& open = solver.Hub().zoomShotManager->OpenedZoomShot;
    return open ? open->UniqueID : -1;
  };
  constexpr int kDoorCloseUp = 4;
  constexpr int kPassageCloseUp = 14;
  solver.PlayUntilFlag("SmallWireCut");
  solver.Settle();
  EXPECT_FALSE(doorOpened());
  solver.Reopen();
  solver.Settle();
  EXPECT_FALSE(doorOpened());
  solver.PlayUntilFlag("BigWireCut");
  driver.Wait(1.8f);
  EXPECT_THAT(openCloseUp(), testing::AnyOf(kDoorCloseUp, kPassageCloseUp));
  driver.Wait(6);
  solver.Settle();
  EXPECT_TRUE(doorOpened());
  EXPECT_TRUE(solver.Hub().HasFlag("ShowTaskOneCompleted"));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(doorOpened());
  EXPECT_EQ(openCloseUp(), -1) << "a close-up of the door opened again";
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The drive starts by itself after the opening, and again on reopening until it is won; a drive won just before the
// game was left still brings the car to the relay house's yard, and a level reopened there stays there.
TEST(Level1108, TheDriveIsPlayedOnceAndAlwaysArrives) {
  Driver driver;
  Solver solver(driver, 1108);
  const auto room = [&] { return solver.Hub().CurrentBGIndex; };
  const auto driving = [] { return FindByType<level::MiniGameManager>()->IsOpen(); };
  solver.PlayUntilFlag("opemnini");
  solver.Reopen();
  driver.Expect("the drive", driving);
  solver.PlayUntilFlag("ShowFirstTask");
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(room(), 1);
  EXPECT_TRUE(solver.Hub().HasFlag("firsttaskshown"));
  EXPECT_FALSE(driving());
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(room(), 1);
  EXPECT_FALSE(driving());
}

// A car met on the drive says so as the clock goes back, and the notice goes again.
TEST(Level1108, ACrashOnTheDriveSaysTheClockStartsAgain) {
  Driver driver;
  Solver solver(driver, 1108);
  solver.PlayUntilFlag("opemnini");
  solver.Settle();
  // Kept in its lane, Voss's car meets the first car that comes down it.
  ASSERT_TRUE(driver.WaitFor([&] { return driver.Shows("The clock starts again."); }, 60));
  driver.Wait(2);
  EXPECT_FALSE(driver.Shows("The clock starts again."));
}

TEST(Level1108, ALevelLeftAsTheCarArrivesOpensInTheYard) {
  Driver driver;
  Solver solver(driver, 1108);
  solver.PlayUntilFlag("navibg");
  solver.Reopen();
  solver.Settle();
  EXPECT_EQ(solver.Hub().CurrentBGIndex, 1);
}

// The Night Drive opens from the chapter's map once Under the City is finished, and when it is finished The Rope does.
TEST(Level1108, OpensFromTheMapAfterUnderTheCityAndLeadsToTheRope) {
  for (const auto& [before, after] : {std::pair(1107, 1108), {1108, 1109}}) {
    Driver driver;
    FinishThenOpen(driver, before, after);
    EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, fmt::format("Tolv_{}", after));
  }
}

// Brandt's login: four wrong digits are refused at once and lock the keys for a second; the right four wait for the
// tick, and the login completes a moment after it (as every won riddle, its solved mark shown), the accepted code in
// view meanwhile.
TEST(Level1108, AWrongLoginLocksTheKeysAndTheRightOneWaitsForTheTick) {
  Driver driver;
  Solver solver(driver, 1108);
  solver.PlayUntil("the login", [&] { return driver.PointOn("k4").has_value(); });
  const auto shown = [&] { return driver.Find("digits")->Get<engine::Label>()->text; };
  for (int i = 0; i < 4; ++i) driver.Tap("k1");
  EXPECT_EQ(shown(), "");
  driver.Tap("k4");
  EXPECT_EQ(shown(), "") << "the keys are locked";
  driver.Wait(1.1f);
  for (const char* key : {"k4", "k0", "k7", "k2"}) driver.Tap(key);
  EXPECT_EQ(shown(), "4072");
  driver.Wait(1);
  EXPECT_FALSE(solver.Hub().HasFlag("solving2Completed"));
  driver.Tap("enter");
  driver.Wait(0.7f);
  EXPECT_FALSE(solver.Hub().HasFlag("solving2Completed"));
  EXPECT_EQ(shown(), "4072");
  driver.Wait(1.1f);
  EXPECT_TRUE(solver.Hub().HasFlag("solving2Completed"));
}

// The card's digits are Brandt's password as soon as the flame has brought them up and Voss has read them out: the
// login takes them without the card being looked at again.
TEST(Level1108, TheWarmedCardsDigitsOpenTheLoginAtOnce) {
  Driver driver;
  Solver solver(driver, 1108);
  solver.PlayUntilFlag("Text9Played");
  solver.Settle();
  driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("terminal_zs_trigger");
  driver.Wait(1.5f);
  if (driver.PointOn("terminal_keyboard_spot")) {
    driver.Tap("terminal_keyboard_spot");
    solver.Settle();
  }
  driver.Tap("login_zs_trigger");
  driver.Wait(1.5f);
  for (const char* key : {"k4", "k0", "k7", "k2", "enter"}) driver.Tap(key);
  driver.Wait(2);
  EXPECT_TRUE(solver.Hub().HasFlag("solving2Completed"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// Up close, the music box's winding key and its drawer say that it will not play, nor the drawer open, yet.
TEST(Level1108, TheMusicBoxsKeyAndDrawerSayItWillNotPlayYet) {
  Driver driver;
  Solver solver(driver, 1108);
  solver.PlayUntil("the parlour", [&] { return solver.Hub().CurrentBGIndex == 2; });
  solver.Settle();
  driver.Tap("music_zs_trigger");
  driver.Wait(1.5f);
  for (const char* part : {"music_box_winder_spot", "music_box_drawer_spot"}) {
    driver.Tap(part);
    driver.Wait(0.3f);
    EXPECT_TRUE(driver.Shows("won't play yet")) << part;
    driver.Wait(6);
  }
}

// The music box's stand takes the robot and its perch the bird, in either order; a toy held to the other one is told
// where it goes, and stays in the bar.
TEST(Level1108, EitherToyGoesOnFirstAndOnItsOwnPeg) {
  Driver driver;
  Solver solver(driver, 1108);
  solver.PlayUntil("both toys", [&] { return driver.Find("slot_robot") && driver.Find("slot_bird"); });
  solver.Settle();
  if (driver.PointOn("inner_close")) driver.Tap("inner_close");
  driver.Wait(1);
  driver.Tap("music_zs_trigger");
  driver.Wait(1.5f);
  driver.Drag("slot_bird", "music_box_left_peg_spot");
  driver.Wait(0.5f);
  EXPECT_TRUE(driver.Shows("A bird would want the perch."));
  EXPECT_FALSE(solver.Hub().HasFlag("toy2"));
  driver.Wait(4);
  driver.Drag("slot_bird", "music_box_right_peg_spot");
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("toy2"));
  EXPECT_FALSE(solver.Hub().HasFlag("toy1"));
  EXPECT_EQ(driver.Find("slot_bird"), nullptr);
  driver.Drag("slot_robot", "music_box_left_peg_spot");
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("toydrag"));
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// Brandt's card is drawn beside the terminal, up close: a tap on it there brings up the board, where it is taken.
TEST(Level1108, TheCardBesideTheTerminalBringsUpItsBoard) {
  Driver driver;
  Solver solver(driver, 1108);
  solver.PlayUntil("the radio room", [&] { return solver.Hub().HasFlag("door radio_room 0"); });
  solver.Settle();
  if (driver.PointOn("zoom_close")) driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("terminal_zs_trigger");
  driver.Wait(1.5f);
  driver.Tap("card_pin_spot");
  driver.Wait(1.5f);
  ASSERT_TRUE(driver.PointOn("card_pin_card_spot").has_value()) << "the board's close-up did not come up";
  driver.Tap("card_pin_card_spot");
  driver.Wait(1.5f);
  EXPECT_NE(driver.Find("slot_card"), nullptr);
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The bar waits at 99 % while the case is open, and is full once the book is solved, before the closing scene.
TEST(Level1108, TheBarFillsWhenTheCaseBookIsSolved) {
  Driver driver;
  Solver solver(driver, 1108);
  const auto percent = [&] { return solver.Hub().progressManager->ProgressBarValue(); };
  solver.PlayUntil("the open book", [&] { return driver.PointOn("word9").has_value(); });
  EXPECT_LT(percent(), 100);
  // Each gap's word is taken out, and the right one put in; the last brings the closing scene.
  solver.Run(R"([{drag: [-173, 30], to: [362, -82]}, {drag: word4, to: [-173, 30]},
                 {drag: [-173, -82], to: [362, -82]}, {drag: word8, to: [-173, -82]},
                 {drag: [-173, -194], to: [362, -82]}, {drag: word9, to: [-173, -194]}])");
  driver.Wait(1);
  EXPECT_TRUE(solver.Hub().HasFlag("endinng"));
  EXPECT_FALSE(solver.IsCompleted());
  EXPECT_EQ(percent(), 100);
}

// Once its discs are set the music box's comb stays in sight with them, as set, and a level opened again shows it so
// and does not forget the drawer that it slid out.
TEST(Level1108, TheSetDiscsStayInSightOnReopening) {
  Driver driver;
  Solver solver(driver, 1108);
  constexpr int kDrawer = 7;
  solver.PlayUntilFlag("swapsolving");
  driver.Wait(2);
  solver.Settle();
  const auto combShown = [&] {
    const Object* comb = driver.Find("music_box.comb");
    return comb && comb->IsVisible();
  };
  EXPECT_TRUE(combShown());
  const bool drawerOut = solver.Hub().animationManager->FindAnimationTypes(kDrawer, 0)->IsDone;
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(combShown()) << "reopened";
  EXPECT_TRUE(solver.Hub().HasFlag("toydrag"));
  EXPECT_EQ(solver.Hub().animationManager->FindAnimationTypes(kDrawer, 0)->IsDone, drawerOut);
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The brake's tank stands empty until the water board lets the water in, and holds it, also when the level is opened
// again, until its lever lets it into the brake.
TEST(Level1109, TheBrakesTankHoldsWaterOnlyOnceTheBoardLetsItIn) {
  constexpr int kTank = 10;
  Driver driver;
  Solver solver(driver, 1109);
  const auto water = [&] {
    const Object* tank = driver.Find("tank");
    return tank && tank->Find("water")->IsVisible();
  };
  solver.PlayUntilFlag("L1109_Puzzle1Completed");
  solver.Settle();
  EXPECT_FALSE(water()) << "the tank is drawn full before any water reaches it";
  solver.PlayUntil("the tank filled",
                   [&] { return solver.Hub().animationManager->FindAnimationTypes(kTank, 0)->IsDone; });
  solver.Settle();
  EXPECT_TRUE(water());
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(water()) << "reopened";
}

// Up close, the candle let go anywhere over its candlestick, the stem as well as the cup, goes in.
TEST(Level1108, TheCandleGoesInWhereverItIsLetGoOverItsCandlestick) {
  constexpr int kCandleIn = 38;
  Driver driver;
  Solver solver(driver, 1108);
  // The candlestick's close-up open, the candle in the bar: the candlestick as a whole takes it.
  solver.PlayUntil("the candlestick's close-up, with the candle in the bar",
                   [&] { return driver.PointOn("holder_spot").has_value() && driver.Find("slot_candle"); });
  solver.Settle();
  // Low down, on the stem.
  driver.Drag(driver.Reach("slot_candle"), driver.Find("holder_spot")->WorldBounds().At({0.5f, 0.3f}));
  driver.Wait(1.5f);
  EXPECT_TRUE(solver.Hub().baseHintManager->GetHintClueObject(kCandleIn)->IsCompleted) << "the candle was refused";
  EXPECT_FALSE(driver.Shows("That doesn't fit here."));
}

// The loose brick, seen, opens its close-up with the brick still in the wall: the player pulls it. Pulled, it leaves a
// dark gap in the fireplace where its key lay, live and reopened; the key shows only once the brick is out.
TEST(Level1108, ThePulledBrickLeavesAGap) {
  constexpr int kBrick = 2;
  constexpr int kBrickCloseUp = 7;
  Driver driver;
  Solver solver(driver, 1108);
  const auto pulled = [&] { return solver.Hub().animationManager->FindAnimationTypes(kBrick, 0)->IsDone; };
  const auto gap = [&] {
    const Object* hole = driver.Find("brick_hole");
    return hole && hole->IsVisible();
  };
  const auto key = [&] {
    const Object* found = driver.Find("cabinet_key");
    return found && found->IsVisible();
  };
  solver.Settle();
  EXPECT_FALSE(gap()) << "a gap shows while the brick is still in the wall";
  EXPECT_FALSE(key()) << "the key shows through the brick";
  solver.PlayUntil("the brick's close-up", [&] {
    const Ref<level::ZoomShots>& open = solver.Hub().zoomShotManager->OpenedZoomShot;
    return open && open->UniqueID == kBrickCloseUp;
  });
  driver.Wait(3);
  EXPECT_FALSE(pulled()) << "the brick came out by itself";
  EXPECT_FALSE(gap());
  driver.Tap("brick_zs.fireplace_brick_spot");
  solver.PlayUntil("the brick pulled", pulled);
  solver.Settle();
  EXPECT_TRUE(gap());
  EXPECT_TRUE(key());
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(gap()) << "reopened";
  EXPECT_TRUE(key()) << "reopened";
}

}  // namespace
}  // namespace tolv::playtest
