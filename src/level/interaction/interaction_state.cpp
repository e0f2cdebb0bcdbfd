/*
 * Applies a lasting change to scene objects by two lists, whose empty references are skipped.
 */
#include "level/interaction/interaction_state.h"

namespace tolv::level {

void InteractionState::SetInteractionState() const {
  for (const Ref<Object>& object : objectsToHide) {
    if (object) object->Hide();
  }
  for (const Ref<Object>& object : objectsToShow) {
    if (object) object->Show();
  }
}

}  // namespace tolv::level
