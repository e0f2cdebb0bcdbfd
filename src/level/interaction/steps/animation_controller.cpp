#include "level/interaction/steps/animation_controller.h"

#include "level/core/base_level_manager.h"
#include "level/interaction/steps/animation_manager.h"

namespace tolv::level {

TOLV_COMPONENT(AnimationController);

void AnimationController::Describe(Description& d) {
  StepTarget::Describe(d);
  TOLV_FIELDS(IsBG);
}

void AnimationController::OnEnable() {
  // On the next frame, so that whatever is showing this object finishes first.
  if (IsBG) After(0, [this] { Hub().animationManager->StartAutomaticSteps(&Self()); });
}

void AnimationController::Start(Animations& object, AnimationType& step, InventorySlot* slot) {
  Hub().animationManager->OnAnimationPlayed(object, step, slot);
}

}  // namespace tolv::level
