#pragma once

#include "level/interaction/steps/step_target.h"

namespace tolv::level {

// The pointer target of steps that the AnimationManager runs. The manager adds one to any step's `target` that lacks
// it.
class AnimationController : public StepTarget {
 public:
  void Describe(Description& d) override;

  // It lies in a room, so its armed automatic step starts when it is shown. In a close-up that waits for the opening.
  bool IsBG = false;

 protected:
  void OnEnable() override;
  void Start(Animations& object, AnimationType& step, InventorySlot* slot) override;
};

}  // namespace tolv::level
