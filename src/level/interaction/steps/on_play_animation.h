#pragma once

#include "level/interaction/steps/step_target.h"

namespace tolv::level {

// An animated object outside the manager's list, for what may be played again and again. Its steps are neither saved
// nor counted as progress.
class OnPlayAnimation : public StepTarget {
 public:
  void Describe(Description& d) override;

  // Both take a place in the list of steps, and ignore one outside it. A step plays whatever its flags say.
  void PlayAnimation(int animationTypeIndex);
  void SetAnimationEndState(int animationTypeIndex);

  Animations animations;

 protected:
  void OnLoad(Problems& problems) override;
  void Start(Animations& object, AnimationType& step, InventorySlot* slot) override;

 private:
  AnimationType* StepAt(int index);
};

}  // namespace tolv::level
