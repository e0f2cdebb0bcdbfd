#pragma once

#include "engine/ui/pointer_handlers.h"
#include "level/core/level_component.h"
#include "level/interaction/steps/animations.h"

namespace tolv::level {

class HiddenObjectItemDrag;

// Plays the steps of its animated object as the right things are dropped on it: items from the bag, or the one thing
// from its own picture that it names.
class HiddenObjectTarget : public LevelComponent, public TapHandler, public DropHandler {
 public:
  void Describe(Description& d) override;
  bool IsResponsive() const override { return !animations.IsDone; }
  void OnTap(const PointerEvent&) override;
  void OnDrop(const PointerEvent& event) override;

  // Shows what to do next: the closed bag, or the way from the item to here.
  void ShowHint();
  void SetAnimationEndState(int animationTypeIndex);
  // Brings the target in line with the saved game. Called when the level starts, even if the target is hidden.
  void Restore();

  Animations animations;
  // Empty for a target of bag items.
  Ref<HiddenObjectItemDrag> hiddenObjectItemDrag;
  // Each step is recorded as it starts, under this name with its id. Empty: nothing is saved.
  std::string flag;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  // Null if the step wants nothing that exists.
  HiddenObjectItemDrag* Wanted(const AnimationType& step) const;
  std::string FlagOf(const AnimationType& step) const { return fmt::format("{}_{}", flag, step.UniqueID); }
  // What a step does to the thing that was dropped, when it is played and when it is restored.
  void Begin(AnimationType& step);
  void Play(AnimationType& step);
};

}  // namespace tolv::level
