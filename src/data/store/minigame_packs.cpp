// The mini games that are not built in: their packs are fetched on the player's request, from the hub's list.

#include <algorithm>

#include "data/store/minigame_packs.h"

#include "data/data_manager.h"
#include "data/utility/content_link.h"
#include "platform/packs/pack_store.h"
#include "platform/platform.h"

namespace tolv::data {
namespace {

using platform::PackSource;
using platform::PackStore;
using platform::Platform;

// Fetches mini-game packs in the background, trying the sources in this order, and reports
// progress and results through signals. Both download methods start the same routine on the store,
// but one keeps its running downloads by level number and the other by pack name, and each ignores
// a request already under way. The routine removes its entry before raising
// MiniGamesDownloadStatusChecker, so listeners find the download finished.
constexpr std::array kSources = {PackSource::kFirst, PackSource::kSecond};

// The store's own progress runs within a band while the bytes arrive; the lists show 0..1.
float PartDone(float progress) {
  // Maps the band to 0..1: if it ran from 0.2 to 0.6, 0.4 would give 0.5. Values outside it are
  // clamped.
  const float part = (progress - PackStore::kProgressStart) / (PackStore::kProgressEnd - PackStore::kProgressStart);
  return std::clamp(part, 0.0f, 1.0f);
}

}  // namespace

bool MiniGamePacks::IsMiniGameStored(const std::string& bundleName) {
  return Platform::Get().GetPacks().IsCached(bundleName);
}

bool MiniGamePacks::DeleteMiniGame(const std::string& bundleName) {
  PackStore& packs = Platform::Get().GetPacks();
  // A result of false can mean that the pack was not stored or that deleting it failed.
  if (!packs.IsCached(bundleName)) return false;
  return packs.Delete(bundleName);
}

void MiniGamePacks::DownloadSpecificLevel(int level) {
  if (IsDownloading(level)) return;
  activeDownloads[level];  // held before the first frame of the routine, which removes it at its end
  // The pack's name comes from the number: level 12 asks for earnedcoins_p12.
  activeDownloads[level] =
      store_.StartRoutine(DownloadMiniGamePack(fmt::format("earnedcoins_p{}", level), level, true));
}

void MiniGamePacks::DownloadCustomGamesContentPack(const std::string& bundleName, int gameIndex) {
  if (downloadingBundles.contains(bundleName)) return Log::Info("Download already in progress for {}", bundleName);
  // Entered before the routine starts, because the routine erases the name at its end. The name
  // alone is the key, so a second request with another gameIndex is dropped too.
  downloadingBundles.insert(bundleName);
  Log::Info("Download {}", gameIndex);
  store_.StartRoutine(DownloadMiniGamePack(bundleName, gameIndex, false));
}

// The name is taken by value because the routine outlives the caller's string.
Routine MiniGamePacks::DownloadMiniGamePack(std::string pack, int game, bool reportEachTry) {
  co_await WaitFrame();
  bool succeeded = false;
  for (const PackSource source : kSources) {
    MiniGamesProgressUpdater.Raise(game, 0.0f);
    // The load method has to match the source about to be used, so it is switched before each
    // download begins.
    ContentRewrite::ChangeContentEarndedCoinsLoadMethod(source == PackSource::kSecond);
    const auto download = Platform::Get().GetPacks().Download(pack, source);
    while (!download.IsDone()) {
      MiniGamesProgressUpdater.Raise(game, PartDone(download.Progress()));
      co_await WaitFrame();
    }
    succeeded = download.Result().Ok();
    if (succeeded) {
      Log::Info("ContentPack downloaded successfully!");
    } else {
      Log::Warning("Download failed: {}", download.Result().error);
    }
    // A level whose first source fails and second succeeds reports false, then true. A pack
    // requested by name reports just once, at the end.
    if (reportEachTry) DownloadCompleted.Raise(game, succeeded);
    if (succeeded) break;
  }
  if (reportEachTry) {
    activeDownloads.erase(game);
    MiniGamesDownloadStatusChecker.Raise();
  } else {
    // Erased before the signals, so a listener can request the same pack again at once.
    downloadingBundles.erase(pack);
    if (!succeeded) Log::Warning("Failed to download ContentPack: {}", pack);
    MiniGamesDownloadStatusChecker.Raise();
    DownloadCompleted.Raise(game, succeeded);
  }
}

}  // namespace tolv::data
