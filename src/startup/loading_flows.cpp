// What the loading page does behind its overlay. It runs in real time, since it may be started from a paused game.

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/text/localization_manager.h"
#include "data/utility/content_keys.h"
#include "data/utility/content_link.h"
#include "data/utility/device_tools.h"
#include "platform/platform.h"
#include "startup/downloads/content_cache.h"
#include "startup/downloads/content_download_manager.h"
#include "startup/loading_page.h"
#include "startup/progress.h"

namespace tolv::startup {
namespace {

using data::DataManager;
using data::LocalizationManager;
using data::RunState;
using data::UtilityData;
using platform::PackSource;
using platform::PackStore;
using platform::Platform;
namespace UtilityClass = data::UtilityClass;

// The bar's bands, in percent.
constexpr int kRetryStart = 30;
constexpr int kSceneStart = 80;

// These keep the overlay up for long enough to be seen.
constexpr float kBuiltInSeconds = 1;
constexpr float kSceneBandSeconds = 0.5f;
constexpr float kReloadSeconds = 1;

int Language() { return DataManager::Get().GetCurrentLanguageIndex(); }

void RecordDownload(int level, PackSource source, const platform::Result<std::string>& folder) {
  ContentDownloadManager& downloads = ContentDownloadManager::Get();
  if (!folder.Ok()) {
    std::erase(DataManager::Get().gameData.DownloadingTolvLevels, level);
    downloads.NoteLevelFailure(level, folder);
    return downloads.OnTolvLevelDownloadFailed.Raise(level, folder.error);
  }
  ContentCache::AddLevelFolderName(level, folder.value);
  source == PackSource::kFirst ? UtilityClass::AnalyticsLoadQuenServer() : UtilityClass::AnalyticsLoadCloudServer();
  downloads.OnTolvLevelDownloadCompleted.Raise(level);
}

void AsyncDownloadNextLevel(int level) {
  const data::Chapter* chapter = data::FindChapterOfLevel(level);
  if (chapter && chapter->Contains(level + 1) && data::IsLevelReleased(level + 1)) {
    ContentDownloadManager::Get().OnStartDownloadTolvLevel(chapter->Number(), level + 1, false);
  }
}

}  // namespace

Routine LoadingPage::LoadContentScene(int level) {
  bool hasTexts = false;
  co_await LoadLevelTexts(level, hasTexts);
  if (!hasTexts) co_return EndWithoutConnection();

  Attempt outcome = Attempt::kFailed;
  co_await DownloadLevel(level, PackSource::kFirst, outcome);
  if (outcome == Attempt::kFailed) co_await DownloadLevel(level, PackSource::kSecond, outcome);
  // After a failure an older copy will do.
  if (!Platform::Get().GetPacks().Mount(data::UtilityClass::LevelPack(level)).Ok()) co_return EndWithoutConnection();

  co_await FillBar(kSceneStart, kSceneBandSeconds);
  co_await LoadLevelScene(level);
}

Routine LoadingPage::LoadLevelTexts(int level, bool& loaded) {
  PackStore& packs = Platform::Get().GetTextPacks();
  const std::string pack = data::UtilityClass::TextPack(level);
  if (!packs.IsCached(pack) && !UtilityClass::IsConnectedToInternet()) co_return;

  const Operation<> fetching = ContentDownloadManager::Get().DownloadTolvLocalizationFile(level);
  co_await fetching;
  const platform::Status mounted = packs.Mount(pack);
  loaded = mounted.Ok() && LocalizationManager::LoadLevel(Language(), level);
  if (loaded) co_return;
  Log::Warning("Failed to load ContentPack {}: {}", pack,
               mounted.Ok() ? "it holds no texts for the level" : mounted.error);
  packs.Delete(pack);  // One without its table would block the level for ever.
}

Routine LoadingPage::DownloadLevel(int level, PackSource source, Attempt& outcome) {
  PackStore& packs = Platform::Get().GetPacks();
  const std::string pack = data::UtilityClass::LevelPack(level);
  const int bandStart = source == PackSource::kFirst ? 0 : kRetryStart;
  ShowProgress(bandStart);

  const auto query = packs.DownloadSize(pack, source);
  const auto size = co_await query;
  if (!size.Ok()) {
    Log::Warning("Failed to get download size: {}", size.error);
    outcome = UtilityClass::IsConnectedToInternet() ? Attempt::kFailed : Attempt::kOffline;
    co_return;
  }
  outcome = Attempt::kDone;
  if (size.value == 0) co_return Log::Info("Download size is 0. No dependencies to download.");

  ContentCache::MarkDownloading(level);
  data::ContentRewrite::ChangeContentLoadMethod(source == PackSource::kSecond);
  const auto download = packs.Download(pack, source);
  // Not in this routine: the download runs on after the home button, and must still be recorded.
  download.Then(this, [level, source](const auto& folder) { RecordDownload(level, source, folder); });
  const int megabytes = static_cast<int>(size.value / kMegabyte);
  while (!download.IsDone()) {
    if (!UtilityClass::IsConnectedToInternet()) {
      Log::Info("Internet connection lost.");
      outcome = Attempt::kOffline;
      co_return;
    }
    ShowProgress(InBand(download, bandStart, kSceneStart));
    ShowSize(InBand(download, 0, megabytes), megabytes);
    co_await WaitFrame();
  }
  if (download.Result().Ok()) co_return ShowSize(megabytes, megabytes);
  Log::Warning("Failed to download level {}: {}", level, download.Result().error);
  outcome = Attempt::kFailed;
}

Routine LoadingPage::LoadOfflineLevel(int level) {
  LocalizationManager::LoadLevel(Language(), level);
  co_await FillBar(0, kBuiltInSeconds);
  co_await LoadLevelScene(level);
}

Routine LoadingPage::LoadLevelScene(int level) {
  isLoadingContent_ = true;
  DataManager::Get().ResumeGame();
  const std::string name = UtilityClass::GetCurrentSceneName(level);
  const Operation<bool> load = World::Get().LoadScene(name);
  const bool loaded = co_await load;
  isLoadingContent_ = false;
  if (loaded) {
    Log::Info("Scene loaded successfully: {}", name);
  } else {
    Log::Warning("Failed to load scene: {}", name);
    if (World::Get().SceneName() == kReloadScene) OpenMainMenu();  // There is nothing to go back to.
  }
  AsyncDownloadNextLevel(level);
  End();
}

Routine LoadingPage::LoadCredits() {
  co_await FillBar(0, kBuiltInSeconds);
  const Operation<bool> load = World::Get().LoadScene(kCreditsScene, World::Mode::kAdditive);
  co_await load;
  End();
}

// A built-in mini game is in the built-in pack, so it needs no download: only the scene's band of the bar.
Routine LoadingPage::LoadPuzzleContentScene(int state) {
  const std::string name = fmt::format("Tolv_EarnedCoins_P{}", state);
  co_await FillBar(kSceneStart, kSceneBandSeconds);
  isLoadingContent_ = true;
  ReleaseloadedScene();
  const Operation<bool> load = World::Get().LoadScene(name, World::Mode::kAdditive);
  const bool loaded = co_await load;
  // Cleared at the end of every load, or a later start would find the page busy for ever.
  isLoadingContent_ = false;
  if (loaded) {
    puzzleScene_ = name;
  } else {
    Log::Warning("Failed to load scene: {}", name);
  }
  End();
}

// A downloaded mini game: its pack, from the first address and else the second, checked against the catalogue, then
// its scene in portrait, in place of the menu. Home from there comes back through the menu's scene.
Routine LoadingPage::LoadCustomEarnedCoinsGame() {
  RunState& utility = RunState::Get();
  const std::string pack = fmt::format("earnedcoins_p{}", utility.dailyPuzzleState);
  const std::string scene = utility.miniGameSceneName;
  PackStore& packs = Platform::Get().GetPacks();
  Attempt outcome = Attempt::kDone;
  if (!packs.IsCached(pack)) {
    if (!UtilityClass::IsConnectedToInternet()) co_return EndWithoutConnection();
    co_await DownloadGamePack(pack, PackSource::kFirst, outcome);
    // The second address is asked as well; if it has nothing either, the first's reason is the one to tell.
    Attempt second = Attempt::kDone;
    if (outcome != Attempt::kDone) co_await DownloadGamePack(pack, PackSource::kSecond, second);
    if (second == Attempt::kDone || second == Attempt::kOffline) outcome = second;
  }
  if (!packs.Mount(pack).Ok()) {
    Log::Warning("ContentPack file not found even after download.");
    co_return EndWithoutGame(outcome == Attempt::kDone ? Attempt::kDamaged : outcome);
  }
  DataManager& store = DataManager::Get();
  co_await FillBar(kSceneStart, kSceneBandSeconds);
  store.scenes.SetPortrait();
  utility.SetPortrait = true;
  store.scenes.EnableMiniGameLoading();
  isLoadingContent_ = true;
  const Operation<bool> load = World::Get().LoadScene(scene);
  const bool loaded = co_await load;
  isLoadingContent_ = false;
  store.scenes.DisbleMiniGameLoading();
  if (!loaded) {
    Log::Warning("Failed to load scene: {}", scene);
    store.scenes.SetLandscape();
    utility.SetPortrait = false;
    co_return EndWithoutConnection();
  }
  Log::Info("Scene has fully loaded!");
  store.CloseGamePause();
  store.CloseGamePauseCongratulations();
  End();
}

Routine LoadingPage::DownloadGamePack(std::string pack, PackSource source, Attempt& outcome) {
  const int bandStart = source == PackSource::kFirst ? 0 : kRetryStart;
  ShowProgress(bandStart);
  data::ContentRewrite::ChangeContentEarndedCoinsLoadMethod(source == PackSource::kSecond);
  const auto download = Platform::Get().GetPacks().Download(pack, source);
  while (!download.IsDone()) {
    if (!UtilityClass::IsConnectedToInternet()) {
      outcome = Attempt::kOffline;
      co_return;
    }
    ShowProgress(InBand(download, bandStart, kSceneStart));
    co_await WaitFrame();
  }
  const platform::Status& result = download.Result();
  // Not in the catalogue, or no catalogue or file there at all (404): either way the server has no such game.
  const bool notOffered = result.failure == platform::Failure::kNotFound ||
                          (result.failure == platform::Failure::kHttp && result.error == "HTTP 404");
  outcome = result.Ok()                                      ? Attempt::kDone
            : notOffered                                     ? Attempt::kNotOffered
            : result.failure == platform::Failure::kBadReply ? Attempt::kDamaged
                                                             : Attempt::kFailed;
  if (!result.Ok()) Log::Warning("Download failed: {}", result.error);
}

Routine LoadingPage::LoadAgain(int level) {
  // The level must be off the screen before its pictures go.
  isLoadingContent_ = true;
  const Operation<bool> load = World::Get().LoadScene(kReloadScene);
  co_await load;
  isLoadingContent_ = false;
  ContentCache::DeleteFiles(level);
  co_await WaitRealSeconds(kReloadSeconds);
  OpenLevel(level);
}

Routine LoadingPage::FillBar(int fromPercent, float seconds) {
  for (float elapsed = 0; elapsed < seconds; elapsed += Time::RealDelta()) {
    ShowProgress(RemapToInteger(elapsed, 0, seconds, fromPercent, 100));
    co_await WaitFrame();
  }
  ShowProgress(100);
  co_await WaitFrame();  // So that the full bar is what stands while the scene is built.
}

}  // namespace tolv::startup
