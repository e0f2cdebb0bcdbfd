/*
 * Plays the steps of its own list, either by index through PlayAnimation or by a drop that
 * StepTarget passes on. Both ways meet in Start, which begins a run, waits for the seconds that
 * Begin gives and then ends it. End calls Start again for an automatic follower, so a chain
 * carries itself on.
 */
#include "level/interaction/steps/on_play_animation.h"

#include "engine/anim/animator.h"
#include "level/core/base_level_manager.h"
#include "level/interaction/inventory/inventory_slot.h"
#include "level/interaction/steps/step_run.h"

namespace tolv::level {

TOLV_COMPONENT(OnPlayAnimation);

void OnPlayAnimation::Describe(Description& d) {
  StepTarget::Describe(d);
  TOLV_FIELDS(animations);
  TOLV_OPERATIONS(PlayAnimation, SetAnimationEndState);
}

void OnPlayAnimation::OnLoad(Problems& problems) {
  if (!animations.animator) animations.animator = Self().Get<Animator>();
  animations.Prepare(Self().where, problems);
  // The target refers to the list's own elements, so steps must not be added or moved afterwards.
  for (AnimationType& step : animations.AnimationTypes) Serve(animations, step);
}

AnimationType* OnPlayAnimation::StepAt(int index) {
  std::vector<AnimationType>& steps = animations.AnimationTypes;
  return index >= 0 && index < static_cast<int>(steps.size()) ? &steps[index] : nullptr;
}

void OnPlayAnimation::PlayAnimation(int animationTypeIndex) {
  if (AnimationType* step = StepAt(animationTypeIndex)) Start(animations, *step, nullptr);
}

void OnPlayAnimation::SetAnimationEndState(int animationTypeIndex) {
  if (const AnimationType* step = StepAt(animationTypeIndex)) animations.ShowEndPose(*step);
}

void OnPlayAnimation::Start(Animations& object, AnimationType& step, InventorySlot* slot) {
  const StepRun run{&Hub(), &object, &step, slot};
  // The run is captured by value, since the local one is gone before End is due.
  After(run.Begin(), [this, run] { run.End([this](AnimationType& next) { Start(animations, next, nullptr); }); });
}

}  // namespace tolv::level
