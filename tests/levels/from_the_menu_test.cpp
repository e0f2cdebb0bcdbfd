#include <gtest/gtest.h>

#include "data/chapters.h"
#include "data/data_manager.h"
#include "level/core/base_level_manager.h"
#include "playtest/menu_steps.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

using data::DataManager;

// One row for each level that the content has, so a new level needs no entry here.
TEST(EveryLevel, OpensFromTheMenuByTaps) {
  Driver driver;
  StartAtQuietMenu(driver);
  const std::vector<int> levels = ContentLevels();
  ASSERT_FALSE(levels.empty());
  for (const int number : levels) {
    SCOPED_TRACE(number);
    driver.Restart();
    StartAtQuietMenu(driver);
    // As for a player who has earned it.
    const data::Chapter& chapter = *data::FindChapterOfLevel(number);
    data::ChapterProgress& progress = *DataManager::Get().levelData.Find(chapter.category);
    progress.LevelState[number - chapter.firstLevel] = data::UtilityData::UNLOCK_STATE;
    progress.CurrentLevel = number;

    OpenChapter(driver, chapter.Number());
    driver.Tap(fmt::format("level_{}", number));
    driver.Expect(
        "the level", [] { return FindByType<level::BaseLevelManager>() != nullptr; }, 120);
    driver.Wait(2);
    EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, fmt::format("Tolv_{}", number));
  }
}

// Where the levels between two are not in the game yet, finishing the first is enough to open the second from the map.
TEST(EveryLevelAfterAGap, OpensFromTheMapOnceTheLevelBeforeItIsFinished) {
  const std::vector<int> levels = ContentLevels();
  for (size_t i = 1; i < levels.size(); ++i) {
    const int before = levels[i - 1];
    const int after = levels[i];
    const data::Chapter& chapter = *data::FindChapterOfLevel(after);
    if (after == before + 1 || !chapter.Contains(before)) continue;
    SCOPED_TRACE(after);
    Driver driver;
    FinishThenOpen(driver, before, after);
    EXPECT_EQ(FindByType<level::BaseLevelManager>()->CurrentLevelName, fmt::format("Tolv_{}", after));
  }
}

}  // namespace
}  // namespace tolv::playtest
