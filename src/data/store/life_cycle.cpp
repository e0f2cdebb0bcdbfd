// How the data store comes to be, starts and ends.

#include "data/audio/base_audio_manager.h"
#include "data/data_manager.h"
#include "data/save_cipher.h"
#include "data/text/localization_manager.h"
#include "engine/ui/keys.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::data {
namespace {

// Creates the one data store, loads its records, runs its start sequence and saves when it ends.
// OnCreate publishes the store in a service of the world only after loading, and Instance() then
// tells the live store from surplus copies, which neither start nor save. The start sequence first
// puts the records in order and saves them, then asks for the server's time, whose answer goes to
// DailyTimers. The region answer arrives by a separate call and leads on to the first progress
// report and the daily login.
constexpr std::size_t kShortestGlitterRecord = 100;

struct LiveStore : Service {
  Ref<DataManager> store;
};

// Needs an existing world, which is why Instance() tests for one first.
Ref<DataManager>& Live() { return World::Get().GetService<LiveStore>().store; }

}  // namespace

TOLV_COMPONENT(DataManager);

DataManager* DataManager::Instance() { return World::Exists() ? Live().Get() : nullptr; }

// Requires a published store; code that may run before that has to use Instance() and test for
// null.
DataManager& DataManager::Get() { return *Live(); }

DataManager& DataManager::Create() {
  SaveCipher::FromSettings();  // Throws here, to the caller, if the settings are wrong.
  World::Get().Root().AddChild("DataManager").Add<DataManager>();
  World::Get().Root().AddChild("BaseAudioManager").Add<BaseAudioManager>();
  // Relies on the new component's OnCreate having published the store.
  return Get();
}

void DataManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(canvasObj, canvasObjCongartulation, ParentCanvasObj, MiniGameLoading, PuzzleWalkthroughlinkLevels,
              PuzzleWalkThroughLink, RussianPuzzleWalkThroughLink);
  TOLV_OPERATIONS(SaveGameData, DeleteSaveData, InvokeUIUpdate, EscapeGame, PauseGame, ResumeGame, CloseGamePause,
                  CloseGamePauseCongratulations, PlayWrongClickSound, RedirectLink, RedirectLinkCongratulations);
}

void DataManager::OnCreate() {
  // A second store leaves before loading anything, so the published one stays in place.
  if (Instance()) return Self().Destroy();
  Self().KeepAcrossScenes();
  LoadRecords();
  // Only now: a store whose loading failed must never save.
  Live() = this;
  StartLoadOnlyImagesBundle();

  // At once, so that even the first scene's labels have their texts.
  const int language = IsLanguageCode(gameData.currentLanguage) ? gameData.currentLanguage : kEnglishCode;
  // A saved code that belongs to no language has been replaced by English, so the lookup below
  // gets a known one.
  LoadLocalizationFromResources(language);
  LocalizationManager::SetLanguage(LanguageOfCode(language).name);
}

void DataManager::OnStart() {
  // A surplus copy has only asked for its destruction and must not run the sequence meanwhile.
  if (Instance() == this) StartRoutine(RunStartSequence());
}

Routine DataManager::RunStartSequence() {
  co_await WaitEndOfFrame();

  // A list under 100 entries is replaced as a whole: 99 entries are lost and all become false,
  // while 100 are kept.
  if (gameData.LevelGlitterSave.size() < kShortestGlitterRecord) gameData.LevelGlitterSave.assign(kLevelSlots, false);
  levels.SetNewLevelData();
  VersionCheckDue.Raise();
  // These two run on the device's clock, so they need not wait for the server's answer requested
  // below.
  dailyTimers.CheckPurchaseTimerEasyP1(gameData.easyMemoryGameTimeData);
  dailyTimers.CheckMoveGameLifeLeft(gameData.lifeLeftBallShooterGame);
  LoadMusicGroupVolume();
  // On a player's first start English replaces the language loaded in OnCreate. The flag then lets
  // a language chosen later survive the next start.
  if (!gameData.IsOldUsers) {
    gameData.currentLanguage = kEnglishCode;
    gameData.currentLang = LanguageOfCode(kEnglishCode).name;
    LoadLocalizationFromResources(kEnglishCode);
    gameData.IsOldUsers = true;
  }
  // Each start returns to this category, and FindLevel looks levels up in it.
  gameData.CurrentLevelCategory = UtilityData::CurrentCategory;
  levels.CheckFirstTimeChapterEntry();
  SaveGameData();
  started_ = true;

  // The answer arrives on its own time, after the save above, so OnStartTime's checks save their
  // own changes.
  clock.GetServerDateTime().Then(this, [this](DateTime time) { dailyTimers.OnStartTime(time); });
  OnlineChecksDue.Raise();
  if (RunState::Get().isInRussia) RegionalSetUpDue.Raise();
}

void DataManager::OnRegionAnswer(bool inRegion, const std::function<bool()>& secondTest) {
  // The second test runs only if the first answer is no; either one is enough.
  if (inRegion || secondTest()) {
    EnterRegion();
  } else {
    Log::Info("Player is NOT in Russia.");
    gameData.isInRussia = false;
  }
  CheckFirstTimeUniquePlayer();
  SaveGameData();
  DailyLoginDue.Raise();
}

void DataManager::EnterRegion() {
  Log::Info("Player is in Russia.");
  gameData.isInRussia = true;
  RunState::Get().isInRussia = true;
  RegionalSetUpDue.Raise();
}

void DataManager::CheckFirstTimeUniquePlayer() {
  // The flag is set only after a successful report, so a failed one is tried again at the next
  // region answer.
  if (gameData.FirstCallForAnalytics) return;
  // Holds a Ref instead of `this` because the store may be gone when the answer comes; it is
  // tested before use.
  const auto onAnswer = [store = Ref<DataManager>(this)](bool succeeded, const std::string& answer) {
    if (!succeeded) return Log::Warning("Failed to update progress: {}", answer);
    Log::Info("Progress updated successfully: {}", answer);
    if (!store) return;
    store->gameData.FirstCallForAnalytics = true;
    store->SaveGameData();
  };
  UpdateProgress(platform::Platform::Get().GetDevice().UniqueId(), 0, 0, UtilityData::gameName, onAnswer);
}

void DataManager::UpdateProgress(std::string playerId, int level, int progress, std::string gameName,
                                 std::function<void(bool, const std::string&)> callback) {
  // The callback is not called in this case, so callers must not count on an answer.
  if (RunState::Get().DISABLE_CUSTOM_ANALYTICS) return;
  ProgressReportDue.Raise(
      {std::move(playerId), level, progress, std::move(gameName), userData.PlayerCountry, std::move(callback)});
}

void DataManager::OnUpdate() {
  if (!Keys::Get().WasPressed("Escape") || ScenePause::IsPortrait()) return;
  // A level's own back action goes first unless the pop scene is loaded. Returning true means it
  // dealt with the key; false, or no action set, falls through to EscapeGame.
  if (!ScenePause::IsSceneLoaded(UtilityData::popSceneName) && goBackInLevel && goBackInLevel()) return;
  scenes.EscapeGame();
}

void DataManager::OnApplicationQuit() {
  // These values belong to the session that is ending, so they are reset before the last save and
  // the next start does not load them.
  gameData.isPlayerInLevel = 0;
  gameData.ischeckUpdate = false;
  gameData.linkText = RunState::Get().defaultPromotionImgUrl;
  gameData.RewardedAdID = 0;
  gameData.lastLevelCompletedTime = 0;
  SaveGameData();
}

void DataManager::OnDestroy() {
  // A surplus copy holds no records: saving them would wipe the player's.
  if (Instance() != this) return;
  RunState::Get().isStart = false;
  // Quitting also resets the session's values; any other end saves the records as they stand.
  if (World::Get().IsQuitting()) {
    OnApplicationQuit();
  } else {
    SaveGameData();
  }
}

}  // namespace tolv::data
