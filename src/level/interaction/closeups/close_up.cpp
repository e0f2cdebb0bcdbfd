/*
 * Counts down, completes and poses close-ups, and opens the zoom shots that a clue leads to.
 * Process leads to Complete when the count runs out, and Complete applies the change and passes
 * the next action to the hub. ViewClue writes to the saved record what RestoreClue later reads
 * back from it.
 */
#include "level/interaction/closeups/close_up.h"

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"

namespace tolv::level {
namespace {

constexpr float kClosedScale = 0.1f;

}  // namespace

void CloseUp::Describe(Description& d) {
  TOLV_FIELDS(Name, UniqueID, TriggerButton, OpenedFrom, CanClick, IsHaveClue, TurnOnNewZooms, ClueViewedZS,
              NumberOfCollectableObjects, interactionState, doNextOnComplete, NextID, DelayTime);
}

void CloseUp::SetTriggerButtonState(bool value) {
  if (TriggerButton) TriggerButton->SetEnabled(value);
}

void CloseUp::Process(BaseLevelManager& hub, bool callOnNext) {
  // A count of 2 goes to 1, then to 0 and completes. A count that starts at 0 goes to -1 and
  // below, and so never completes here.
  if (--NumberOfCollectableObjects == 0) Complete(hub, callOnNext);
}

void CloseUp::Complete(BaseLevelManager& hub, bool callOnNext) {
  NumberOfCollectableObjects = 0;
  SetTriggerButtonState(false);
  interactionState.SetInteractionState();
  if (callOnNext) hub.DoNextOnComplete(doNextOnComplete, NextID, DelayTime);
}

void CloseUp::ViewClue(BaseLevelManager& hub, std::vector<JSONIntKeyListValue>& seen) {
  if (!IsHaveClue) return;
  std::vector<int>& turnedOn = EntryFor(seen, UniqueID).values;
  for (const int id : TurnOnNewZooms) {
    ZoomShots* shot = hub.zoomShotManager->FindZoomShot(id);
    if (!shot) {
      Log::Error("The clue of '{}' turns on the unknown zoom shot {}", Name, id);
    } else if (!shot->CanClick) {
      shot->SetClickable(true);
      // Only shots that this clue has itself turned on are recorded.
      AddOnce(turnedOn, id);
    }
  }
  hub.SaveLevelData();
  IsHaveClue = false;
  ClueViewedZS.SetInteractionState();
}

void CloseUp::RestoreClue(BaseLevelManager& hub, const std::vector<int>& turnedOn) {
  for (const int id : turnedOn) {
    ZoomShots* shot = hub.zoomShotManager->FindZoomShot(id);
    // A shot whose click was removed later in the game stays off.
    if (shot && !Contains(hub.Record().removeZoomShotClick, id)) shot->SetClickable(true);
  }
  IsHaveClue = false;
  ClueViewedZS.SetInteractionState();
}

void PoseCloseUp(Object& object, Vec2 origin, float openness) {
  const float scale = Lerp(kClosedScale, 1.0f, openness);
  object.scale = {scale, scale};
  object.SetWorldPosition(Lerp(origin, Vec2{}, openness));
}

}  // namespace tolv::level
