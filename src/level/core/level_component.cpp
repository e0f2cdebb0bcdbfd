/*
 * Finds the level's hub, searching upward first and then by type, and keeps it for later calls.
 */
#include "level/core/level_component.h"

#include "level/core/base_level_manager.h"

namespace tolv::level {

BaseLevelManager* LevelComponent::FindHub() const {
  if (!hub_) hub_ = Self().FindAbove<BaseLevelManager>();
  if (!hub_) hub_ = FindByType<BaseLevelManager>();
  return hub_;
}

BaseLevelManager& LevelComponent::Hub() const {
  FindHub();
  return *hub_;
}

}  // namespace tolv::level
