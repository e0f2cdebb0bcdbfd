#pragma once

#include "level/interaction/interaction_state.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

class BaseLevelManager;

// What zoom shots and inner panels have in common.
struct CloseUp : Lifetime {
  void Describe(Description& d);
  // Switches the trigger's button, not its object.
  virtual void SetTriggerButtonState(bool value);
  // Counts one collectable; the last one completes the close-up.
  void Process(BaseLevelManager& hub, bool callOnNext);
  void Complete(BaseLevelManager& hub, bool callOnNext);

  std::string Name;
  int UniqueID = -1;
  // Without one it opens only by id.
  Ref<Button> TriggerButton;
  bool CanClick = true;

  // The first viewing of a clue makes these zoom shots clickable.
  bool IsHaveClue = false;
  std::vector<int> TurnOnNewZooms;
  InteractionState ClueViewedZS;

  // When this many have been collected inside, the trigger goes off and the rest below applies. With 0 it never does.
  int NumberOfCollectableObjects = 0;
  InteractionState interactionState;
  DoNextOnComplete doNextOnComplete = DoNextOnComplete::kNothing;
  int NextID = -1;
  float DelayTime = 0;
};

}  // namespace tolv::level
