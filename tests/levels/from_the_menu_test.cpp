#include <gtest/gtest.h>

#include "data/chapters.h"
#include "data/data_manager.h"
#include "level/core/base_level_manager.h"
#include "playtest/menu_steps.h"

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

}  // namespace
}  // namespace tolv::playtest
