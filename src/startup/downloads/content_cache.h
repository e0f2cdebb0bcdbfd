#pragma once

#include <cstdint>
#include <string>

// What the game record knows of the download cache: which folder holds which level.
namespace tolv::startup::ContentCache {

// The room that the level takes in the cache.
std::int64_t CachedBytes(int level);

// The one-time clean-ups after an update.
void CheckVersionUpdate();

// Lists the level as downloading. Does not save.
void MarkDownloading(int level);
// Lists the level as downloaded, records its folder and saves.
void AddLevelFolderName(int level, const std::string& folder);
// Empty if the level has no record.
std::string RetrieveDeleteFolderData(int level);
// Deletes the level's texts, its folder and then its record. Not for the level on the screen, whose pictures would go
// with it.
void DeleteFiles(int level);

}  // namespace tolv::startup::ContentCache
