/*
 * Brackets one playing of a step: Begin counts it and starts its clips, the caller waits the
 * seconds returned, and End settles it and leads on.
 */
#include "level/interaction/steps/step_run.h"

#include "level/core/base_level_manager.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/inventory/inventory_slot.h"

namespace tolv::level {

float StepRun::Begin() const {
  if (holdsLevel) {
    hub->SetAnimationCanvasState(true);
    hub->SetCanShowHint(false);
  }
  if (hub->baseHintManager) hub->baseHintManager->OnHintObjectAnimation(step->HintUniqueID);
  // Counted at the start: in a list of three, the third Begin makes this 3, so its End finds all
  // started and marks the object done.
  ++object->CurrentIndex;
  const float seconds = object->PlayClips(*step);
  step->IsDone = true;
  step->OnStarted.Raise();
  if (slot) slot->OnInventorySlotDropped();
  return seconds;
}

void StepRun::End(const std::function<void(AnimationType&)>& start) const {
  object->ShowEndPose(*step, /*hiddenOnly=*/true);
  step->SetCompletedState();
  // Released before `start` below, or this End would undo the hold that the next step's Begin has
  // just taken.
  if (holdsLevel) {
    hub->SetAnimationCanvasState(false);
    hub->SetCanShowHint(true);
  }
  if (slot) slot->OnAnimationProcessCompleted();
  if (object->HasStartedAll()) object->IsDone = true;
  hub->DoNextOnComplete(step->doNextOnComplete, step->NextID, step->DelayTime);
  AnimationType* next = object->IsDone ? nullptr : object->ArmNext(*step);
  if (next && next->animationTriggerType == AnimationTriggerType::kAutomatic) start(*next);
  step->OnSettled.Raise();
  step->OnCompleted.Raise();
}

}  // namespace tolv::level
