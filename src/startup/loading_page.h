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
  static LoadingPage& Get();
  // Whether the overlay is up.
  static bool isLoading();

  void Describe(Description& d) override;

  // Makes the level and its chapter the current ones, and loads it, built in or not. Level states are the caller's.
  void OpenLevel(int level);
  // Takes UtilityData::LOADLEVELONLINEID, for LevelNumber, or LOADLEVELOFFLINEID, for the current level.
  void showLoadingPage(int id);
  // Deletes the current level's downloaded content and loads the level again.
  void ReloadAssets();
  // Loads the scene "Credits" over the current one.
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
  Ref<Object> wifi;
  Ref<Label> progressText;
  Ref<Slider> progressBarFill;
  Ref<Label> DownloadMbSize;
  Ref<Label> levelTitle;
  Ref<Label> troubleText;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  enum class Attempt { kDone, kFailed, kOffline };

  void Begin(Routine flow);
  void End();
  void ShowProgress(int percent);
  void ShowLevelTitle(int level);
  void ShowTrouble(const std::string& key);
  void EndWithoutConnection();

  // loading_flows.cpp
  Routine LoadContentScene(int level);
  Routine LoadLevelTexts(int level, Attempt& outcome);
  Routine DownloadLevel(int level, platform::PackSource source, Attempt& outcome);
  Routine LoadOfflineLevel(int level);
  Routine LoadLevelScene(int level, int firstPercent);
  Routine LoadCredits();
  Routine LoadAgain();
  Routine FillBar(float seconds);
  void AsyncDownloadNextLevel(int level);

  TaskHandle flow_;
  bool isLoadingContent_ = false;  // A scene load has begun, and is not abandoned.
};

}  // namespace tolv::startup
