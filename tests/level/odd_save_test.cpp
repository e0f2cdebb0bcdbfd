/*
 * Saves a progress far above its range and a time far below it, and expects the reopened level to
 * bring both back.
 */
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/timer_manager.h"
#include "level/core/save/save_manager.h"
#include "level/level_fixture.h"

namespace tolv::level {
namespace {

using OddSave = LevelFixture;

TEST_F(OddSave, ProgressAndTimeAreBroughtIntoRange) {
  OpenLevel("");
  std::filesystem::create_directories(SaveManager::ChapterFolder(Hub().GetFolderName()));
  // 3e38 is still a finite float, but far beyond what an int can hold.
  Hub().Record().currentLevelProgress = 3e38f;
  Hub().SaveLevelData();
  Hub().timerManager->Timer = -3e38f;
  Hub().timerManager->UpdateTimerData();
  Reopen();
  EXPECT_EQ(Hub().progressManager->progressText->Text(), "100%");
  EXPECT_GE(Hub().timerManager->Timer, 0);
}

}  // namespace
}  // namespace tolv::level
