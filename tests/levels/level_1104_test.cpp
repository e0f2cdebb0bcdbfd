#include <gtest/gtest.h>

#include "data/chapters.h"
#include "data/data_manager.h"
#include "level/core/base_level_manager.h"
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
