#pragma once

#include <vector>

#include "engine/engine.h"

namespace tolv::level {

// What follows a finished step or close-up. ZS is a zoom shot, IP an inner panel.
enum class DoNextOnComplete { kNothing, kCloseZS, kOpenZS, kCloseIP, kOpenIP, kCanDoNextAnim };
TOLV_ENUM_WORDS(DoNextOnComplete, "Nothing CloseZS OpenZS CloseIP OpenIP CanDoNextAnim")

// The lasting change that something finished makes to the scene.
struct InteractionState {
  // Hides, then shows: an object in both lists ends up shown.
  void SetInteractionState() const;

  std::vector<Ref<Object>> objectsToHide;
  std::vector<Ref<Object>> objectsToShow;
  TOLV_RECORD(objectsToHide, objectsToShow)
};

}  // namespace tolv::level
