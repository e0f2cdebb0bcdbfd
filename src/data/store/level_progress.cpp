// The data store's record of which levels and mini-game levels are open, played and completed.

#include <algorithm>
#include <array>

#include "data/store/level_progress.h"

#include "data/data_manager.h"

namespace tolv::data {
namespace {

// Reads and updates the player's progress in the store's records: chapter levels in levelData,
// mini-game levels and first-task flags in gameData. FindLevel turns a global level number into a
// place in the current chapter's lists, and opening, completing and unlocking all write through
// it. The mini games share one table that ties each LevelGame to its list and its number of
// levels, so counting and marking need no code per game. Changes to chapter levels are saved by
// the method that makes them, while SetLevelCompleted leaves that to its caller.
struct MiniGameRow {
  // A pointer to member, so one row works on any record: the store's own one and the fresh one
  // made in SetLevelCompleted.
  SlotList<int> MiniGameLevelData::*completed;
  int levelCount;
};

// In the order of LevelGame.
constexpr std::array<MiniGameRow, 10> kMiniGames{{
    {&MiniGameLevelData::screwGameCount, 150},
    {&MiniGameLevelData::fruitsGameCount, 30},
    {&MiniGameLevelData::hexaCount, 240},
    {&MiniGameLevelData::carCount, 200},
    {&MiniGameLevelData::eyesCount, 50},
    {&MiniGameLevelData::dotCount, 1550},
    {&MiniGameLevelData::bubbleShooterCount, 99},
    {&MiniGameLevelData::tileMatchNewData, 1000},
    {&MiniGameLevelData::tapToBlastCount, 600},
    {&MiniGameLevelData::busTrafficCount, 100},
}};

// The enum's value is the row index, so kCar, the fourth game, gets the fourth row with 200
// levels. A game without a row makes at() throw std::out_of_range.
const MiniGameRow& RowOf(LevelGame game) { return kMiniGames.at(static_cast<std::size_t>(game)); }

// Counts the entries equal to 1; an empty list gives 0.
int CountCompleted(const MiniGameLevelData& record, const MiniGameRow& row) {
  return static_cast<int>(std::ranges::count(record.*row.completed, 1));
}

}  // namespace

// Gives no slot if the current category has no chapter or the chapter lacks the level. The slot
// refers to the live record, so writing through it changes levelData directly. Numbers within a
// chapter start at 1 and list indexes at 0, hence the minus one.
std::optional<LevelProgress::LevelSlot> LevelProgress::FindLevel(int level) {
  const Chapter* chapter = FindChapter(store_.gameData.CurrentLevelCategory);
  if (!chapter || !chapter->Contains(level)) return std::nullopt;
  return LevelSlot{store_.levelData.Of(*chapter), chapter->NumberOf(level) - 1};
}

void LevelProgress::SetNewLevelData() {
  store_.levelData.SetUp();
  store_.SaveLevelData();
}

void LevelProgress::CheckFirstTimeChapterEntry() {
  // Only an empty list is sized, so flags already set survive later starts.
  if (store_.gameData.ChaperFirstTimeEntry.empty()) store_.gameData.ChaperFirstTimeEntry.resize(kLevelSlots);
}

void LevelProgress::SetCurrentLevelOnOpen(int level) {
  if (const auto slot = FindLevel(level)) {
    slot->chapter.CurrentLevel = level;
    // Replaces whatever state the level had, even completed. LevelCompleted is not touched, so
    // replaying a level keeps its completion.
    SetEntry(slot->chapter.LevelState, slot->index, UtilityData::CURRENTLY_PLAYING_STATE);
  }
  // Runs, as does the cloud request, even if the level was not found and nothing changed.
  store_.SaveLevelData();
  store_.CloudSaveRequested.Raise();
}

void LevelProgress::UpdateLevelStateOnComplete() {
  if (const auto slot = FindLevel(store_.gameData.CurrentLevel)) {
    ChapterProgress& chapter = slot->chapter;
    // Completion is kept in two lists: LevelState can change again when the level is reopened,
    // LevelCompleted does not.
    SetEntry(chapter.LevelCompleted, slot->index, UtilityData::COMPLETED_STATE);
    SetEntry(chapter.LevelState, slot->index, UtilityData::COMPLETED_STATE);
    SetEntry(chapter.LevelState, slot->index + 1, UtilityData::UNLOCK_STATE);
    // Levels that are not in the game yet are passed over: the next one that is opens too.
    const Chapter& row = *FindChapterOfLevel(store_.gameData.CurrentLevel);
    int next = store_.gameData.CurrentLevel + 1;
    while (next <= row.LastLevel() && !IsLevelReleased(next)) ++next;
    // If no released level is left, `next` is one past the chapter's last. The range test below
    // therefore has to come before EntryAt.
    const int index = row.NumberOf(next) - 1;
    // Matters when levels were skipped. After level 7, with 8 and 9 not released, `next` is 10,
    // which opens only if still locked. If `next` is simply 8, it was opened above and nothing
    // happens here.
    if (next <= row.LastLevel() && EntryAt(chapter.LevelState, index) == UtilityData::LOCK_STATE) {
      SetEntry(chapter.LevelState, index, UtilityData::UNLOCK_STATE);
    }
    ++chapter.CurrentLevel;
  }
  store_.SaveLevelData();
}

void LevelProgress::EnableLevel() {
  const auto slot = FindLevel(store_.gameData.currentLevelForPurchase);
  // Only a locked level changes, so one being played or completed keeps its state.
  if (slot && EntryAt(slot->chapter.LevelState, slot->index) == UtilityData::LOCK_STATE) {
    SetEntry(slot->chapter.LevelState, slot->index, UtilityData::UNLOCK_STATE);
  }
  store_.SaveLevelData();
  // The state is set by now, so the refreshed interface can show it. These signals go out even if
  // nothing was unlocked.
  store_.InvokeUIUpdate();
  store_.CloudSaveRequested.Raise();
  store_.OnLevelUnlocked.Raise();
}

bool LevelProgress::IsLevelComingSoon(int level) const {
  return !UtilityClass::CheckIsLevelAvailable(store_.gameData.CurrentLevelCategory, level);
}

bool LevelProgress::IsLevelComingSoonInAnyChapter(int level) { return !IsLevelReleased(level); }

int LevelProgress::GetTotalLevelsCount() const {
  int total = 0;
  // Chapters count only released levels, whereas mini games add their full table numbers, 4019
  // levels together.
  for (const Chapter& chapter : Chapters()) total += chapter.ReleasedCount();
  for (const MiniGameRow& row : kMiniGames) total += row.levelCount;
  return total;
}

int LevelProgress::GetTotalLevelsCompleted() const { return GetTotalLevelsCompleted(store_.levelData); }

int LevelProgress::GetTotalLevelsCompletedOnyEscapeGame() const { return store_.levelData.CompletedLevels(); }

// The record passed in supplies only the chapter levels. The mini-game part comes from the store's
// own gameData whichever record is given.
int LevelProgress::GetTotalLevelsCompleted(const LevelData& record) const {
  int total = record.CompletedLevels();
  for (const MiniGameRow& row : kMiniGames) total += CountCompleted(store_.gameData.miniLevelData, row);
  return total;
}

int LevelProgress::TotalLevels(LevelGame game) { return RowOf(game).levelCount; }

int LevelProgress::GetLevelCompleted(LevelGame game) const {
  return CountCompleted(store_.gameData.miniLevelData, RowOf(game));
}

void LevelProgress::SetLevelCompleted(LevelGame game, int index) {
  const auto member = RowOf(game).completed;
  SlotList<int>& completed = store_.gameData.miniLevelData.*member;
  // An empty list first takes the contents that a new MiniGameLevelData starts with, then the
  // entry is marked.
  if (completed.empty()) completed = MiniGameLevelData().*member;
  SetEntry(completed, index, 1);
}

void LevelProgress::SetFirstTaskShown(int level) {
  SetEntry(FirstTaskFlags(), level, 1);
  store_.SaveGameData();
}

void LevelProgress::ResetFirstTaskShown(int level) {
  SetEntry(FirstTaskFlags(), level, 0);
  store_.SaveGameData();
}

// A flag of 0 means still to show and 1 means shown.
bool LevelProgress::IsFirstTaskStillToShow(int level) { return EntryAt(FirstTaskFlags(), level) == 0; }

// Sizes the list on first use with zeros, so every level starts with its first task still to show.
// Even a mere query can therefore size it.
std::vector<int>& LevelProgress::FirstTaskFlags() {
  if (store_.gameData.FirstTimeTaskShown.empty()) store_.gameData.FirstTimeTaskShown.resize(kLevelSlots);
  return store_.gameData.FirstTimeTaskShown;
}

}  // namespace tolv::data
