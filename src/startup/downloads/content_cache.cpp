/*
 * Keeps the save's lists of downloading and downloaded levels, and its level-to-folder records, in
 * step with the pack cache. A download passes through MarkDownloading, which changes memory alone,
 * and then AddLevelFolderName, which moves the level from one list to the other and saves.
 * DeleteFiles looks the folder name up in the same records to remove the pack, and leaves the
 * downloaded list to its caller. CheckVersionUpdate stands apart and clears old content once for
 * each flag in the version data.
 */
#include "startup/downloads/content_cache.h"

#include <algorithm>

#include "data/data_manager.h"
#include "data/utility/content_keys.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"

namespace tolv::startup::ContentCache {
namespace {

namespace fs = std::filesystem;
using data::DataManager;
using data::LevelFolder;
using platform::Platform;

void DeleteCustomGamesFolder() {
  const fs::path folder = Platform::Get().DataFolder() / "CustomGames";
  std::error_code error;
  if (!fs::exists(folder, error)) return Log::Info("Folder does not exist: {}", folder.string());
  if (fs::remove_all(folder, error) > 0 && !error) Log::Info("Deleted folder: {}", folder.string());
}

void AddOnce(std::vector<int>& list, int value) {
  if (std::ranges::count(list, value) == 0) list.push_back(value);
}

}  // namespace

std::int64_t CachedBytes(int level) {
  std::int64_t bytes = 0;
  std::error_code error;
  // With the error code passed in, a missing cache folder gives an empty walk and a result of 0
  // instead of an exception.
  for (const auto& file :
       fs::directory_iterator(Platform::Get().GetPacks().CacheFolder() / data::UtilityClass::LevelPack(level), error)) {
    const std::uintmax_t size = file.file_size(error);
    if (!error) bytes += static_cast<std::int64_t>(size);
  }
  return bytes;
}

void CheckVersionUpdate() {
  DataManager& store = DataManager::Get();
  // Each flag is set and saved only after its clean-up has been called, so a run cut short before
  // that repeats it.
  if (!store.versionData.IsCurrentVersion236) {
    Platform::Get().GetPacks().DeleteAll();
    store.versionData.IsCurrentVersion236 = true;
    store.SaveVersionData();
  }
  if (!store.versionData.IsCurrentVersionEarnedCoins6) {
    DeleteCustomGamesFolder();
    store.versionData.IsCurrentVersionEarnedCoins6 = true;
    store.SaveVersionData();
  }
}

void MarkDownloading(int level) { AddOnce(DataManager::Get().gameData.DownloadingTolvLevels, level); }

void AddLevelFolderName(int level, const std::string& folder) {
  data::GameData& game = DataManager::Get().gameData;
  std::erase(game.DownloadingTolvLevels, level);
  AddOnce(game.DownloadedTolvLevels, level);
  // The old record goes first, so a level that is downloaded again keeps a single record with its
  // newest folder.
  std::erase_if(game.levelAndFolders, [level](const LevelFolder& record) { return record.Level == level; });
  game.levelAndFolders.push_back({level, folder});
  DataManager::Get().SaveGameData();
}

std::string RetrieveDeleteFolderData(int level) {
  const std::vector<LevelFolder>& records = DataManager::Get().gameData.levelAndFolders;
  const auto record = std::ranges::find(records, level, &LevelFolder::Level);
  return record == records.end() ? "" : record->Folder;
}

void DeleteFiles(int level) {
  data::UtilityClass::DeleteLocalizationFiles(level);
  // The name comes from a save; the pack store takes nothing but one plain path component.
  if (!Platform::Get().GetPacks().Delete(RetrieveDeleteFolderData(level))) return;
  // Reached only once the pack is deleted. After a failed delete the record stays, and with it the
  // folder name that another try needs.
  DataManager& store = DataManager::Get();
  std::erase_if(store.gameData.levelAndFolders, [level](const LevelFolder& record) { return record.Level == level; });
  store.SaveGameData();
  Log::Info("Level folder removed: {}", level);
}

}  // namespace tolv::startup::ContentCache
