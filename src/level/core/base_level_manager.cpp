/*
 * Runs a level in play: it changes rooms, keeps the progress flags, blocks taps, sets the music
 * and passes calls on to the managers. ChangeToBG closes what is open and leads, at once or after
 * an effect, to ActivateBG, which swaps the rooms, saves the choice and then announces it. Flags
 * and rooms live in the record that SaveManager holds, and each change of them is saved at once
 * unless saving has been stopped. On late updates the hub checks whether another room or close-up
 * is shown, and if so tells the stage what may open next.
 */
#include "level/core/base_level_manager.h"

#include "data/data_manager.h"
#include "data/utility/ad_pacing.h"
#include "engine/render/stage.h"
#include "engine/ui/button.h"
#include "level/core/audio_manager.h"
#include "level/core/base_tolv_common_class.h"
#include "level/core/hud/alpha_text_manager.h"
#include "level/core/hud/task_manager.h"
#include "level/core/main_container_level_manager.h"
#include "level/core/meta_game.h"
#include "level/core/save/save_manager.h"
#include "level/core/tolv_scroll_view.h"
#include "level/cutscenes/dialogue/dialogue_box.h"
#include "level/cutscenes/sequencers/base_cutscene_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"

namespace tolv::level {
namespace {

constexpr float kRoomScaleSeconds = 0.25f;
constexpr float kAdNoticeSeconds = 1.5f;

// Null is let through, since a scene may leave out a canvas or the groups of zoom shots.
void SetActive(Object* object, bool active) {
  if (object) object->SetActive(active);
}

bool IsActive(const Object* object) { return object && object->IsActive(); }

}  // namespace

// A reference to the one record in SaveManager, not a copy: a change made through it is what the
// next save writes.
LevelData& BaseLevelManager::Record() const { return SaveManager::Get().levelData; }

// After StopSaving this does nothing, though the record in memory can still change.
void BaseLevelManager::SaveLevelData() const {
  if (saving_) SaveManager::Get().SaveLevelData(GetFolderName(), CurrentLevelName);
}

std::string BaseLevelManager::GetFolderName() const { return data::CategoryName(FolderName); }

void BaseLevelManager::AddCustomStringToSaveData(const std::string& customValue) {
  // Writes the file only if the flag was new, so a step may set its flag again at no cost.
  if (AddOnce(Record().customSave, customValue)) SaveLevelData();
}

void BaseLevelManager::RemoveCustomStringFromSaveData(const std::string& customValue) {
  // std::erase takes out all equal entries and returns their number; at zero the file is left
  // alone.
  if (std::erase(Record().customSave, customValue) > 0) SaveLevelData();
}

bool BaseLevelManager::HasFlag(std::string_view flag) const { return Contains(Record().customSave, flag); }

// Open close-ups are closed first, while CurrentBGIndex still names the room they were opened in.
// Without the effect the new room is up when this returns; with it, the room follows half a second
// later, and IsChangingRoom tells that the change is under way.
void BaseLevelManager::ChangeToBG(int index, bool useEffect) {
  if (isInZoomShot_ && zoomShotManager) zoomShotManager->CloseAllZoomShots(false);
  if (isInInnerPanel_ && innerPanelManager) innerPanelManager->CloseCurrentInnerPanel(false);
  if (useEffect) {
    roomChange_ = StartRoutine(ChangingRoom(index));
  } else {
    ActivateBG(index);
  }
}

Routine BaseLevelManager::ChangingRoom(int index) {
  SetFullScreenCanvasState(true);
  onRoomLeaving.Raise();
  co_await WaitSeconds(kRoomChangeSeconds);
  // Taken down before the room is shown, not after: a room that puts this canvas up as it wakes
  // would otherwise lose it again.
  SetFullScreenCanvasState(false);
  ActivateBG(index);
}

void BaseLevelManager::ActivateBG(int index) {
  if (BGs.empty()) return;
  // Tested before anything is hidden, so that a wrong index leaves the present room standing and
  // the record as it was.
  if (!data::HasEntry(BGs, index)) return Log::Error("{} has no room {}", CurrentLevelName, index);
  for (Object* room : BGs) SetActive(room, false);
  for (Object* group : ZoomShots) SetActive(group, false);
  // Set before the room wakes, because waking may call ChangeToBG in turn. If room 3 sends the
  // player on to 5, the inner call sets 5; assigning 3 only afterwards would overwrite that, and
  // the record would name the wrong room.
  CurrentBGIndex = index;
  SetActive(BGs[index], true);
  SetActive(data::EntryAt(ZoomShots, index), true);
  // Showing a room may itself have sent the player on.
  Record().currentBGIndex = CurrentBGIndex;
  SaveLevelData();
  RevertTolvScrollViewScale();
  // Comes last, so listeners find the room active and the record already saved.
  onRoomShown.Raise(CurrentBGIndex);
}

void BaseLevelManager::OnLateUpdate() { ExpectNextCloseUps(); }

// Called on each late update, but the lists are built only when what is shown differs from the
// last time. An inner panel counts before a zoom shot, and a zoom shot before the room, so closing
// a panel over a zoom shot makes the zoom shot the starting point again.
void BaseLevelManager::ExpectNextCloseUps() {
  const InnerPanels* panel = innerPanelManager ? innerPanelManager->OpenedInnerPanel.Get() : nullptr;
  // The namespace is needed: inside this class the plain name means the member ZoomShots.
  const level::ZoomShots* shot = zoomShotManager ? zoomShotManager->OpenedZoomShot.Get() : nullptr;
  const Object* room = data::EntryAt(BGs, CurrentBGIndex).Get();
  const Object* shown = panel ? panel->InnerPanel.Get() : shot ? shot->ZoomShotObject.Get() : room;
  if (!shown || shown == expectedFrom_.Get()) return;
  expectedFrom_ = shown;
  // Those whose triggers are in view first, then those that a script opens from here or from anywhere in the room.
  std::vector<Ref<const Object>> next;
  std::vector<Ref<const Object>> byScript;
  // A trigger button decides alone where there is one; OpenedFrom counts only without it. Say the
  // room holds the trigger of A, and B is opened by script from that room: the room gives A, B.
  // Once A is shown, A itself drops out, but B stays, since its OpenedFrom is still the current
  // room.
  const auto add = [&](const CloseUp& closeUp, const Object* object) {
    if (!object || object == shown) return;
    if (closeUp.TriggerButton) {
      if (closeUp.TriggerButton->Self().IsUnder(*shown)) next.emplace_back(object);
    } else if (closeUp.OpenedFrom && (closeUp.OpenedFrom == shown || closeUp.OpenedFrom == room)) {
      byScript.emplace_back(object);
    }
  };
  if (zoomShotManager) {
    for (const level::ZoomShots& each : zoomShotManager->zoomShots) add(each, each.ZoomShotObject);
  }
  if (innerPanelManager) {
    for (const InnerPanels& each : innerPanelManager->innerPanels) add(each, each.InnerPanel);
  }
  next.insert(next.end(), byScript.begin(), byScript.end());
  // In a close-up, where no room is about to be shown, then the dialogue box, which what is found there often opens.
  const auto* sequencer = shown != room ? FindByType<BaseCutsceneManager>() : nullptr;
  if (sequencer && sequencer->DialoguePanel) next.emplace_back(&sequencer->DialoguePanel->Self());
  Stage::Get().Expect(std::move(next));
}

void BaseLevelManager::RevertTolvScrollViewScale() {
  if (!HasBGPinchZoom) return;
  for (const Ref<TolvScrollView>& view : TolvScrollViews) view->RevertPinchZoom();
}

void BaseLevelManager::ScaleRoom(float scale, bool animate) {
  Object* room = data::EntryAt(BGs, CurrentBGIndex);
  if (!room) return;
  // An opening may still be running when the closing begins. It is stopped before the flag is set
  // for the new scaling, so that two tweens do not pull at the same room.
  roomScaling_.Kill();
  // True only while an animated scaling runs: the tween clears it at its end, and a jump to the
  // new scale clears it here.
  isInZoomShotProcess_ = animate;
  if (animate) {
    roomScaling_ = tween::Scale(this, room, scale, kRoomScaleSeconds).Then([this] { isInZoomShotProcess_ = false; });
  } else {
    room->scale = {scale, scale};
  }
}

void BaseLevelManager::SetIsInZoomShot(bool value) { ChangeBGAudioVolume(isInZoomShot_ = value); }

void BaseLevelManager::SetIsInInnerPanel(bool value) { ChangeBGAudioVolume(isInInnerPanel_ = value); }

void BaseLevelManager::SetIsInSettingsPage(bool value) { ChangeBGAudioVolume(isInSettingsPage_ = value); }

void BaseLevelManager::SetIsInStorePage(bool value) { ChangeBGAudioVolume(isInStorePage_ = value); }

void BaseLevelManager::ChangeBGAudioVolume(bool value) {
  for (AudioManager* music : BGAudioManagers) {
    // A listed player that is not music ignores this, as it tests IsMusic itself.
    if (music) music->ChangeBGMusicVolume(value);
  }
}

void BaseLevelManager::SetFullScreenCanvasState(bool value) { SetActive(FullScreenCanvasGameObject, value); }

void BaseLevelManager::SetAnimationCanvasState(bool value) { SetActive(AnimationCanvasGameObject, value); }

void BaseLevelManager::SetInventoryCanvasState(bool value) { SetActive(InventoryCanvasGameObject, value); }

bool BaseLevelManager::IsBlocked() const {
  return IsActive(FullScreenCanvasGameObject) || IsActive(AnimationCanvasGameObject) ||
         IsActive(InventoryCanvasGameObject);
}

void BaseLevelManager::HideHintGameObject() {
  if (baseHintManager) baseHintManager->HideHintGameObject();
}

void BaseLevelManager::ShowAlphaText(const TextKey& text) { alphaTextManager->ShowAlphaText(text); }

void BaseLevelManager::ShowAlphaTextHeld(const TextKey& text) { alphaTextManager->ShowAlphaTextHeld(text); }

void BaseLevelManager::HideAlphaText() { alphaTextManager->HideAlphaText(); }

// Only the two opening cases use nextID. The manager that the chosen case calls must be present;
// the last two cases need none and do nothing here.
void BaseLevelManager::DoNextOnComplete(level::DoNextOnComplete doNextOnComplete, int nextID, float delayTime) {
  using enum level::DoNextOnComplete;
  switch (doNextOnComplete) {
    case kCloseZS: return zoomShotManager->CloseCurrentZoomShot(delayTime);
    case kOpenZS: return zoomShotManager->OpenNewZoomShot(nextID, delayTime);
    case kCloseIP: return innerPanelManager->CloseCurrentInnerPanel(delayTime);
    case kOpenIP: return innerPanelManager->OpenNewInnerPanel(nextID, delayTime);
    case kNothing:
    case kCanDoNextAnim: return;
  }
}

void BaseLevelManager::OnShowTaskAd() { StartRoutine(ShowInterstitialAdIfAllowed()); }

Routine BaseLevelManager::ShowInterstitialAdIfAllowed() {
  using namespace data::UtilityClass;
  // In a challenge the first test ends it, so neither the pacing nor the supply of ads is asked
  // about. Leaving here also means that no notice is raised.
  if (MetaGame::Get().IsInChallenge || !CheckCanPlayInterstitialAd() || !isIntertitialAdsAvailable()) co_return;
  data::DataManager::Get().OnShowInLevelAd.Raise(mainContainerLevelManager->LevelID, taskManager->CurrentTaskIndex);
  // Listeners have been told by now and get 1.5 seconds before the ad covers the level.
  co_await WaitSeconds(kAdNoticeSeconds);
  PlayInterstitialAdInLevel();
}

void BaseLevelManager::OnShowLeaderboard() {
  data::DataManager& store = data::DataManager::Get();
  const int level = store.gameData.CurrentLevel;
  const bool notShownYet = store.levels.IsFirstTaskStillToShow(level);
  if (MetaGame::Get().IsInChallenge || !notShownYet) return;
  // Marked before the event is raised, so a listener that leads back here finds the level done and
  // does not raise it twice.
  store.levels.SetFirstTaskShown(level);
  onShowTopPlayers.Raise();
}

void BaseLevelManager::OnNumberSolvingGoldCoinReduce() {
  mainContainerLevelManager->ShowReduceCoinAnimation(BaseTolvCommonClass::SOLVING_MOVES_COIN_REDUCE_VALUE,
                                                     data::DeductGoldCoinCountID::SOLVING_REDUCE_COINS_FOR_MOVES, true);
}

void BaseLevelManager::Debug_ResetCurrentLevelData() {
  SaveManager::Get().ResetLevelData(GetFolderName(), CurrentLevelName);
}

}  // namespace tolv::level
