// How a level comes up: the hub finds its managers, loads the record and restores what it holds.

#include "data/analytics/analytics.h"
#include "data/data_manager.h"
#include "data/records/entries.h"
#include "level/core/audio_manager.h"
#include "level/core/back_key.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/alpha_text_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/core/hud/timer_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/core/meta_game.h"
#include "level/core/save/save_manager.h"
#include "level/core/tolv_scroll_view.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/frames/solving_hint_panel_manager.h"
#include "level/interaction/hiddenobject/base_hidden_object_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_manager.h"
#include "level/interaction/inventory/inventory_object_manager.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::level {
namespace {

// Measured against 1, the scale to which closing returns the room. Levels with pinch zoom do not
// use it.
constexpr float kRoomScaleBehindZoomShot = 1.2f;

// Fills an empty reference from the objects below the hub and keeps one that the scene has set.
// Either way the manager found gets its way back to the hub.
template <class Manager>
void Link(BaseLevelManager& hub, Ref<Manager>& manager) {
  if (!manager) manager = hub.Self().FindBelow<Manager>();
  // Settled at compile time for each manager type, so a type without a baseLevelManager field can
  // be linked too. The test for null inside is still needed, as the search may find nothing.
  if constexpr (requires { manager->baseLevelManager; }) {
    if (manager) manager->baseLevelManager = &hub;
  }
}

}  // namespace

TOLV_COMPONENT(BaseLevelManager);

void BaseLevelManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(CurrentLevelName, zoomShotManager, inventoryObjectManager, animationManager, innerPanelManager,
              taskManager, timerManager, progressManager, alphaTextManager, mainContainerLevelManager, baseHintManager,
              inventoryManager, solvingHintPanelManager, FullScreenCanvasGameObject, AnimationCanvasGameObject,
              InventoryCanvasGameObject, BGAudioManagers, BGs, ZoomShots, HasBGPinchZoom, TolvScrollViews,
              OnZoomShotFullyOpened, OnLevelCompleted, onRoomLeaving, onRoomShown);
  TOLV_OPERATIONS(AddCustomStringToSaveData, RemoveCustomStringFromSaveData, ChangeToBG, RevertTolvScrollViewScale,
                  ChangeBGAudioVolume, SetFullScreenCanvasState, SetAnimationCanvasState, SetInventoryCanvasState,
                  SetCanShowHint, HideHintGameObject, ShowAlphaText, ShowAlphaTextOnce, ShowAlphaTextHeld,
                  HideAlphaText, DoNextOnComplete, CompleteLevel, OnShowTaskAd, OnShowLeaderboard,
                  OnNumberSolvingGoldCoinReduce, Debug_OpenNextBG, Debug_CompleteLevel, Debug_ResetCurrentLevelData);
  // Takes the room alone, which leaves useEffect at its default: a change asked for in this form
  // runs with the effect.
  d.Operation("ChangeToBG", [this](int index) { ChangeToBG(index); });
}

void BaseLevelManager::OnLoad(Problems& problems) {
  // With 4 rooms, 3 groups are reported and 0 are accepted. The check only adds a problem; loading
  // goes on after it.
  if (!ZoomShots.empty() && ZoomShots.size() != BGs.size()) {
    problems.Add(Self().where, "a level needs one group of zoom shots for each room");
  }
  SetClassReferences();

  // No room may wake before the saved one is chosen.
  for (const auto* objects : {&BGs, &ZoomShots}) {
    for (Object* object : *objects) {
      if (object) object->Hide();
    }
  }
  SetFullScreenCanvasState(false);
  SetAnimationCanvasState(false);
  SetInventoryCanvasState(false);
  SetCanShowHint(true);
  Time::SetTargetFrameRate(90);
}

void BaseLevelManager::SetClassReferences() {
  const auto link = [this](auto&... managers) { (Link(*this, managers), ...); };
  link(zoomShotManager, inventoryObjectManager, animationManager, innerPanelManager, taskManager, timerManager,
       progressManager, alphaTextManager, mainContainerLevelManager, baseHintManager, inventoryManager,
       baseHiddenObjectManager, solvingHintPanelManager);

  // A list given by the scene is taken as it is, with nothing added. Otherwise only players marked
  // as music are gathered, which keeps sound effects and voices out of it.
  if (BGAudioManagers.empty()) {
    for (AudioManager* player : Self().FindAllBelow<AudioManager>()) {
      if (player->IsMusic) BGAudioManagers.emplace_back(player);
    }
  }
  if (HasBGPinchZoom && TolvScrollViews.empty()) {
    for (const Ref<Object>& room : BGs) {
      // A view around the room is preferred to one inside it. Rooms that share an outer view each
      // add it, so the list can name one view more than once. No entry of BGs may be empty here.
      TolvScrollView* view = room->FindAbove<TolvScrollView>();
      if (view || (view = room->FindBelow<TolvScrollView>())) TolvScrollViews.emplace_back(view);
    }
  }
}

// The order matters: level name and chapter together tell SaveManager which record to load, so
// both are settled first, and the managers are set up only once that record is in memory. What the
// record holds is restored later, on enabling.
void BaseLevelManager::OnCreate() {
  // Not on loading: until now the root bears its file's name, which is the same in every level.
  if (CurrentLevelName.empty()) CurrentLevelName = Self().name;
  FolderName = CurrentChapter();
  data::analytics::AnalyticsLevelCategoryLevelStateEventStart(FolderName, CurrentLevelNumber());
  LoadCurrentLevelSaveData();
  if (zoomShotManager) zoomShotManager->SetUpZoomShotManager();
  if (animationManager) animationManager->SetUpAnimationManager();
  if (innerPanelManager) innerPanelManager->SetUpInnerPanelManager();
  if (inventoryObjectManager) inventoryObjectManager->SetUpInventoryObjectManager();
}

void BaseLevelManager::LoadCurrentLevelSaveData() {
  // Read even if the level was open last: the record in memory may be that of a friend challenge.
  SaveManager::Get().LoadLevelData(GetFolderName(), CurrentLevelName);
  // std::exchange stores the new name and returns the old one, so one line both updates and
  // compares. A record that says A in level B is changed to B and saved; on the next visit the
  // names agree and nothing is written.
  if (std::exchange(Record().currentLevelName, CurrentLevelName) != CurrentLevelName) SaveLevelData();
}

// The room comes before the managers. ChangeToBG closes any close-up that is flagged as open, so
// one restored earlier could be closed again at once; this way the managers also find the room
// active and CurrentBGIndex set.
void BaseLevelManager::OnEnable() {
  const int savedRoom = Record().currentBGIndex;
  // A saved index without a room falls back to the first: 5 in a level of 4 rooms gives 0, which
  // ActivateBG then saves. In a level without rooms ActivateBG returns at once.
  ChangeToBG(data::HasEntry(BGs, savedRoom) ? savedRoom : 0, false);
  RestoreManagers();
  FollowZooming();
  // DataManager keeps this function beyond the level's life, so it holds a Ref and tests it
  // instead of capturing a bare pointer. When the hub is gone or not live, the answer is false and
  // the key is not used here.
  data::DataManager::Get().goBackInLevel = [hub = Ref<BaseLevelManager>(this)] {
    return hub && hub->IsLive() && BackKey::GoBack(hub->Self());
  };
}

// Ends what FollowZooming subscribed. Each enabling subscribes anew, so without this a level
// enabled twice would answer each zoom event twice.
void BaseLevelManager::OnDisable() { whileEnabled_.Expire(); }

// Runs on every enabling and reads the record that OnCreate loaded. Each manager is tested, since
// a level need not have them all.
void BaseLevelManager::RestoreManagers() {
  if (baseHintManager) baseHintManager->LoadFromSaveData();
  if (zoomShotManager) zoomShotManager->LoadZoomShotSaveData();
  if (innerPanelManager) innerPanelManager->LoadInnerShotSaveData();
  if (animationManager) animationManager->LoadAnimationSaveData();
  if (inventoryObjectManager) inventoryObjectManager->LoadInventoryObjectSaveData();
  if (progressManager) progressManager->InitLevelProgress();
  if (taskManager) taskManager->LoadTaskSaveData();
}

// The two ways exclude each other: with pinch zoom a pinch hides the hint and the room is not
// scaled behind zoom shots, even if the level has them.
void BaseLevelManager::FollowZooming() {
  if (HasBGPinchZoom) {
    for (const Ref<TolvScrollView>& view : TolvScrollViews) {
      view->OnPinchZoom.Set(&whileEnabled_, [this] { HideHintGameObject(); });
    }
  } else if (zoomShotManager) {
    // Opening and closing scale over a quarter of a second, from 1 to 1.2 and back. The other two
    // events set the same scales at once, which also stops a scaling still under way.
    zoomShotManager->OnZoomShotOpening.Add(&whileEnabled_, [this] { ScaleRoom(kRoomScaleBehindZoomShot, true); });
    zoomShotManager->OnZoomShotOpenNew.Add(&whileEnabled_, [this] { ScaleRoom(kRoomScaleBehindZoomShot, false); });
    zoomShotManager->OnZoomShotClosing.Add(&whileEnabled_, [this] { ScaleRoom(1, true); });
    zoomShotManager->OnZoomShotCloseNow.Add(&whileEnabled_, [this] { ScaleRoom(1, false); });
  }
}

}  // namespace tolv::level
