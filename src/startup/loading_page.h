#pragma once

#include "engine/engine.h"
#include "platform/packs/pack_store.h"

namespace tolv::engine {
class Label;
class Slider;
}  // namespace tolv::engine

namespace tolv::startup {

// The loading overlay, through which every level is started. There is one, kept across scenes: reach it by Get, or in a
// scene as `LoadingPage.LoadCreditPage`.
class LoadingPage : public Component {
 public:
  static constexpr const char* kCreditsScene = "Credits";
  static constexpr const char* kReloadScene = "ReloadAssets";

  static LoadingPage& Get();
  // Whether the overlay is up.
  static bool isLoading();

  void Describe(Description& d) override;

  // Makes the level and its chapter the current ones, and loads it, built in or not. Level states are the caller's.
  void OpenLevel(int level);
  // Takes UtilityData::LOADLEVELONLINEID, for LevelNumber, or LOADLEVELOFFLINEID, for the current level; or
  // LOADPUZZLEID, for the built-in mini game of UtilityData::dailyPuzzleState, which comes over the current scene; or
  // LOADEARNEDCOINSCUSTOMGAME, for a downloaded one: its pack is fetched if need be, and its scene replaces the menu.
  void showLoadingPage(int id);
  // Takes away the mini game that LOADPUZZLEID brought; false if there is none.
  static bool ReleaseloadedScene();
  // Leaves the current level, deletes its downloaded content and loads it again.
  void ReloadAssets();
  // Loads the scene "Credits" over the current one, or opens its page again if it is there.
  void LoadCreditPage();
  // Loads the main menu from anywhere, a paused game included.
  static void OpenMainMenu();

  // The refresh button and the home button.
  void RefreshFunction();
  void unLoadCurrentLoadingScene();

  int LevelNumber = 0;

  Ref<Object> LoadingPageObject;
  Ref<Object> homeBtn;
  Ref<Object> refreshBtn;
  Ref<Object> wifi;  // The no-connection notice.
  Ref<Label> progressText;
  Ref<Slider> progressBarFill;
  Ref<Label> DownloadMbSize;
  Ref<Label> levelTitle;  // "Level 3". Its parent is hidden while anything else loads.
  Ref<Label> levelName;
  Ref<Label> troubleText;

 protected:
  void OnCreate() override;

 private:
  // How a download went: kNotOffered, the server has no such pack; kDamaged, what came was not what it promised.
  enum class Attempt { kDone, kFailed, kOffline, kNotOffered, kDamaged };

  void Begin(Routine flow, int level);
  void End();
  void ShowProgress(int percent);
  void ShowSize(int received, int total);
  void ShowTrouble(const std::string& key, bool connection = true);
  // Why a downloaded game could not be had, in the player's words.
  void EndWithoutGame(Attempt outcome);
  void EndWithoutConnection();

  // loading_flows.cpp
  Routine LoadContentScene(int level);
  Routine LoadLevelTexts(int level, bool& loaded);
  Routine DownloadLevel(int level, platform::PackSource source, Attempt& outcome);
  Routine LoadOfflineLevel(int level);
  Routine LoadLevelScene(int level);
  Routine LoadCredits();
  Routine LoadPuzzleContentScene(int state);
  Routine LoadCustomEarnedCoinsGame();
  Routine DownloadGamePack(std::string pack, platform::PackSource source, Attempt& outcome);
  Routine LoadAgain(int level);
  Routine FillBar(int fromPercent, float seconds);

  TaskHandle flow_;
  bool loading_ = false;
  bool isLoadingContent_ = false;  // A scene load has begun, and is not abandoned.
  std::string puzzleScene_;        // The mini game over the menu.
};

}  // namespace tolv::startup
