// What the level record keeps of the zoom shots.

#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/hints/base_hint_manager.h"

namespace tolv::level {

// The order of the passes matters, since a later one can undo what an earlier one set. IDs for
// which FindZoomShot or GetHintClueObject finds nothing are skipped.
void ZoomShotManager::LoadZoomShotSaveData() {
  const LevelData& record = Hub().Record();
  for (const int id : record.addZoomShotClick) {
    if (ZoomShots* shot = FindZoomShot(id)) shot->SetClickable(true);
  }
  if (BaseHintManager* hints = Hub().baseHintManager) {
    for (const int id : record.JSONNewHintShown) {
      if (HintClueObjects* hint = hints->GetHintClueObject(id)) hint->IsOpenedZS = true;
    }
  }
  for (const JSONIntKeyListValue& clue : record.JSONZoomClickEnable) {
    if (ZoomShots* shot = FindZoomShot(clue.key)) shot->RestoreClue(Hub(), clue.values);
  }
  // Has to stay last: an ID in both lists, say 7, is made clickable by the first loop and switched
  // off again here.
  for (const int id : record.removeZoomShotClick) {
    if (ZoomShots* shot = FindZoomShot(id)) shot->SetClickable(false);
  }
}

// Leaves removeZoomShotClick alone: an ID already listed there can be tapped from now on but not
// after a reload, unless RemoveClickZoomShotFromSaveData takes it out.
void ZoomShotManager::AddClickToZoomShot(int zoomShotUniqueID) {
  ZoomShots* shot = Require(zoomShotUniqueID);
  if (!shot) return;
  shot->SetClickable(true);
  if (AddOnce(Hub().Record().addZoomShotClick, zoomShotUniqueID)) Hub().SaveLevelData();
}

void ZoomShotManager::RemoveClickToZoomShot(int zoomShotUniqueID) {
  ZoomShots* shot = Require(zoomShotUniqueID);
  if (!shot) return;
  shot->SetClickable(false);
  if (AddOnce(Hub().Record().removeZoomShotClick, zoomShotUniqueID)) Hub().SaveLevelData();
}

void ZoomShotManager::FindZSandActive(int uniqueID) {
  if (ZoomShots* shot = Require(uniqueID)) shot->ViewClue(Hub(), Hub().Record().JSONZoomClickEnable);
}

void ZoomShotManager::MarkSelectedHintOpened() {
  const BaseHintManager* hints = Hub().baseHintManager;
  HintClueObjects* hint = hints ? hints->SelectedHint : nullptr;
  // Sets the mark and tests its old value in one step, so a hint opened before, or marked by
  // LoadZoomShotSaveData, goes no further.
  if (!hint || std::exchange(hint->IsOpenedZS, true)) return;
  if (AddOnce(Hub().Record().JSONNewHintShown, hint->UniqueID)) Hub().SaveLevelData();
}

void ZoomShotManager::RemoveClickZoomShotFromSaveData(int removeID) {
  if (std::erase(Hub().Record().removeZoomShotClick, removeID) > 0) Hub().SaveLevelData();
}

void ZoomShotManager::RemoveIsOpenedZoomShotFromSaveData(int removeID) {
  if (std::erase(Hub().Record().JSONNewHintShown, removeID) > 0) Hub().SaveLevelData();
}

void ZoomShotManager::RemoveZoomShotTurnOnZooms(const std::vector<int>& zoomShotUniqueIDs) {
  const auto listed = [&](const JSONIntKeyListValue& clue) { return Contains(zoomShotUniqueIDs, clue.key); };
  // Drops the whole entry of each listed zoom shot, values included, and saves once however many
  // go.
  if (std::erase_if(Hub().Record().JSONZoomClickEnable, listed) > 0) Hub().SaveLevelData();
}

}  // namespace tolv::level
