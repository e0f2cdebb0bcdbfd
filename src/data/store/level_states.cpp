// The data store's record of which levels and mini-game levels are open, played and completed.

#include <algorithm>
#include <array>

#include "data/data_manager.h"

namespace tolv::data {
namespace {

// Implements the level bookkeeping as methods of DataManager itself, working directly on its
// levelData and gameData. A global level number passes through FindLevel, which yields the
// chapter's progress and an index, and the methods that open, complete or unlock a level then set
// entries there. Mini games are handled through a table indexed by LevelGame, holding for each the
// list to look in and how many levels it has. Methods that alter chapter levels write the level
// record even when no level matched, and some then raise signals for the cloud save and the
// interface.
struct MiniGameRow {
  // Names a list without naming a record; `record.*row.completed` joins the two.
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

// Rows are found by position, so a new LevelGame value needs its row at the same place. kScrew is
// 0 and gets the first row; a value past the table throws std::out_of_range.
const MiniGameRow& RowOf(LevelGame game) { return kMiniGames.at(static_cast<std::size_t>(game)); }

// Entries other than 1 are not counted, whatever they hold.
int CountCompleted(const MiniGameLevelData& record, const MiniGameRow& row) {
  return static_cast<int>(std::ranges::count(record.*row.completed, 1));
}

}  // namespace

// Depends on CurrentLevelCategory as well as on the level: the same number yields nothing while
// another chapter is current. Callers must test the result before using it. The chapter's first
// level, number 1, has index 0.
std::optional<DataManager::LevelSlot> DataManager::FindLevel(int level) {
  const Chapter* chapter = FindChapter(gameData.CurrentLevelCategory);
  if (!chapter || !chapter->Contains(level)) return std::nullopt;
  return LevelSlot{levelData.Of(*chapter), chapter->NumberOf(level) - 1};
}

void DataManager::SetNewLevelData() {
  // Sets up the record in memory before it is written, so the saved data has the prepared form.
  levelData.SetUp();
  SaveLevelData();
}

void DataManager::CheckFirstTimeChapterEntry() {
  // New entries start at zero. A list that already has entries is left alone, whatever its length.
  if (gameData.ChaperFirstTimeEntry.empty()) gameData.ChaperFirstTimeEntry.resize(kLevelSlots);
}

void DataManager::SetCurrentLevelOnOpen(int level) {
  if (const auto slot = FindLevel(level)) {
    slot->chapter.CurrentLevel = level;
    // Marks the level as being played without looking at its former state; its entry in
    // LevelCompleted stays as it is.
    SetEntry(slot->chapter.LevelState, slot->index, UtilityData::CURRENTLY_PLAYING_STATE);
  }
  SaveLevelData();
  CloudSaveRequested.Raise();
}

void DataManager::UpdateLevelStateOnComplete() {
  // The finished level is taken from gameData, not from the chapter's own CurrentLevel, so
  // gameData.CurrentLevel must still name it when this is called.
  if (const auto slot = FindLevel(gameData.CurrentLevel)) {
    ChapterProgress& chapter = slot->chapter;
    SetEntry(chapter.LevelCompleted, slot->index, UtilityData::COMPLETED_STATE);
    SetEntry(chapter.LevelState, slot->index, UtilityData::COMPLETED_STATE);
    SetEntry(chapter.LevelState, slot->index + 1, UtilityData::UNLOCK_STATE);
    // Levels that are not in the game yet are passed over: the next one that is opens too.
    const Chapter& row = *FindChapterOfLevel(gameData.CurrentLevel);
    int next = gameData.CurrentLevel + 1;
    while (next <= row.LastLevel() && !IsLevelReleased(next)) ++next;
    // Worked out before the range test, but used only if `next` still lies in the chapter. With a
    // last level of 20 and none released after 18, `next` ends at 21 and the test below fails.
    const int index = row.NumberOf(next) - 1;
    // The lock test keeps the state of a later level that the player has already opened or
    // finished. For the level directly after the finished one it is false, since that one has just
    // been unlocked.
    if (next <= row.LastLevel() && EntryAt(chapter.LevelState, index) == UtilityData::LOCK_STATE) {
      SetEntry(chapter.LevelState, index, UtilityData::UNLOCK_STATE);
    }
    ++chapter.CurrentLevel;
  }
  SaveLevelData();
}

void DataManager::EnableLevel() {
  const auto slot = FindLevel(gameData.currentLevelForPurchase);
  // The slot is tested first because the rest of the condition reads through it. A level already
  // open is left as it is.
  if (slot && EntryAt(slot->chapter.LevelState, slot->index) == UtilityData::LOCK_STATE) {
    SetEntry(slot->chapter.LevelState, slot->index, UtilityData::UNLOCK_STATE);
  }
  SaveLevelData();
  InvokeUIUpdate();
  CloudSaveRequested.Raise();
  OnLevelUnlocked.Raise();
}

// True means that the level is not available in the current chapter.
bool DataManager::CheckIsLevelAdded(int level) const {
  return !UtilityClass::CheckIsLevelAvailable(gameData.CurrentLevelCategory, level);
}

// True means that the level is not released; the current chapter plays no part.
bool DataManager::CheckIsLevelAddedChallenge(int level) const { return !IsLevelReleased(level); }

int DataManager::GetTotalLevelsCount() const {
  int total = 0;
  for (const Chapter& chapter : Chapters()) total += chapter.ReleasedCount();
  // The table adds a fixed 4019 mini-game levels, whatever the player has reached.
  for (const MiniGameRow& row : kMiniGames) total += row.levelCount;
  return total;
}

int DataManager::GetTotalLevelsCompleted(const LevelData& record) const {
  int total = record.CompletedLevels();
  // Reads this store's mini-game lists, not the given record, so two different records differ here
  // only by their chapter levels.
  for (const MiniGameRow& row : kMiniGames) total += CountCompleted(gameData.miniLevelData, row);
  return total;
}

int DataManager::TotalLevels(LevelGame game) { return RowOf(game).levelCount; }

int DataManager::GetLevelCompleted(LevelGame game) const { return CountCompleted(gameData.miniLevelData, RowOf(game)); }

void DataManager::SetLevelCompleted(LevelGame game, int index) {
  // The same member pointer picks the list in the player's record and in the default record below,
  // so the two cannot be mixed up.
  const auto member = RowOf(game).completed;
  SlotList<int>& completed = gameData.miniLevelData.*member;
  if (completed.empty()) completed = MiniGameLevelData().*member;
  // Marking a level twice leaves the count unchanged, because the entry is set to 1 and not
  // increased. The caller has to save.
  SetEntry(completed, index, 1);
}

void DataManager::SetFirstTaskShown(int level) {
  SetEntry(FirstTaskFlags(), level, 1);
  SaveGameData();
}

void DataManager::ResetFirstTaskShown(int level) {
  SetEntry(FirstTaskFlags(), level, 0);
  SaveGameData();
}

// True while the flag is 0, that is, before SetFirstTaskShown or after ResetFirstTaskShown for
// that level.
bool DataManager::GetIsFirstTaskAlreadyShownTask(int level) { return EntryAt(FirstTaskFlags(), level) == 0; }

// Returns the stored list itself, so SetEntry on the result changes gameData and the following
// save includes it.
std::vector<int>& DataManager::FirstTaskFlags() {
  if (gameData.FirstTimeTaskShown.empty()) gameData.FirstTimeTaskShown.resize(kLevelSlots);
  return gameData.FirstTimeTaskShown;
}

}  // namespace tolv::data
