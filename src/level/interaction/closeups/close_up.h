#pragma once

#include "level/interaction/interaction_state.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

class BaseLevelManager;
struct JSONIntKeyListValue;

// What zoom shots and inner panels have in common.
struct CloseUp : Lifetime {
  void Describe(Description& d);
  // Switches the trigger's button, not its object.
  virtual void SetTriggerButtonState(bool value);
  // Counts one collectable; the last one completes the close-up.
  void Process(BaseLevelManager& hub, bool callOnNext);
  void Complete(BaseLevelManager& hub, bool callOnNext);
  // Turns on the zoom shots of a clue that has not been seen, and records that in `seen`.
  void ViewClue(BaseLevelManager& hub, std::vector<JSONIntKeyListValue>& seen);
  void RestoreClue(BaseLevelManager& hub, const std::vector<int>& turnedOn);

  std::string Name;
  int UniqueID = -1;
  // Without one it opens only by id.
  Ref<Button> TriggerButton;
  // For one without a trigger: the room or close-up from which it is opened, so that it can be made ready there.
  Ref<Object> OpenedFrom;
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

// Puts an object on its way between a speck at `origin` (0) and its full size in the middle of the screen (1).
void PoseCloseUp(Object& object, Vec2 origin, float openness);

}  // namespace tolv::level
