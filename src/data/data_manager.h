#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/base_data_manager.h"
#include "data/records/entries.h"
#include "data/records/game_data.h"
#include "data/records/level_data.h"
#include "data/records/player_records.h"
#include "data/store/store_events.h"
#include "data/utility_data.h"

namespace tolv::data {

class AdNetworks;

// The mini games whose levels count towards the player's total.
enum class LevelGame { kScrew, kFruit, kHexa, kCar, kEyes, kDot, kBubbleShooter, kTileMatch, kTapToBlast, kBusTraffic };

// The meta game's one data store, kept across scenes: it holds the player's records and writes each after every change.
// Each group of operations below has its own file in store/.
class DataManager : public BaseDataManager, public StoreEvents {
 public:
  // The walkthrough videos of one puzzle level.
  struct PuzzleLink {
    std::vector<std::string> puzzleLink;
    TOLV_RECORD(puzzleLink)
  };
  // How far a player is, for the activity reports.
  struct ProgressReport {
    std::string playerId;
    int level;
    int progress;
    std::string gameName;
    std::string country;
    std::function<void(bool succeeded, const std::string& answer)> callback;
  };

  // Null while there is none.
  static DataManager* Instance();
  // Throws while there is none.
  static DataManager& Get();
  // Makes the store, with its records loaded, and the BaseAudioManager. Needs the world and the platform.
  // Throws std::invalid_argument, with a text for the player, if the save key is malformed.
  static DataManager& Create();

  void Describe(Description& d) override;

  GameData gameData;
  LevelData levelData;
  VersionData versionData;
  UserData userData;
  ChatData chatData;

  // ---- life_cycle.cpp
  // Whether the start sequence, which runs at the end of the first frame, is through.
  bool HasStarted() const { return started_; }
  // Forgets what holds for one run only. Runs by itself when the world ends after World::Quit.
  void OnApplicationQuit();
  // Takes the region check's answer. The second test is asked only if the first said no.
  void OnRegionAnswer(bool inRegion, const std::function<bool()>& secondTest);
  void CheckFirstTimeUniquePlayer();
  // Does nothing, and never calls back, while activity reports are switched off.
  void UpdateProgress(std::string playerId, int level, int progress, std::string gameName,
                      std::function<void(bool, const std::string&)> callback);
  Event<const ProgressReport&> ProgressReportDue;

  // ---- save_files.cpp
  void SaveGameData() override;
  void LoadGameData() override;
  void InitializeGameData();
  void SaveLevelData();
  void LoadLevelData();
  void InitializeLevelData();
  void SaveVersionData();
  void LoadVersionData();
  void InitializeVersionData();
  void SaveUserData();
  void LoadUserData();
  void InitializeUserData();
  void SaveChatData();
  void LoadChatData();
  void InitializeChatData();
  void DeleteUserData();
  // Starts every record but the chat's afresh.
  void DeleteSaveData();

  // ---- currencies.cpp
  int GetGoldCoinCount() const override { return gameData.GoldCoinCount; }
  int GetSilverCoinCount() const override { return gameData.SilverCoinCount; }
  int GetHintCount() const override { return gameData.HintCount; }
  int GetVideoCount() const override { return gameData.VideoCount; }
  int GetSkipCount() const override { return gameData.SkipCount; }
  void AddGoldCoinCount(int amount, int delayTime) override { Credit(gameData.GoldCoinCount, amount, delayTime); }
  void AddSilverCoinCount(int amount, int delayTime) override { Credit(gameData.SilverCoinCount, amount, delayTime); }
  void AddSilverKeyCount(int amount, int delayTime) override { Credit(gameData.SilverKeyCount, amount, delayTime); }
  void AddHintCount(int amount, int delayTime) override { Credit(gameData.HintCount, amount, delayTime); }
  void AddVideoCount(int amount, int delayTime) override { Credit(gameData.VideoCount, amount, delayTime); }
  void AddSkipCount(int amount, int delayTime) override { Credit(gameData.SkipCount, amount, delayTime); }
  void AddKeyCount(int amount, int delayTime) { Credit(gameData.KeyCount, amount, delayTime); }
  void AddStarEarnedCoinCount(int amount, int delayTime) { Credit(gameData.TotalStarCount, amount, delayTime); }
  void AddLifeCount(int amount, int delayTime) { Credit(gameData.lifeLeftBallShooterGame.lifeleft, amount, delayTime); }
  void AddTimerCount(int amount, int delayTime);
  void RemoveGoldCoinCount(int amount, int delayTime) override;
  void RemoveSilverCoinCount(int amount, int) override { Debit(gameData.SilverCoinCount, amount); }
  void RemoveSilverKeyCount(int amount, int) override { Debit(gameData.SilverKeyCount, amount); }
  void RemoveHintCount(int amount, int) override { Debit(gameData.HintCount, amount); }
  void RemoveVideoCount(int amount, int) override { Debit(gameData.VideoCount, amount); }
  void RemoveSkipCount(int amount, int) override { Debit(gameData.SkipCount, amount); }

  bool GetIsFreeForNow() const override { return gameData.IsFreeForNow; }
  int GetCurrentLevel() const override { return gameData.CurrentLevel; }
  bool GetIsVoiceOverOn() const override { return gameData.IsVoiceOverOn; }
  bool GetNeedHintConfirmation() const override { return gameData.NeedHintConfirmation; }
  int GetCurrentLanguageIndex() const { return gameData.currentLanguage; }
  void SetCurrentLevel(int level) override;
  void SetIsVoiceOverOn(bool on) override;
  void SetNeedHintConfirmation(bool needed) override;

  void InvokeUIUpdate() { OnUIUpdate.Raise(); }
  // Saves the game record, then raises OnUIUpdate.
  void SaveAndRefresh();
  void InvokeOnGoldCoinCollect(int amount) { OnGoldCoinCollectEffect.Raise(amount); }
  void InvokeOnSilverCoinCollect(int amount) { OnSilverCoinCollectEffect.Raise(amount); }
  void InvokeOnKeyCollect(int amount) { OnKeyCollectEffect.Raise(amount); }
  void InvokeOnTimerCollect(int amount) { OnTimerCollectEffect.Raise(amount); }
  void InvokeOnLifeCollect(int amount) { OnLifeCollectEffect.Raise(amount); }
  void InvokeOnHintCollect() { OnHintCollectEffect.Raise(); }
  void InvokeOnSkipCollect() { OnSkipCollectEffect.Raise(); }
  void InvokeOnVideoCollect() { OnVideoCollectEffect.Raise(); }

  // Prices in gold coins; a player who has few pays half.
  int getLevelHintCount() const;
  int getPuzzleHintValue() const { return getLevelHintCount(); }
  int getMinigameHintValue() const { return getLevelHintCount(); }
  int getSolvingSkipCount() const;
  int getMiniGameSkipValue() const { return getSolvingSkipCount(); }
  int getPuzzleSkipCount() const;
  int getHiddenGameSkip() const { return getPuzzleSkipCount(); }
  int GoldPrice(DeductGoldCoinCountID id) const;

  bool DeductGoldCoinCount(DeductGoldCoinCountID id) override;
  bool DeductHintCount(DeductHintCountID id) override;
  bool DeductSkipCount(DeductSkipCountID id) override;
  bool DeductVideoCount(DeductVideoCountID id) override;
  // Pays for gameData.currentLevelForPurchase.
  int KeyPrice() const;
  bool DeductKeys();
  bool DeductCoin();
  // Both add to the help spent in the current level.
  void OnHintUsed() { OnCoinUsed(1); }
  void OnCoinUsed(int addCoinUsed);

  void OnGoldCoinAdWatched();
  void OnSilverCoinAdWatched() { OnFreeSilverCoinWatchedAd.Raise(); }
  void OnKeyDoubleAdWatched() { OnFreeKeyDoubleWatchedAd.Raise(); }
  void OnHintAdWatched();
  void OnSkipAdWatched();
  void OnVideoAdWatched();
  void OnKeyAdWatched();
  void OnWatchAdNeedSkipCount(int index);

  void OnClaimDifficultPackBeginner();
  void OnClaimDifficultPanelExpert();
  void PurchaseOffer1Free() { GrantFreePack(gameData.PackType1, UtilityData::Pack1); }
  void PurchaseOffer5Free() { GrantFreePack(gameData.PackType5, UtilityData::Pack5); }
  void OnPackOfferOver();
  void PiggyBankFreeRewardCollect(int id);

  // ---- level_states.cpp. Levels are global numbers; one outside the current chapter changes nothing.
  // Where a level's entries lie in the level record.
  struct LevelSlot {
    ChapterProgress& chapter;
    int index;
  };
  std::optional<LevelSlot> FindLevel(int level);
  void SetNewLevelData();
  void CheckFirstTimeChapterEntry();
  void SetCurrentLevelOnOpen(int level);
  void UpdateLevelStateOnComplete();
  // Unlocks gameData.currentLevelForPurchase.
  void EnableLevel();
  // Despite their names, true means coming soon. The second is not tied to the current chapter.
  bool CheckIsLevelAdded(int level) const;
  bool CheckIsLevelAddedChallenge(int level) const;
  int GetTotalLevelsCount() const;
  int GetTotalLevelsCompleted() const { return GetTotalLevelsCompleted(levelData); }
  int GetTotalLevelsCompleted(const LevelData& record) const;
  int GetTotalLevelsCompletedOnyEscapeGame() const { return levelData.CompletedLevels(); }

  static int TotalLevels(LevelGame game);
  int GetLevelCompleted(LevelGame game) const;
  // Does not save.
  void SetLevelCompleted(LevelGame game, int index);

  void SetFirstTaskShown(int level);
  void ResetFirstTaskShown(int level);
  // Despite its name, true means not shown yet.
  bool GetIsFirstTaskAlreadyShownTask(int level);

  // ---- reward_flags.cpp. `number` is a level's number from 1 to 20. None of these saves.
  // The position of a reward's flag, or -1.
  static int ChecktheNotNowInttype(int number, int index, const RewardTable& table);
  static bool ChecktheNotNowClickedbooltype(int number, int index, const std::vector<bool>& flags,
                                            const RewardTable& table);
  static void AddCompletedRewardsCD(int number, int index, std::vector<bool>& flags, const RewardTable& table);
  static void AddNotNowClickedCD(int number, int index, std::vector<bool>& flags, const RewardTable& table);
  static void AddCompletedRewardsByFlatIndexCD(int position, std::vector<bool>& flags);
  static int ChecktheTaskNotNow(int number, int index);
  bool ChecktheTaskCompleted(int number, int index) const;
  bool ChecktheTaskNotNowClicked(int number, int index) const;
  void AddCompletedTaskRewards(int number, int index);
  void AddCompletedTaskRewardsByFlatIndex(int position);
  void AddTaskNotNowClicked(int number, int index);

  // ---- server_time.cpp. kNoDateTime stands for no answer.
  Operation<DateTime> GetServerDateTime();
  Operation<DateTime> GetServerDateTime(const std::string& address);
  static DateTime ExtractDateTime(std::string_view page);
  Operation<bool> CheckInternetSpeedGood();
  bool GotServerTime = false;
  DateTime appOpenDateTime = kNoDateTime;

  // ---- timers.cpp
  void OnStartTime(DateTime serverTime);
  void CheckFreeSpinWheel(DateTime serverTime);
  void FailedCheckFreeSpinWheel();
  void CheckDailyGift(DateTime serverTime);
  void OnSpinCountOver();
  // Whether the free spins were refilled.
  Operation<bool> OnFreeSpinTimerOver();
  void CheckPurchaseTimerEasyP1(MemoryGameTimeData& allowance);
  void CheckMoveGameLifeLeft(LifeLeft& lives);
  void ResetSpinWheel();
  void GiveSpinWheelReward();
  void DailyGiftPurchaseCoin();
  void DailyGiftPurchaseKey() { Credit(gameData.DailyGiftKeyPurchaseCount, 1, kNoRefresh); }
  void DailyGiftPurchaseTimer1() { Credit(gameData.DailyGiftTimer1PurchaseCount, 1, kNoRefresh); }
  void DailyGiftPurchaseTimer2() { Credit(gameData.DailyGiftTimer2PurchaseCount, 1, kNoRefresh); }
  void DailyGiftPurchaseLife() { Credit(gameData.DailyGiftLifePurchaseCount, 1, kNoRefresh); }
  // Whether `current` lies in an earlier hour than `saved`.
  static bool IsCheated(const TolvCommonTimeSpan& saved, const TolvCommonTimeSpan& current);
  void CheckSpinWheelIsCheated();

  // ---- scene_services.cpp
  // Loads the scene over the current one, then raises the event of a pop-up: 0 game quit, 1 level quit, 2 rate us.
  void LoadSceneAsync(const std::string& sceneName, int id);
  // Opens the pause scene with the quit pop-up that fits.
  void EscapeGame();
  void OpenScene() { EscapeGame(); }
  static bool IsSceneLoaded(std::string_view name) { return World::Get().IsSceneLoaded(name); }
  static bool IsSceneLoadedAdditively(std::string_view name) { return IsSceneLoaded(name); }
  static void UnloadAdditiveScene(std::string_view name) { World::Get().UnloadScene(name); }

  // Stops time and sound; the next two, time only.
  void PauseGame();
  void Pausegame() { Time::SetScale(0); }
  void PassGame() { Pausegame(); }
  void ResumeGame();
  void Resumegame() { ResumeGame(); }
  void MusicOn();
  void MusicOff();
  void CallIfGamePaused();
  void CloseGamePause();
  void CloseGamePauseCongratulations();
  // Once per installation, removes the picture archive that an earlier way of promoting left in "CustomSprites".
  void StartLoadOnlyImagesBundle();

  float GetMusicVolume() const override { return gameData.MusicVolume; }
  float GetSFXVolume() const override { return gameData.SFXVolume; }
  void SetMusicAudioVolume(float volume) override;
  void SetSFXAudioVolume(float volume) override;
  void LoadMusicGroupVolume();
  void EnableMusic() { LoadMusicGroupVolume(); }
  void DisableMusic();
  void PlayWrongClickSound();

  // ---- minigame_downloads.cpp
  // The mini games that are not built in come as packs ("earnedcoins_p15"). Each download tries the first address,
  // then the second once; the finished pack appears whole or not at all.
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

  void SetPortrait();
  void SetLandscape();
  void EnableMiniGameLoading();
  void DisbleMiniGameLoading();
  void ChangeGlitter(bool on) { GlitterChanged.Raise(on); }
  bool HasPuzzleWalkthrough(int levelIndex) const;
  // Empty if there are none.
  std::vector<std::string> GetPuzzleWalkthroughLinks(int levelIndex) const;
  // Makes the common texts of a language the active ones.
  void LoadLocalizationFromResources(int languageCode);

  // Scene configuration; each may be left out.
  Ref<Object> canvasObj;
  Ref<Object> canvasObjCongartulation;
  Ref<Object> ParentCanvasObj;
  Ref<Object> MiniGameLoading;
  std::vector<bool> PuzzleWalkthroughlinkLevels;
  std::vector<PuzzleLink> PuzzleWalkThroughLink;
  std::vector<PuzzleLink> RussianPuzzleWalkThroughLink;

  // Set by higher tiers.
  std::function<bool()> isLoadingPageRunning;
  // The back key closes what stands over the level's room, one layer a press, before it asks to leave the level.
  // True if it took the press.
  std::function<bool()> goBackInLevel;
  std::shared_ptr<AdNetworks> adNetworks;
  std::string promoImg;  // The promotion picture, once one is loaded.

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void LoadRecords();
  Routine RunStartSequence();
  Routine DownloadMiniGamePack(std::string pack, int game, bool reportEachTry);
  void EnterRegion();

  void Credit(int& balance, int amount, int delayTime);
  void Debit(int& balance, int amount);
  bool Pay(int& balance, int price);
  bool PayQuietly(int& balance, int price);
  void SaveAndRefreshAfter(int delayTime);
  void GrantFreePack(bool& packFlag, float seconds);
  std::vector<int>& FirstTaskFlags();

  bool started_ = false;
};

}  // namespace tolv::data
