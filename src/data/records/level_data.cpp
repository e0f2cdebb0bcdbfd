/*
 * Ties each chapter's progress to its place in the table that Chapters() returns: Of turns a
 * chapter's address into an index, and every other method goes through it. A new record knows only
 * its current levels, so SetUp has to size the arrays before they are used by level number.
 * Describe lists the same entries under names that begin with the chapter's name.
 */
#include "data/records/level_data.h"

#include <algorithm>
#include <ranges>

#include "data/records/game_records.h"
#include "data/utility_data.h"

namespace tolv::data {
namespace {

// An array of another length belongs to another layout of the chapter, so nothing of it is kept.
template <class T>
void Fit(std::vector<T>& entries, const Chapter& chapter, T fresh = {}) {
  if (std::ssize(entries) != chapter.levelCount) entries.assign(chapter.levelCount, fresh);
}

// Changes only a fresh or locked state. A level that has moved on to another state keeps it, so
// SetUp can run again on a record in use.
void Open(int& state) {
  if (state == 0 || state == UtilityData::LOCK_STATE) state = UtilityData::UNLOCK_STATE;
}

void SetUpChapter(const Chapter& chapter, ChapterProgress& progress) {
  // Fresh levels start locked, while the other arrays start at zero or false.
  Fit(progress.LevelState, chapter, UtilityData::LOCK_STATE);
  Fit(progress.LevelCompleted, chapter);
  Fit(progress.LevelStars, chapter);
  Fit(progress.HintSpent, chapter);
  Fit(progress.HintRewardGiven, chapter);
  Fit(progress.LevelSilverCoin, chapter);
  Fit(progress.LevelSilverKey, chapter);

  // Early versions stored 1 as the current level of every chapter they had.
  if (chapter.category <= EnumLevelCategory::Tolv14 && progress.CurrentLevel == 1) {
    progress.CurrentLevel = chapter.firstLevel;
  }

  // The chapter's first entry is opened as well as its opening level, which may be a different
  // one. NumberOf counts from one, hence the minus one.
  const int opening = chapter.OpeningLevel();
  Open(progress.LevelState.front());
  Open(progress.LevelState[chapter.NumberOf(opening) - 1]);
  // Has to follow the repair above: a stored 1 first becomes firstLevel and only then moves on to
  // the opening level.
  if (progress.CurrentLevel == chapter.firstLevel) progress.CurrentLevel = opening;
}

}  // namespace

LevelData::LevelData() {
  for (const Chapter& chapter : Chapters()) Of(chapter).CurrentLevel = chapter.firstLevel;
}

// The subtraction is valid only for an element of Chapters() itself; a copied Chapter has an
// unrelated address.
ChapterProgress& LevelData::Of(const Chapter& chapter) { return chapters.at(&chapter - Chapters().data()); }

const ChapterProgress& LevelData::Of(const Chapter& chapter) const { return chapters.at(&chapter - Chapters().data()); }

ChapterProgress* LevelData::Find(EnumLevelCategory category) {
  const Chapter* chapter = FindChapter(category);
  return chapter ? &Of(*chapter) : nullptr;
}

const ChapterProgress* LevelData::Find(EnumLevelCategory category) const {
  const Chapter* chapter = FindChapter(category);
  return chapter ? &Of(*chapter) : nullptr;
}

int LevelData::CompletedLevels(EnumLevelCategory category) const {
  const Chapter* chapter = FindChapter(category);
  if (!chapter) return 0;
  // The arrays may not have been fitted yet, so entries beyond the chapter's levels are not
  // counted.
  const auto marks = Of(*chapter).LevelCompleted | std::views::take(chapter->levelCount);
  return static_cast<int>(std::ranges::count(marks, UtilityData::COMPLETED_STATE));
}

int LevelData::CompletedLevels() const {
  int total = 0;
  for (const Chapter& chapter : Chapters()) total += CompletedLevels(chapter.category);
  return total;
}

void LevelData::SetUp() {
  for (const Chapter& chapter : Chapters()) SetUpChapter(chapter, Of(chapter));
}

void LevelData::Describe(engine::Description& d) {
  TOLV_FIELDS(FirstTimeLogin, GoldCoinsSpent);
  for (const Chapter& chapter : Chapters()) {
    const std::string name = CategoryName(chapter.category);
    ChapterProgress& progress = Of(chapter);
    // The joined names are the stored keys. Renaming a chapter or a suffix would part a player
    // from the progress saved under the old name.
    d.Field(name + "CurrentLevel", progress.CurrentLevel);
    d.Field(name + "LevelState", progress.LevelState);
    d.Field(name + "LevelCompleted", progress.LevelCompleted);
    d.Field(name + "LevelStars", progress.LevelStars);
    d.Field(name + "HintSpent", progress.HintSpent);
    d.Field(name + "HintRewardGiven", progress.HintRewardGiven);
    d.Field(name + "LevelSilverCoin", progress.LevelSilverCoin);
    d.Field(name + "LevelSilverKey", progress.LevelSilverKey);
  }
}

}  // namespace tolv::data
