#include <gtest/gtest.h>

#include "data/chapters.h"
#include "data/data_manager.h"
#include "level/core/base_level_manager.h"
#include "levels/bulb_rows.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"
#include "puzzles/case_book.h"

namespace tolv::playtest {
namespace {

constexpr int kLevel = 1104;

bool Shows(Driver& driver, const char* name) {
  const Object* object = driver.Find(name);
  return object && object->IsVisible();
}

// The bulb at every step of the evidence room, where the player stands once the step is done: the lights and the
// clerk's desk, the cage, the crate and the lockers; the lab's table, photographs and lamp; the records office's
// ledger, stamp and terminal, the roster, the chess set's drawer and the seals; and the book.
constexpr BulbRow kEvidence[] = {
    {"tap fuse_box_switch_spot", "desk_zs"},
    {"tap desk_zs_trigger", "clerk_drawer", nullptr, "desk_zs"},
    {"tap clerk_desk_drawer1_spot", "cage_key", nullptr, "desk_zs"},
    {"tap cage_key_spot", "uv_torch", nullptr, "desk_zs"},
    {"tap uv_torch_spot", "sheet_read", nullptr, "desk_zs"},
    {"tap desk_zs.sign_sheet_spot", "gloves", nullptr, "desk_zs"},
    {"tap gloves_spot", "out", nullptr, "cage_open"},
    {"out", "cage_open"},
    {"tap padlock_zs_trigger", "cage_open"},
    {"cage_open", "crate_open"},
    {"tap rack_zs_trigger", "crate_open"},
    {"crate_open", "planted_bag"},
    {"tap planted_bag_spot", "out", nullptr, "clara_locker"},
    {"out", "clara_locker"},
    {"tap lockers_zs_trigger", "clara_locker"},
    {"tap lockers_door2_spot", "clara_bag"},
    {"tap clara_bag_spot", "out", nullptr, "lab"},
    {"out", "lab"},
    {"tap lab_trigger", "lay_planted"},
    {"lay_planted", "lay_own"},
    {"lay_own", "man_a"},
    {"tap photo_concert_spot", "man_b"},
    {"tap photo_station_spot", "face_a_seen"},
    {"tap photo_a_zs_trigger", "face_a_seen"},
    {"tap face_a_spot", "out", nullptr, "face_b_seen"},
    {"out", "face_b_seen"},
    {"tap photo_b_zs_trigger", "face_b_seen"},
    {"tap face_b_spot", "out", nullptr, "uv_planted"},
    {"out", "uv_planted"},
    {"uv_planted", "uv_own"},
    {"uv_own", "pairs"},
    {"tap table_zs_trigger", "pairs"},
    {"pairs", "records"},
    {"tap lab_to_evidence_trigger", "records"},
    {"tap records_trigger", "office"},
    {"tap office_trigger", "ledger"},
    {"tap ledger_spot", "magnifier"},
    {"tap stamp_zs_trigger", "magnifier"},
    {"tap magnifier_spot", "ink_pad"},
    {"tap ink_pad_spot", "out", nullptr, "ledger_page"},
    {"out", "ledger_page"},
    {"tap slot_ledger", "signature_read", nullptr, "ledger_page"},
    {"signature_read", "stamp_inked", nullptr, "ledger_page"},
    {"stamp_inked", "rosin_line_read", nullptr, "ledger_page"},
    {"tap line_rosin_spot", "ticket_line_read", nullptr, "ledger_page"},
    {"tap line_ticket_spot", "out", nullptr, "office_to_records"},
    {"out", "office_to_records"},
    {"tap office_to_records_trigger", "badge_search"},
    {"tap terminal_zs_trigger", "badge_search"},
    {"tap terminal_keyboard_spot", "roster_drawer"},
    {"tap filing_cabinet_drawer2_spot", "roster"},
    {"tap roster_spot", "roster_page"},
    {"tap slot_roster", "amir_line_read", nullptr, "roster_page"},
    {"tap roster_line_a_spot", "brandt_line_read", nullptr, "roster_page"},
    {"tap roster_line_b_spot", "out", nullptr, "login_times"},
    {"out", "login_times"},
    {"tap terminal_zs_trigger", "login_times"},
    // The log-ins read, Brandt's call comes once Voss has said what they show.
    {"flag 1104_Cutscene3", "chess_note"},
    {"tap office_trigger", "chess_note"},
    {"tap chess_zs_trigger", "chess_note"},
    {"tap chess_board_spot", "chess_note", nullptr, "chess"},
    {"chess", "seals"},
    {"tap seal_roll_spot", "out", nullptr, "#49"},
    {"out", "#49"},
    {"tap book_button", "#50", nullptr, "#49"},
    {"tap book_cover", "#51", nullptr, "#49"},
};

TEST(Level1104, TheBulbAtEveryStepShowsTheStepThatComesNext) { ExpectBulbAtEveryRow(1104, kEvidence); }

// The same, with the level dropped after each step and opened again from its files.
TEST(Level1104, TheBulbAtEveryStepShowsTheStepThatComesNextAlsoOnceReopened) {
  ExpectBulbAtEveryRow(1104, kEvidence, BulbWalk::kReopened);
}

// The ledger's rows read before its stamps are inked count once the ink shows the badge: Voss reads the ticket's row
// again herself and draws the ledger's conclusion, and the terminal takes the search.
TEST(Level1104, TheLedgerRowsReadBeforeTheInkCountOnceTheStampsShow) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the ledger's page, with the ink pad in the bar", [&] {
    return driver.PointOn("blind_stamp_spot").has_value() && driver.Find("slot_ink_pad") != nullptr;
  });
  solver.Settle();
  for (const char* line : {"line_rosin_spot", "line_ticket_spot"}) {
    driver.Tap(line);
    driver.Wait(3);
  }
  EXPECT_FALSE(solver.Hub().HasFlag("Text4Played")) << "the ledger was talked over before its stamps showed";
  driver.Drag("slot_ink_pad", "blind_stamp_spot");
  driver.Wait(4);
  EXPECT_TRUE(solver.Hub().HasFlag("Text4Played")) << "the rows read before the ink were not counted";
  solver.Solve();
  EXPECT_TRUE(solver.IsCompleted());
}

// The same photograph looked at twice is one spot: the close-ups of the two come only with the other, also when that
// is found after a quit.
TEST(Level1104, EachCluePairCountsTwoSpotsNotOneSpotTwice) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("man1");
  solver.Settle();
  driver.Tap(*driver.PointOn("photo_concert_spot"));
  solver.Settle();
  EXPECT_FALSE(Shows(driver, "photo_a_zs_trigger"));
  solver.Reopen();
  solver.Settle();
  EXPECT_FALSE(Shows(driver, "photo_a_zs_trigger"));
  solver.PlayUntilFlag("man2");
  solver.Settle();
  EXPECT_TRUE(Shows(driver, "photo_a_zs_trigger"));
  EXPECT_TRUE(Shows(driver, "photo_b_zs_trigger"));
  solver.Reopen();
  solver.Settle();
  EXPECT_TRUE(Shows(driver, "photo_b_zs_trigger"));
}

bool Says(Driver& driver, std::string_view text) {
  const std::vector<std::string> texts = driver.Texts();
  return std::ranges::find(texts, text) != texts.end();
}

// Amir speaks of two of everything only once both bags lie on the light table, whichever of them goes on first; and
// the same man in both stills is named once, not again each time a still is looked at.
TEST(Level1104, TheTwinsAndTheSameManAreSpokenOfOnceWhatTheyNameIsThere) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Letter2");
  solver.Settle();
  driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("lab_trigger");
  driver.Wait(1.5f);
  driver.Drag("slot_clara_bag", "comparison_table_top_spot");
  driver.Wait(2);
  EXPECT_FALSE(solver.Hub().HasFlag("Text1Played")) << "her own bag alone is not two of everything";
  driver.Drag("slot_planted_bag", "comparison_table_top_spot");
  driver.Wait(2);
  EXPECT_TRUE(solver.Hub().HasFlag("Text1Played"));

  solver.PlayUntilFlag("Text2Played");
  solver.Settle();
  if (driver.PointOn("zoom_close")) driver.Tap("zoom_close");
  driver.Wait(1);
  driver.Tap("photo_b_zs_trigger");
  driver.Wait(1.5f);
  driver.Tap("face_b_spot");
  driver.Wait(1.5f);
  EXPECT_TRUE(Says(driver, "The same grey coat, the same hat, the same way of standing. The same man."));
  EXPECT_FALSE(Says(driver, "The concert hall and the station: the same man in both, in a grey coat, hat low."));
}

// The torch let go on the scene's ticket says at once what it shows, and the table up close says how its pairs are laid
// out: a tap on it.
TEST(Level1104, TheTorchOnTheScenesTicketAndTheTableUpCloseSayWhatTheyShowAtOnce) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntilFlag("Text2Played");
  solver.Settle();
  solver.Run("[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 2}]");
  driver.Drag("slot_uv_torch", "ticket_planted_spot");
  driver.Wait(1);
  EXPECT_TRUE(driver.Shows("No watermark.")) << "the torch on the scene's ticket said nothing";
  solver.PlayUntilFlag("TRIPS2");
  solver.Settle();
  solver.Run("[{do: [{if: zoom_close, then: [zoom_close, {wait: 1}]}], times: 2}]");
  driver.Tap("table_zs_trigger");
  driver.Wait(1.5f);
  EXPECT_TRUE(driver.Shows("A tap on the table"));
  solver.Solve();
}

// The closed case book names the next thing still to do as the case goes on, and again when the level reopens.
TEST(Level1104, TheClosedBookSaysWhatIsStillToDo) {
  constexpr BookStage stages[] = {
      {"L1104_Puzzle1Completed",
       "Not yet. The false clues came in after the clerk had gone: the evidence ledger on Brandt's desk will say under "
       "whose stamp. Read its every entry."},
      {"Text4Played",
       "Not yet. Badge 0412 let them in: the records terminal and the duty roster in the personnel cabinet will say "
       "whose badge it is, and where he was."},
      {"1104_Cutscene3", "Not yet. Brandt's office is still to be searched: his chess board stands all askew."},
  };
  ExpectBookSaysAtStages(kLevel, stages);
}

// Dropped the moment the book was solved, before it had closed and said so, the level does not open on a locked book
// with nothing left to do: the case is written, and the level ends.
TEST(Level1104, ASolvedBookEndsTheLevelAlsoAfterAQuitBeforeItClosed) {
  Driver driver;
  Solver solver(driver, kLevel);
  solver.PlayUntil("the book's pages", [&] { return driver.Find("book_pages") != nullptr; });
  // What the book records first as its last word goes in.
  solver.Hub().AddCustomStringToSaveData("BookSolved_1104");
  driver.Wait(1);
  ASSERT_FALSE(solver.Hub().HasFlag("Level_1104_Book_Completed"));
  solver.Reopen();
  driver.Wait(2);
  EXPECT_EQ(FindByType<puzzles::CaseBook>(), nullptr) << "the level has been left for its end";
  EXPECT_EQ(FindByType<level::BaseLevelManager>(), nullptr);
}

// The case before it finished, the map offers Two of Everything, whichever cases between are not in the game yet.
TEST(Level1104, OpensFromTheMapOnceTheCaseBeforeItIsFinished) {
  const std::vector<int> levels = ContentLevels();
  const auto at = std::ranges::find(levels, kLevel);
  ASSERT_TRUE(at != levels.end() && at != levels.begin());
  const int before = *(at - 1);
  Driver driver;
  StartAtQuietMenu(driver);
  const data::Chapter& chapter = *data::FindChapterOfLevel(kLevel);
  data::ChapterProgress& progress = *data::DataManager::Get().levelData.Find(chapter.category);
  progress.LevelState[before - chapter.firstLevel] = data::UtilityData::UNLOCK_STATE;
  progress.CurrentLevel = before;
  OpenChapter(driver, chapter.Number());
  driver.Tap(fmt::format("level_{}", before));
  driver.Expect(
      "the case before", [] { return FindByType<level::BaseLevelManager>() != nullptr; }, 120);
  Solver(driver, before).Solve();
  driver.Restart();
  StartAtQuietMenu(driver);
  OpenChapter(driver, chapter.Number());
  driver.Tap(fmt::format("level_{}", kLevel));
  driver.Expect(
      "Two of Everything", [] { return FindByType<level::BaseLevelManager>() != nullptr; }, 120);
  EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, fmt::format("Tolv_{}", kLevel));
}

}  // namespace
}  // namespace tolv::playtest
