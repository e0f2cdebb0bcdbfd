#pragma once

#include "level/interaction/steps/animations.h"

namespace tolv::level {

class BaseLevelManager;
class InventorySlot;

// One playing of a step, as the AnimationManager, an OnPlayAnimation and a HiddenObjectTarget all do it. Taps and hints
// are off from Begin until End.
struct StepRun {
  // Gives the seconds after which End is due.
  float Begin() const;
  // `start` plays the automatic step that this one leads on to, if there is one.
  void End(const std::function<void(AnimationType&)>& start) const;

  Ref<BaseLevelManager> hub;
  Ref<Animations> object;
  Ref<AnimationType> step;
  // Holds the item that was dropped, if one was.
  Ref<InventorySlot> slot;
  // Taps and hints are off while it plays. A step inside a game of its own leaves them to the game.
  bool holdsLevel = true;
};

}  // namespace tolv::level
