#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/engine.h"

namespace tolv::data {

class DataManager;

// The mini games that are not built in come as packs ("earnedcoins_p15"), fetched on the player's request. Each
// download tries the first address, then the second once; the finished pack appears whole or not at all.
class MiniGamePacks {
 public:
  explicit MiniGamePacks(DataManager& store) : store_(store) {}

  // A game of the catalogue: raises DownloadCompleted after each try.
  void DownloadSpecificLevel(int level);
  bool IsDownloading(int level) const { return activeDownloads.contains(level); }
  // A game of its own file: raises DownloadCompleted once, when both tries are over. Asking again while it runs does
  // nothing.
  void DownloadCustomGamesContentPack(const std::string& bundleName, int gameIndex);
  static bool IsMiniGameStored(const std::string& bundleName);
  // False if it was not there.
  static bool DeleteMiniGame(const std::string& bundleName);

  Event<int, float> MiniGamesProgressUpdater;  // game, 0..1
  Event<int, bool> DownloadCompleted;          // game, succeeded
  Event<> MiniGamesDownloadStatusChecker;      // a download has ended, or a game was deleted
  std::map<int, TaskHandle> activeDownloads;
  std::set<std::string> downloadingBundles;

 private:
  Routine DownloadMiniGamePack(std::string pack, int game, bool reportEachTry);

  DataManager& store_;
};

}  // namespace tolv::data
