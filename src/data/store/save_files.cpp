// The data store's five files.

#include "data/data_manager.h"
#include "data/record_file.h"
#include "platform/platform.h"

namespace tolv::data {
namespace {

// Keeps the store's records on disk, one file for each, with the file's name and failure texts
// paired in a constant. LoadRecords fills the records, the Save methods write the current ones,
// and the Initialize methods put a fresh record in place of the old. The single Load methods fall
// back to Initialize only if the file is missing, so a damaged file is not replaced at that point.
struct SaveFile {
  std::string_view name;
  RecordFile::FailureTexts texts;

  // The folder is asked for at each call because the constants are built at compile time, when
  // there is no platform to ask.
  RecordFile Open() const { return RecordFile(platform::Platform::Get().DataFolder() / name, texts); }
};

constexpr std::string_view kLevelReadFailure = "<color=#FF0000> Failed To Load Level Data : {0} </color>";
constexpr RecordFile::FailureTexts kUserFailures = {"<color=#FF0000> Failed To Save User Data ERROR : {0} </color>",
                                                    "<color=#FF0000> Failed To Load User Data : {0} </color>"};

constexpr SaveFile kGameFile{"GameData.json",
                             {"<color=#FF0000> Failed To Save Tolv Game Data ERROR : {0} </color>",
                              "<color=#FF0000> Failed To Load Level Data AT MAIN MENU ERROR : {0} </color>"}};
constexpr SaveFile kLevelFile{"TolvLevelData.json",
                              {"<color=#FF0000> Failed To Save Level Data ERROR : {0} </color>", kLevelReadFailure}};
constexpr SaveFile kVersionFile{
    "VersionData.json", {"<color=#FF0000> Failed To Save Version Data ERROR : {0} </color>", kLevelReadFailure}};
constexpr SaveFile kUserFile{"UserData.json", kUserFailures};
constexpr SaveFile kChatFile{"ChatData.json", kUserFailures};

// Loading is the real work here and the answer is a by-product: the record is filled if the file
// can be read. A failure other than a missing file also gives false, so the caller does not write
// a new record over it.
template <class Record>
bool LoadFindsNoFile(const SaveFile& file, Record& record) {
  return file.Open().Load(record) == RecordFile::LoadResult::kMissing;
}

}  // namespace

void DataManager::LoadRecords() {
  // If its file is damaged, a record stays as it is here: that of a new player.
  gameData = GameData::ForFirstStart();
  LoadGameData();
  LoadLevelData();
  // Runs after the load, so that it works on the level data that will be used, whether read from
  // the file or newly made.
  levelData.SetUp();
  LoadVersionData();
  // These two get their files only when there is something to keep.
  kUserFile.Open().Load(userData);
  kChatFile.Open().Load(chatData);
}

void DataManager::SaveGameData() { kGameFile.Open().Save(gameData); }

void DataManager::LoadGameData() {
  if (LoadFindsNoFile(kGameFile, gameData)) InitializeGameData();
}

// A new game record comes from ForFirstStart, not from an empty value as the other records do.
void DataManager::InitializeGameData() {
  gameData = GameData::ForFirstStart();
  SaveGameData();
}

void DataManager::SaveLevelData() { kLevelFile.Open().Save(levelData); }

void DataManager::LoadLevelData() {
  if (LoadFindsNoFile(kLevelFile, levelData)) InitializeLevelData();
}

void DataManager::InitializeLevelData() {
  // The old levels are dropped first, so that SetNewLevelData starts from an empty record.
  levelData = {};
  levels.SetNewLevelData();
}

void DataManager::SaveVersionData() { kVersionFile.Open().Save(versionData); }

void DataManager::LoadVersionData() {
  if (LoadFindsNoFile(kVersionFile, versionData)) InitializeVersionData();
}

void DataManager::InitializeVersionData() {
  versionData = {};
  SaveVersionData();
}

void DataManager::SaveUserData() { kUserFile.Open().Save(userData); }

// Creates the file if it is missing, which the load of the same record in LoadRecords does not do.
void DataManager::LoadUserData() {
  if (LoadFindsNoFile(kUserFile, userData)) InitializeUserData();
}

void DataManager::InitializeUserData() {
  userData = {};
  SaveUserData();
}

void DataManager::SaveChatData() { kChatFile.Open().Save(chatData); }

void DataManager::LoadChatData() {
  if (LoadFindsNoFile(kChatFile, chatData)) InitializeChatData();
}

void DataManager::InitializeChatData() {
  chatData = {};
  SaveChatData();
}

// The record in memory is emptied only if Delete reports success; otherwise the player's data
// stays in use.
void DataManager::DeleteUserData() {
  if (kUserFile.Open().Delete()) userData = {};
}

// Resets by writing fresh records over the old ones instead of removing the files. A file that
// does not exist is skipped, so a reset creates none for it, and the chat record is left alone.
void DataManager::DeleteSaveData() {
  if (kGameFile.Open().Exists()) {
    InitializeGameData();
    InvokeUIUpdate();
    Log::Info("Save data deleted.");
  }
  if (kLevelFile.Open().Exists()) InitializeLevelData();
  if (kVersionFile.Open().Exists()) InitializeVersionData();
  if (kUserFile.Open().Exists()) InitializeUserData();
}

// The save happens at once and only the refresh waits, so nothing is lost if the game ends during
// the delay. Passing Wallet::kNoRefresh saves without any refresh.
void DataManager::SaveAndRefreshAfter(int delayTime) {
  SaveGameData();
  if (delayTime != Wallet::kNoRefresh) After(static_cast<float>(delayTime), [this] { InvokeUIUpdate(); });
}

void DataManager::SaveAndRefresh() {
  SaveGameData();
  InvokeUIUpdate();
}

}  // namespace tolv::data
