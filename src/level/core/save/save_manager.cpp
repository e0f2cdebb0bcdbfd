/*
 * Keeps the level framework's records in JSON files, one file per level for its state and one per
 * chapter for each of the other level records. Callers load a record into a public member, change
 * it there and save it back. Level state takes a detour: SaveLevelData only holds it back, and
 * Flush writes it. The folder is chosen anew for each file, so the same calls reach a separate
 * slot while a friend challenge is played.
 */
#include "level/core/save/save_manager.h"

#include "data/record_file.h"
#include "level/core/meta_game.h"
#include "platform/platform.h"

namespace tolv::level {
namespace {

using data::RecordFile;
using Name = SaveManager::Name;

// One kind of file: the end of its name, and what is logged when it fails.
struct FileKind {
  // Level and earned-coins files share an ending; their folders and stems tell them apart.
  std::string_view ending;
  RecordFile::FailureTexts texts;
};

constexpr FileKind kLevel{"_Data.json",
                          {"Failed To Save Level Data ERROR : {0}", "Failed To Load Level Data ERROR : {0}"}};
constexpr FileKind kTimer{
    "_LevelTimerData.json",
    {"Failed To Save Level Timer Data ERROR : {0}", "Failed To Load Level Timer Data ERROR : {0}"}};
constexpr FileKind kHints{"_LevelHintData.json",
                          {"Failed To Save Level Hint Data ERROR : {0}", "Failed To Load Level Hint Data ERROR : {0}"}};
constexpr FileKind kSpotDifference{
    "_LevelSpotDiffData.json",
    {"Failed To Save Level Spot Difference Data ERROR : {0}", "Failed To Load Level Spot Difference Data ERROR : {0}"}};
constexpr FileKind kHiddenGameHints{
    "_LevelHiddenGameData.json",
    {"Failed To Save Hidden Game Hint Data ERROR : {0}", "Failed To Load Hidden Game Hint Data ERROR : {0}"}};
constexpr FileKind kSilver{
    "_LevelSilverManagerData.json",
    {"Failed To Save Silver Manager Data ERROR : {0}", "Failed To Load Silver Manager Data ERROR : {0}"}};
constexpr FileKind kEarnedCoins{
    "_Data.json",
    {"Failed To Save Earned Coins Puzzle Data ERROR : {0}", "Failed To Load Earned Coins Puzzle Data ERROR : {0}"}};

// A friend challenge plays the level again from the start on a slot of its own, so that the player's own progress
// in it is neither read nor written.
constexpr std::string_view kChallengeSlot = "Challenge";

std::filesystem::path SlotFolder(Name folderName) {
  if (!MetaGame::Get().IsInChallenge) return SaveManager::ChapterFolder(folderName);
  return platform::Platform::Get().DataFolder() / kChallengeSlot / folderName;
}

RecordFile FileOf(const FileKind& kind, Name folderName, const std::string& stem) {
  return RecordFile(SlotFolder(folderName) / (stem + std::string(kind.ending)), kind.texts);
}

// The folder's name serves as the stem too, so a chapter has a single file of each kind, shared by
// its levels.
RecordFile ChapterFile(const FileKind& kind, Name folderName) { return FileOf(kind, folderName, folderName); }

RecordFile LevelFile(Name folderName, Name levelName) {
  return FileOf(kLevel, folderName, folderName + "_" + levelName);
}

RecordFile EarnedCoinsFile(Name fileName) { return FileOf(kEarnedCoins, "Earned Coins", fileName); }

// Saving needs a folder that already exists. Without one the save is skipped silently, and an
// error while looking counts as no folder.
bool MayWrite(const RecordFile& file) {
  std::error_code ignored;
  return std::filesystem::is_directory(file.Path().parent_path(), ignored);
}

template <class Record>
void Save(const RecordFile& file, const Record& record) {
  if (MayWrite(file)) file.Save(record);
}

template <class Record>
void Load(const RecordFile& file, Record& record) {
  // Emptied first, so that nothing of the previously loaded level or chapter survives when the
  // file is missing. Only a missing file is then created with the defaults; one that fails to load
  // for another reason is not overwritten here.
  record = {};
  if (file.Load(record) == RecordFile::LoadResult::kMissing) Save(file, record);
}

}  // namespace

std::filesystem::path SaveManager::ChapterFolder(Name folderName) {
  return platform::Platform::Get().DataFolder() / folderName;
}

// Empties the slot, so that the challenge starts without progress from an earlier one. Call it
// before loading anything for the challenge.
void SaveManager::StartChallengeSlot(Name folderName) {
  const std::filesystem::path slot = platform::Platform::Get().DataFolder() / kChallengeSlot;
  std::error_code failed;
  std::filesystem::remove_all(slot, failed);
  for (const std::string& folder : {folderName, std::string("Earned Coins")}) {
    // Both folders must exist before play, since a save into a missing folder is dropped by
    // MayWrite.
    std::filesystem::create_directories(slot / folder, failed);
    if (failed) Log::Warning("Failed To Make The Challenge Slot ERROR : {}", failed.message());
  }
}

void SaveManager::LoadLevelData(Name folderName, Name levelName) {
  // State still held back may belong to this very level, and reading first would bring back an
  // older version from the file.
  Flush();
  Load(LevelFile(folderName, levelName), levelData);
}

void SaveManager::SaveLevelData(Name folderName, Name levelName) {
  const RecordFile file = LevelFile(folderName, levelName);
  if (!MayWrite(file)) return;
  // Only one state can be held back. One for another file is written out first, while one for the
  // same file is simply replaced, so ten saves of a level between two flushes cost one write.
  if (unwritten_ && unwritten_->file != file.Path()) Flush();
  unwritten_ = Unwritten{file.Path(), levelData};
}

void SaveManager::Flush() {
  // Taking the state out leaves nothing pending, so a second call in a row writes nothing. The
  // path was fixed when the state was saved, and a challenge that starts or ends in between does
  // not redirect it.
  if (const auto due = std::exchange(unwritten_, std::nullopt)) RecordFile(due->file, kLevel.texts).Save(due->record);
}

void SaveManager::ResetLevelData(Name folderName, Name levelName) {
  // A challenge leaves the player's records for this level as they are, and its own slot is
  // emptied by StartChallengeSlot instead.
  if (MetaGame::Get().IsInChallenge) return;
  levelData = {};
  SaveLevelData(folderName, levelName);
  // Written at once, so the emptied state does not wait for a later flush. It has also replaced
  // any older state held back for this level.
  Flush();
  ResetLevelTimer(folderName, levelName);
  ResetLevelHintData(folderName, levelName);
  ResetHiddenGameHintData(folderName, levelName);
}

void SaveManager::LoadTimerData(Name folderName) { Load(ChapterFile(kTimer, folderName), levelTimerData); }

void SaveManager::SaveTimerData(Name folderName) { Save(ChapterFile(kTimer, folderName), levelTimerData); }

// The chapter's file is read again, loses this level's entry and is written back, which keeps the
// times of the other levels. The in-memory record is replaced on the way, so changes not yet saved
// to it are lost. The other chapter resets work the same way.
void SaveManager::ResetLevelTimer(Name folderName, Name levelName) {
  LoadTimerData(folderName);
  RemoveEntry(levelTimerData.JSONLevelTimer, levelName);
  SaveTimerData(folderName);
}

void SaveManager::LoadHintData(Name folderName) { Load(ChapterFile(kHints, folderName), levelHintData); }

void SaveManager::SaveHintData(Name folderName) { Save(ChapterFile(kHints, folderName), levelHintData); }

void SaveManager::ResetLevelHintData(Name folderName, Name levelName) {
  LoadHintData(folderName);
  RemoveEntry(levelHintData.JSONShownHint, levelName);
  SaveHintData(folderName);
}

void SaveManager::LoadSpotDifferenceData(Name folderName) {
  Load(ChapterFile(kSpotDifference, folderName), levelSpotDifference);
}

void SaveManager::SaveSpotDifferenceData(Name folderName) {
  Save(ChapterFile(kSpotDifference, folderName), levelSpotDifference);
}

void SaveManager::ResetSpotDifference(Name folderName, Name levelName) {
  LoadSpotDifferenceData(folderName);
  // This record is a plain list of level names without keys, so the name itself is erased.
  std::erase(levelSpotDifference.JSONSpotDifference, levelName);
  SaveSpotDifferenceData(folderName);
}

void SaveManager::LoadHiddenGameHintData(Name folderName) {
  Load(ChapterFile(kHiddenGameHints, folderName), levelHiddenGameHintData);
}

void SaveManager::SaveHiddenGameHintData(Name folderName) {
  Save(ChapterFile(kHiddenGameHints, folderName), levelHiddenGameHintData);
}

void SaveManager::ResetHiddenGameHintData(Name folderName, Name levelName) {
  LoadHiddenGameHintData(folderName);
  RemoveEntry(levelHiddenGameHintData.JSONShownHint, levelName);
  SaveHiddenGameHintData(folderName);
}

void SaveManager::LoadSilverManagerData(Name folderName) {
  Load(ChapterFile(kSilver, folderName), levelSilverManagerData);
}

void SaveManager::SaveSilverManagerData(Name folderName) {
  Save(ChapterFile(kSilver, folderName), levelSilverManagerData);
}

// Coins and keys are separate lists in one file, and the level has to leave both.
void SaveManager::ResetLevelSilverManagerData(Name folderName, Name levelName) {
  LoadSilverManagerData(folderName);
  RemoveEntry(levelSilverManagerData.JSONCoins, levelName);
  RemoveEntry(levelSilverManagerData.JSONKeys, levelName);
  SaveSilverManagerData(folderName);
}

void SaveManager::LoadEarnedCoinsPuzzleState(Name fileName) {
  Load(EarnedCoinsFile(fileName), earnedCoinsPuzzleManagerData);
}

void SaveManager::SaveEarnedCoinsPuzzleData(Name fileName) {
  EarnedCoinsFile(fileName).Save(earnedCoinsPuzzleManagerData);
}

// Replaces the loaded records with empty ones in memory and deletes no files.
void SaveManager::ResetAllStaticData() { *this = {}; }

}  // namespace tolv::level
