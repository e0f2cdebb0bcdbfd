/*
 * Matches dropped things against the open steps of an animated object and plays the step that
 * wants them. OnDrop finds the step through Wanted and hands it to Play, which takes the thing,
 * saves the step's flag, runs the step and goes on to whatever step the run hands back. Restore
 * rebuilds the same state from the saved flags and end poses, and ShowHint uses Wanted to point
 * out an item that can be dropped now.
 */
#include "level/interaction/hiddenobject/hidden_object_target.h"

#include "engine/ui/button.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/frames/frame.h"
#include "level/interaction/hiddenobject/base_hidden_object_manager.h"
#include "level/interaction/hiddenobject/hidden_object_item.h"
#include "level/interaction/hints/base_hint_manager.h"
#include "level/interaction/hints/hint_pointer.h"
#include "level/interaction/steps/step_run.h"

namespace tolv::level {

TOLV_COMPONENT(HiddenObjectTarget);

void HiddenObjectTarget::Describe(Description& d) {
  LevelComponent::Describe(d);
  TOLV_FIELDS(animations, hiddenObjectItemDrag, flag, hitPadding);
  TOLV_OPERATIONS(ShowHint, SetAnimationEndState);
}

void HiddenObjectTarget::OnLoad(Problems& problems) {
  for (AnimationType& step : animations.AnimationTypes) {
    if (hiddenObjectItemDrag) step.InventoryUniqueID = 0;  // Any will do: only one thing is taken.
  }
  animations.Prepare(Self().where, problems);
}

HiddenObjectItemDrag* HiddenObjectTarget::Wanted(const AnimationType& step) const {
  if (step.animationTriggerType != AnimationTriggerType::kDragDrop) return nullptr;
  if (hiddenObjectItemDrag) return hiddenObjectItemDrag;
  return Hub().baseHiddenObjectManager ? Hub().baseHiddenObjectManager->FindItem(step.InventoryUniqueID) : nullptr;
}

void HiddenObjectTarget::OnTap(const PointerEvent&) {
  for (const AnimationType* step : animations.OpenSteps()) {
    if (step->CanShowText && !step->LocalizationText.empty()) return Hub().ShowAlphaText(step->LocalizationText);
  }
}

void HiddenObjectTarget::OnDrop(const PointerEvent& event) {
  const HiddenObjectItemDrag* dropped = event.dragged ? event.dragged->Get<HiddenObjectItemDrag>() : nullptr;
  if (!dropped) return;
  std::vector<AnimationType*> steps = animations.OpenSteps();
  // Steps that can't take a drop are removed first, so they neither play nor raise OnDroppedWrong.
  std::erase_if(steps, [](const AnimationType* step) { return !step->CanDragDrop; });
  for (AnimationType* step : steps) {
    if (Wanted(*step) == dropped) return Play(*step);
  }
  for (const AnimationType* step : steps) step->OnDroppedWrong.Raise();
}

void HiddenObjectTarget::Begin(AnimationType& step) {
  if (HiddenObjectItemDrag* item = Wanted(step)) item->OnDropped();
}

void HiddenObjectTarget::Play(AnimationType& step) {
  Begin(step);
  if (!flag.empty()) Hub().AddCustomStringToSaveData(FlagOf(step));
  const StepRun run{.hub = &Hub(), .object = &animations, .step = &step, .holdsLevel = !hiddenObjectItemDrag};
  // The run is captured by value because it is still needed when the step ends. End may call Play
  // again, so one drop can set off a chain of steps.
  After(run.Begin(), [this, run] { run.End([this](AnimationType& next) { Play(next); }); });
}

void HiddenObjectTarget::Restore() {
  if (flag.empty()) return;
  // An automatic step that was due when the game was left counts as played.
  const AnimationType* due = nullptr;
  // The list is walked once, in order, so ArmNext's answer counts only for a later step. With flag
  // "box" and steps 1 and 2, a saved "box_1" restores step 1; if ArmNext then returns step 2 and
  // its CanPlay is set, step 2 is restored too, without "box_2".
  for (AnimationType& step : animations.AnimationTypes) {
    if (!Hub().HasFlag(FlagOf(step)) && !(&step == due && step.CanPlay)) continue;
    ++animations.CurrentIndex;
    step.IsDone = true;
    Begin(step);
    animations.ShowEndPose(step);
    RestoreHint(Hub(), step.HintUniqueID);
    step.SetCompletedState();
    animations.IsDone = animations.HasStartedAll();
    step.OnSettled.Raise();
    due = animations.ArmNext(step);
  }
}

void HiddenObjectTarget::SetAnimationEndState(int animationTypeIndex) {
  animations.ShowEndPose(animations.AnimationTypes.at(animationTypeIndex));
}

void HiddenObjectTarget::ShowHint() {
  HintPointer& pointer = *Hub().baseHintManager->pointer;
  for (const AnimationType* step : animations.OpenSteps()) {
    HiddenObjectItemDrag* item = Wanted(*step);
    // Steps whose item is missing, not droppable or inactive are passed over; if no step is left,
    // nothing is shown.
    if (!item || !step->CanDragDrop || !item->Self().IsActive()) continue;
    const auto* bag = item->Self().FindAbove<HiddenObjectBagManager>();
    if (bag && !bag->IsOpen()) return pointer.ShowMarkerOn(bag->OpenCloseBagButton->Self());
    return pointer.GlideHand(item->Self(), &Self());
  }
}

}  // namespace tolv::level
