/*
 * Answers what the menu asks about the player's progress and opens levels. The questions start
 * from CurrentChapter, which replaces an unusable saved chapter by the default one, so pages agree
 * on the chapter they show. Levels go by global number, while the progress lists are indexed by
 * the number within the chapter less one. OpenLevel is the step that changes the record.
 */
#include "menu/progress.h"

#include "data/data_manager.h"
#include "data/utility/promotion_pacing.h"
#include "startup/loading_page.h"

namespace tolv::menu {

using data::Chapter;
using data::DataManager;
using data::EntryAt;
using data::UtilityData;

std::string Tally::Text() const { return fmt::format("{}/{}", done, total); }

bool LevelStatus::IsLocked() const { return state == UtilityData::LOCK_STATE; }

const Chapter& CurrentChapter() {
  // A restored record may name a chapter that has nothing to play here.
  const Chapter* chapter = data::FindChapter(DataManager::Get().gameData.CurrentLevelCategory);
  // A chapter with an empty title counts as unplayable, just like one that is not found. The
  // default chapter must exist, as its pointer is used unchecked.
  return chapter && !chapter->title.empty() ? *chapter : *data::FindChapter(UtilityData::CurrentCategory);
}

std::vector<int> ReleasedLevels(const Chapter& chapter) {
  std::vector<int> levels;
  for (int level = chapter.firstLevel; level <= chapter.LastLevel(); ++level) {
    if (data::IsLevelReleased(level)) levels.push_back(level);
  }
  return levels;
}

// Unreleased levels count neither as done nor in the total. With 10 released levels, 4 of them
// completed, the text reads "4/10".
Tally LevelTally(const Chapter& chapter) {
  const std::vector<int>& completed = DataManager::Get().levelData.Of(chapter).LevelCompleted;
  Tally tally;
  for (const int level : ReleasedLevels(chapter)) {
    ++tally.total;
    tally.done += EntryAt(completed, chapter.NumberOf(level) - 1) == UtilityData::COMPLETED_STATE;
  }
  return tally;
}

Tally AchievementTally(const Chapter& chapter) {
  return {data::UtilityClass::CompletedAchievement(chapter.category),
          UtilityData::totalAchievementsText.at(static_cast<size_t>(chapter.category))};
}

// Takes a level of the current chapter; the index would be wrong for another chapter's. The
// completed list outranks the state list, so a completed level never reads as locked, even if its
// state entry says so.
LevelStatus StatusOf(int level) {
  const Chapter& chapter = CurrentChapter();
  const data::ChapterProgress& progress = DataManager::Get().levelData.Of(chapter);
  const int index = chapter.NumberOf(level) - 1;
  const bool completed = EntryAt(progress.LevelCompleted, index) == UtilityData::COMPLETED_STATE;
  return {.state = completed ? UtilityData::COMPLETED_STATE : EntryAt(progress.LevelState, index),
          .stars = EntryAt(progress.LevelStars, index),
          .current = progress.CurrentLevel == level};
}

int LevelToContinue() {
  const Chapter& chapter = CurrentChapter();
  const int level = DataManager::Get().levelData.Of(chapter).CurrentLevel;
  // 0 means that there is nothing to continue: the saved level lies outside the chapter or is not
  // released.
  return chapter.Contains(level) && data::IsLevelReleased(level) ? level : 0;
}

void OpenLevel(int level) {
  // A second request during loading is dropped before it can change the record to another level.
  if (startup::LoadingPage::isLoading()) return;
  DataManager& store = DataManager::Get();
  data::UtilityClass::CheckPromotionForEnterLevels();
  // Writes back the chapter actually in use, so a saved one that had to be replaced is corrected
  // here.
  store.gameData.CurrentLevelCategory = CurrentChapter().category;
  store.levels.SetCurrentLevelOnOpen(level);
  store.gameData.isPlayerInLevel = 1;
  store.gameData.CurrentLevel = level;
  store.gameData.currentlyPlayingLevel = level;
  // The record is complete and saved before loading starts, and the cloud save is requested last,
  // so both see the new level.
  store.SaveAndRefresh();
  startup::LoadingPage::Get().OpenLevel(level);
  store.CloudSaveRequested.Raise();
}

std::string ChapterTitleKey(const Chapter& chapter) { return fmt::format("Title_Chapter_{}", chapter.Number()); }

std::string ChapterCover(const Chapter& chapter) { return fmt::format("kit/ui/cover_{}", chapter.Number()); }

// Uses the global number, so titles need no chapter: level 120 gives "Title_Level_120".
std::string LevelTitleKey(int level) { return fmt::format("Title_Level_{}", level); }

}  // namespace tolv::menu
