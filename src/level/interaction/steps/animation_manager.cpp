/*
 * Starts, times, records and replays the steps of the level's animated objects. OnLoad numbers and
 * checks them, SetUpAnimationManager connects buttons and targets, and LoadAnimationSaveData
 * replays the record, after which automatic steps may start. Taps, automatic starts and immediate
 * calls from PlayAnimation meet in OnAnimationPlayed, which records the step, lets a StepRun begin
 * it and ends it after the time that Begin returns; the end may start another step the same way.
 * Callbacks and runs keep pointers into `animations`, so neither that list nor its step lists may
 * grow or be reordered after set-up.
 */
#include "level/interaction/steps/animation_manager.h"

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/core/hud/progress_manager.h"
#include "level/interaction/closeups/inner_panel_manager.h"
#include "level/interaction/closeups/zoom_shot_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/records.h"
#include "level/interaction/steps/animation_controller.h"
#include "level/interaction/steps/step_run.h"

namespace tolv::level {

TOLV_COMPONENT(AnimationManager);

void AnimationManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(animations);
  TOLV_OPERATIONS(PlayAnimation, Arm, SetCanPlay, SetCanClick, SetCanDragDrop, SetCanShowText, SetCanShowMultipleText,
                  SetFollowOrder);
}

void AnimationManager::OnLoad(Problems& problems) {
  // Objects get their ids first, because Prepare names them in its reports.
  NumberRecords(animations, "animated objects", Self().where, problems);
  for (Animations& object : animations) object.Prepare(Self().where, problems);
}

void AnimationManager::SetUpAnimationManager() {
  // Targets in a close-up do not start their steps on being enabled, so the full opening is what
  // starts them.
  Hub().OnZoomShotFullyOpened.Add(this, [this] { StartAutomaticSteps(); });
  for (Animations& object : animations) {
    for (AnimationType& step : object.AnimationTypes) {
      if (step.animationTriggerType == AnimationTriggerType::kClicking) {
        // Needs a TriggerButton; Prepare reports a tapped step that has none.
        step.TriggerButton->onClick.Add(this, [this, &object, &step] { OnStepTapped(object, step); });
      }
      step.OnShowText.Add(this, [this](const std::string& key) { Hub().ShowAlphaText(key); });
      if (Object* target = object.TargetOf(step)) ControllerOn(*target).Serve(object, step);
    }
  }
}

AnimationController& AnimationManager::ControllerOn(Object& target) {
  AnimationController* controller = target.Get<AnimationController>();
  if (!controller) {
    controller = &target.Add<AnimationController>();
    // Set only on a controller added here; one placed in the scene keeps its own IsBG.
    controller->IsBG = !IsInCloseUp(target);
  }
  return *controller;
}

bool AnimationManager::IsInCloseUp(const Object& object) const {
  const auto holds = [&](const Ref<Object>& content) { return content && object.IsUnder(*content); };
  // A level may lack either manager, and a close-up without content holds nothing.
  const ZoomShotManager* shots = Hub().zoomShotManager;
  const InnerPanelManager* panels = Hub().innerPanelManager;
  return (shots && std::ranges::any_of(shots->zoomShots, holds, &ZoomShots::ZoomShotObject)) ||
         (panels && std::ranges::any_of(panels->innerPanels, holds, &InnerPanels::InnerPanel));
}

void AnimationManager::LoadAnimationSaveData() {
  // Copies, because what a replayed step sets off may add to the record.
  const std::vector<JSONIntKeyListValue> started = Hub().Record().JSONCompletedAnimationTypesID;
  const std::vector<int> completed = Hub().Record().completedAnimationsID;
  for (const JSONIntKeyListValue& entry : started) {
    Animations* object = FindAnimations(entry.key);
    if (!object) continue;
    for (const int stepID : entry.values) {
      // Restoring another step may have set this one off already; a done step is not replayed, or
      // CurrentIndex would count it twice.
      if (AnimationType* step = object->FindStep(stepID); step && !step->IsDone) Replay(*object, *step);
    }
  }
  // A thing that has been given a step since it was saved as done has that step still to do.
  for (const int id : completed) {
    if (Animations* object = FindAnimations(id)) object->IsDone = object->HasStartedAll();
  }
  // Nothing starts by itself before the rest of the level, and its script, have been restored too.
  After(0, [this] {
    restored_ = true;
    StartAutomaticSteps();
  });
}

void AnimationManager::Replay(Animations& object, AnimationType& step) {
  step.IsDone = true;
  // Stands in for playing the step: two replayed steps take CurrentIndex from 0 to 2, which opens
  // the third when FollowOrder is set.
  ++object.CurrentIndex;
  object.ShowEndPose(step);
  step.SetCompletedState();
  // Only raises the next step's flag. An automatic one starts later, in StartAutomaticSteps,
  // unless the record shows that it was started too and it is replayed.
  object.ArmNext(step);
  step.OnSettled.Raise();
}

void AnimationManager::StartAutomaticSteps(const Object* onlyOn) {
  // Objects enabled while the level is being restored also call this; the call at the end of the
  // restoring makes up for those turned away.
  if (!restored_) return;
  for (Animations& object : animations) {
    for (AnimationType* step : object.OpenSteps()) {
      const Object* target = object.TargetOf(*step);
      if (!step->CanPlay || (target && !target->IsVisible()) || (onlyOn && target != onlyOn)) continue;
      OnAnimationPlayed(object, *step, nullptr);
      // One step per object and call: starting it may change which steps are open, and the list
      // being walked was made before that. A step that is not ready is passed over, so a later one
      // can still start.
      break;
    }
  }
}

void AnimationManager::OnStepTapped(Animations& object, AnimationType& step) {
  // Steps may share a button, and one tap starts one of them. A replayed flag may have armed a finished step again.
  if (!step.CanClick || step.IsDone || startedOnFrame_ == Time::Frame()) return;
  OnAnimationPlayed(object, step, nullptr);
}

void AnimationManager::OnAnimationPlayed(Animations& object, AnimationType& step, InventorySlot* slot) {
  step.Arm();
  if (object.IsDone) return;
  // Only a step that waits for a drop may keep the slot, so no other kind of step is tied to its
  // items.
  if (step.animationTriggerType != AnimationTriggerType::kDragDrop) slot = nullptr;

  ++running_;
  startedOnFrame_ = Time::Frame();
  if (Hub().progressManager) Hub().progressManager->SetProgressPercent();
  // Recorded at the start, so a level left halfway through a step comes back with that step
  // finished. Running a step again adds nothing and so does not save for its sake.
  bool changed = AddOnce(EntryFor(Hub().Record().JSONCompletedAnimationTypesID, object.UniqueID).values, step.UniqueID);
  // The object counts as complete once its last step starts: with three steps and CurrentIndex at
  // 2, 2 + 1 reaches 3. The `|=` below still calls AddOnce when `changed` is already true.
  if (object.CurrentIndex + 1 >= static_cast<int>(object.AnimationTypes.size())) {
    changed |= AddOnce(Hub().Record().completedAnimationsID, object.UniqueID);
  }
  if (changed) Hub().SaveLevelData();

  const StepRun run{&Hub(), &object, &step, slot};
  After(run.Begin(), [this, run] {
    // Lowered before End, so a following step started from there counts for itself, and IsPlaying
    // does not include the step that is ending. The following step gets no slot, since the item
    // was dropped on this one.
    --running_;
    run.End([&](AnimationType& next) { OnAnimationPlayed(*run.object, next, nullptr); });
  });
}

void AnimationManager::PlayAnimation(int animationUniqueID, int animationTypeUniqueID, bool playNow) {
  Animations* object = FindAnimations(animationUniqueID);
  if (!object) return;
  // With -1, CurrentIndex itself is looked up as an id, which is the step's place when the ids
  // were left to NumberRecords.
  AnimationType* step = object->FindStep(animationTypeUniqueID == -1 ? object->CurrentIndex : animationTypeUniqueID);
  if (!step) return;
  if (playNow) {
    OnAnimationPlayed(*object, *step, nullptr);
  } else {
    // Nothing starts here; the step waits for the next call of StartAutomaticSteps.
    step->CanPlay = true;
  }
}

void AnimationManager::Arm(int animationUniqueID, int animationTypeUniqueID) {
  AnimationType* step = FindAnimationTypes(animationUniqueID, animationTypeUniqueID);
  if (!step || step->IsDone) return;
  step->Arm();
  // Waits a frame, so that steps armed together are all armed before one of them starts.
  if (step->CanPlay) After(0, [this] { StartAutomaticSteps(); });
}

void AnimationManager::SetFlag(int objectID, int stepID, bool AnimationType::*flag, bool value) {
  // Sets the flag on a finished step as well and starts nothing, unlike Arm.
  if (AnimationType* step = FindAnimationTypes(objectID, stepID)) step->*flag = value;
}

void AnimationManager::SetCanPlay(int animationUniqueID, int animationTypeUniqueID, bool newValue) {
  SetFlag(animationUniqueID, animationTypeUniqueID, &AnimationType::CanPlay, newValue);
}

void AnimationManager::SetCanClick(int animationUniqueID, int animationTypeUniqueID, bool newValue) {
  SetFlag(animationUniqueID, animationTypeUniqueID, &AnimationType::CanClick, newValue);
}

void AnimationManager::SetCanDragDrop(int animationUniqueID, int animationTypeUniqueID, bool newValue) {
  SetFlag(animationUniqueID, animationTypeUniqueID, &AnimationType::CanDragDrop, newValue);
}

void AnimationManager::SetCanShowText(int animationUniqueID, int animationTypeUniqueID, bool newValue) {
  SetFlag(animationUniqueID, animationTypeUniqueID, &AnimationType::CanShowText, newValue);
}

void AnimationManager::SetCanShowMultipleText(int animationUniqueID, int animationTypeUniqueID, bool newValue) {
  SetFlag(animationUniqueID, animationTypeUniqueID, &AnimationType::ShowMultipleText, newValue);
}

void AnimationManager::SetFollowOrder(int animationUniqueID, bool newValue) {
  if (Animations* object = FindAnimations(animationUniqueID)) object->FollowOrder = newValue;
}

Animations* AnimationManager::FindAnimations(int uniqueID) { return FindById(animations, uniqueID); }

Animations* AnimationManager::FindAnimations(std::string_view name) { return FindByName(animations, name); }

AnimationType* AnimationManager::FindStep(Animations& object, std::string_view name) {
  return FindByName(object.AnimationTypes, name);
}

int AnimationManager::FindAnimationTypeIndex(int animationUniqueID, int animationTypeUniqueID) {
  const AnimationType* step = FindAnimationTypes(animationUniqueID, animationTypeUniqueID);
  // The object must exist if the step was found in it. Its place is the distance from the start of
  // the list, whatever its id.
  return step ? static_cast<int>(step - FindAnimations(animationUniqueID)->AnimationTypes.data()) : -1;
}

std::vector<AnimationManager::PendingDrop> AnimationManager::PendingDrops() {
  std::vector<PendingDrop> drops;
  for (Animations& object : animations) {
    // Under FollowOrder an object offers one open step at most; otherwise it may add several
    // drops, even on the same target.
    for (const AnimationType* step : object.OpenSteps()) {
      Object* target = object.TargetOf(*step);
      if (step->CanDragDrop && target) drops.push_back({step->InventoryUniqueID, target, step->HintUniqueID});
    }
  }
  return drops;
}

void AnimationManager::RemoveAnimationCompletedFromSaveData(const std::vector<int>& animationUniqueIDs) {
  size_t removed = 0;
  // Leaves the record of single steps alone, so those are still replayed on loading. The file is
  // saved only if an id was really removed.
  for (const int id : animationUniqueIDs) removed += std::erase(Hub().Record().completedAnimationsID, id);
  if (removed > 0) Hub().SaveLevelData();
}

void AnimationManager::RemoveAnimationTypeFromSaveData(int animationUniqueID,
                                                       const std::vector<int>& animationUniqueTypeIDs) {
  JSONIntKeyListValue* entry = FindEntry(Hub().Record().JSONCompletedAnimationTypesID, animationUniqueID);
  if (!entry) return;
  // An entry left empty stays in the record, where loading finds no step to replay for it.
  for (const int id : animationUniqueTypeIDs) std::erase(entry->values, id);
  Hub().SaveLevelData();
}

}  // namespace tolv::level
