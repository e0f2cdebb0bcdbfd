#pragma once

#include "data/chapters.h"
#include "level/core/level_component.h"
#include "level/core/save/level_records.h"
#include "level/interaction/interaction_state.h"

namespace tolv::level {

class AlphaTextManager;
class AnimationManager;
class AudioManager;
class BaseHiddenObjectManager;
class BaseHintManager;
class InnerPanelManager;
class InventoryManager;
class InventoryObjectManager;
class MainContainerLevelManager;
class ProgressManager;
class SolvingHintPanelManager;
class TaskManager;
class TimerManager;
class TolvScrollView;
class ZoomShotManager;

// The hub through which the parts of a level find each other. It owns the rooms, the progress flags and the blocking
// canvases. It sits on the level's root, so it is created (record loaded, managers set up) and enabled (saved state
// restored) before anything else in the level.
class BaseLevelManager : public Component {
 public:
  static constexpr float kRoomChangeSeconds = 0.5f;

  void Describe(Description& d) override;

  // The level's save record. Whoever changes it calls SaveLevelData at once.
  LevelData& Record() const;
  void SaveLevelData() const;
  // The level is over or starts afresh: what still happens in this scene must not get into the emptied file.
  void StopSaving() { saving_ = false; }
  std::string GetFolderName() const;

  // Progress flags.
  void AddCustomStringToSaveData(const std::string& customValue);
  void RemoveCustomStringFromSaveData(const std::string& customValue);
  bool HasFlag(std::string_view flag) const;

  // Rooms. An index that names none is a fault and changes nothing.
  void ChangeToBG(int index, bool useEffect = true);
  bool IsChangingRoom() const { return roomChange_.IsRunning(); }
  void RevertTolvScrollViewScale();

  // Each of these four also lowers or restores the music.
  void SetIsInZoomShot(bool value);
  void SetIsInInnerPanel(bool value);
  void SetIsInSettingsPage(bool value);
  void SetIsInStorePage(bool value);
  bool GetIsInZoomShot() const { return isInZoomShot_; }
  bool GetIsInInnerPanel() const { return isInInnerPanel_; }
  bool GetIsInSettingsPage() const { return isInSettingsPage_; }
  bool GetIsInStorePage() const { return isInStorePage_; }
  void SetIsInZoomShotProcess(bool value) { isInZoomShotProcess_ = value; }
  bool GetIsInZoomShotProcess() const { return isInZoomShotProcess_; }
  // True halves the music, false restores it.
  void ChangeBGAudioVolume(bool value);

  // The canvases that swallow taps.
  void SetFullScreenCanvasState(bool value);
  void SetAnimationCanvasState(bool value);
  void SetInventoryCanvasState(bool value);
  // One of the three is up.
  bool IsBlocked() const;

  void SetCanShowHint(bool value) { canShowHint_ = value; }
  bool GetCanShowHint() const { return canShowHint_; }
  void HideHintGameObject();

  // Remarks, by text key.
  void ShowAlphaText(const TextKey& text);
  void ShowAlphaTextOnce(const TextKey& text) { ShowAlphaText(text); }
  void ShowAlphaTextHeld(const TextKey& text);
  void HideAlphaText();

  void DoNextOnComplete(level::DoNextOnComplete doNextOnComplete, int nextID, float delayTime);
  // Raises OnLevelCompleted.
  void CompleteLevel() { OnLevelCompleted.Raise(); }

  void OnShowTaskAd();
  void OnShowLeaderboard();
  void OnNumberSolvingGoldCoinReduce();

  void Debug_OpenNextBG() { ChangeToBG(CurrentBGIndex + 1, false); }
  void Debug_CompleteLevel() { CompleteLevel(); }
  void Debug_ResetCurrentLevelData();

  // Names the save file. The scene's name if it is left empty.
  std::string CurrentLevelName;
  data::EnumLevelCategory FolderName{};

  // Those that the scene leaves empty are looked up when it loads. Any may be absent.
  Ref<ZoomShotManager> zoomShotManager;
  Ref<InventoryObjectManager> inventoryObjectManager;
  Ref<AnimationManager> animationManager;
  Ref<InnerPanelManager> innerPanelManager;
  Ref<TaskManager> taskManager;
  Ref<TimerManager> timerManager;
  Ref<ProgressManager> progressManager;
  Ref<AlphaTextManager> alphaTextManager;
  Ref<MainContainerLevelManager> mainContainerLevelManager;
  Ref<BaseHintManager> baseHintManager;
  Ref<InventoryManager> inventoryManager;
  Ref<BaseHiddenObjectManager> baseHiddenObjectManager;
  Ref<SolvingHintPanelManager> solvingHintPanelManager;

  Ref<Object> FullScreenCanvasGameObject;
  Ref<Object> AnimationCanvasGameObject;
  Ref<Object> InventoryCanvasGameObject;

  // Every music player of the level, if left empty.
  std::vector<Ref<AudioManager>> BGAudioManagers;
  // The rooms, and for each the group of its zoom shots. The groups may be left out altogether.
  std::vector<Ref<Object>> BGs;
  std::vector<Ref<Object>> ZoomShots;
  bool HasBGPinchZoom = false;
  // With pinch zoom, the views in and around the rooms, if left empty.
  std::vector<Ref<TolvScrollView>> TolvScrollViews;
  int CurrentBGIndex = 0;

  Event<> OnZoomShotFullyOpened;
  Event<> OnLevelCompleted;
  // A room change with effect begins; a room has been shown, also the saved one.
  Event<> onRoomLeaving;
  Event<int> onRoomShown;
  // Once a level: the top-three leaderboard, if there is one, listens here.
  Event<> onShowTopPlayers;

 protected:
  void OnLoad(Problems& problems) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  // Tells the drawing which close-ups can be opened from what is shown, and in a close-up the dialogue box, so that
  // they are ready before they open.
  void ExpectNextCloseUps();
  void SetClassReferences();
  void LoadCurrentLevelSaveData();
  void RestoreManagers();
  void FollowZooming();
  void ActivateBG(int index);
  void ScaleRoom(float scale, bool animate);
  Routine ChangingRoom(int index);
  Routine ShowInterstitialAdIfAllowed();

  bool isInZoomShot_ = false;
  bool isInInnerPanel_ = false;
  bool isInSettingsPage_ = false;
  bool isInStorePage_ = false;
  bool isInZoomShotProcess_ = false;
  bool canShowHint_ = false;
  bool saving_ = true;
  TaskHandle roomChange_;
  Tween roomScaling_;
  Lifetime whileEnabled_;
  Ref<const Object> expectedFrom_;
};

}  // namespace tolv::level
