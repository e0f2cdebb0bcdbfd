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
#include "data/store/daily_timers.h"
#include "data/store/level_progress.h"
#include "data/store/minigame_packs.h"
#include "data/store/reward_flags.h"
#include "data/store/scene_pause.h"
#include "data/store/server_clock.h"
#include "data/store/store_events.h"
#include "data/store/wallet.h"
#include "data/utility_data.h"

namespace tolv::data {

class AdNetworks;

// The meta game's one data store, kept across scenes: it holds the player's records and writes each after every change.
// What is done with the records is cut along its concerns, each a type of its own in store/ that owns its part of the
// operations and raises its own events: the wallet, level progress, reward flags, the server's clock, the daily timers,
// the pause of a scene and the mini-game packs.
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

  // ---- settings.cpp
  bool GetIsFreeForNow() const override { return gameData.IsFreeForNow; }
  int GetCurrentLevel() const override { return gameData.CurrentLevel; }
  bool GetIsVoiceOverOn() const override { return gameData.IsVoiceOverOn; }
  bool GetNeedHintConfirmation() const override { return gameData.NeedHintConfirmation; }
  int GetCurrentLanguageIndex() const { return gameData.currentLanguage; }
  void SetCurrentLevel(int level) override;
  void SetIsVoiceOverOn(bool on) override;
  void SetNeedHintConfirmation(bool needed) override;
  float GetMusicVolume() const override { return gameData.MusicVolume; }
  float GetSFXVolume() const override { return gameData.SFXVolume; }
  void SetMusicAudioVolume(float volume) override;
  void SetSFXAudioVolume(float volume) override;
  // Sets the mixer's groups to the saved volumes.
  void LoadMusicGroupVolume();
  // Makes the common texts of a language the active ones.
  void LoadLocalizationFromResources(int languageCode);
  bool HasPuzzleWalkthrough(int levelIndex) const;
  // Empty if there are none.
  std::vector<std::string> GetPuzzleWalkthroughLinks(int levelIndex) const;

  // Raises OnUIUpdate.
  void InvokeUIUpdate() { OnUIUpdate.Raise(); }
  // Saves the game record, then raises OnUIUpdate: at once, after `delayTime` seconds, or not at all for
  // Wallet::kNoRefresh.
  void SaveAndRefresh();
  void SaveAndRefreshAfter(int delayTime);
  void ChangeGlitter(bool on) { GlitterChanged.Raise(on); }

  // ---- the concerns, each over the records above.
  Wallet wallet{*this};
  LevelProgress levels{*this};
  RewardFlags rewardFlags{*this};
  ServerClock clock{*this};
  DailyTimers dailyTimers{*this};
  ScenePause scenes{*this};
  MiniGamePacks miniGamePacks{*this};

  // Scene operations, named by the scenes' files.
  void EscapeGame() { scenes.EscapeGame(); }
  void PauseGame() { scenes.PauseGame(); }
  void ResumeGame() { scenes.ResumeGame(); }
  void CloseGamePause() { scenes.CloseGamePause(); }
  void CloseGamePauseCongratulations() { scenes.CloseGamePauseCongratulations(); }
  // The pictures of the two promotion canvases: each opens the promoted game's page and lets the game go on.
  void RedirectLink();
  void RedirectLinkCongratulations();
  // Gives the canvases' picture and close buttons their handlers; done at the store's start, for canvases set by then.
  void WirePromotionCanvases();
  void PlayWrongClickSound() { ScenePause::PlayWrongClickSound(); }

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
  void EnterRegion();
  // Once per installation, removes the picture archive that an earlier way of promoting left in "CustomSprites".
  void StartLoadOnlyImagesBundle();

  bool started_ = false;
};

}  // namespace tolv::data
