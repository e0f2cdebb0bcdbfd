/*
 * An empty flag, or a component without a hub, reads as not set and is silently not recorded.
 */
#include "level/cutscenes/story_component.h"

#include "level/core/base_level_manager.h"

namespace tolv::level {

bool StoryComponent::HasFlag(const std::string& flag) const {
  return !flag.empty() && FindHub() && Hub().HasFlag(flag);
}

void StoryComponent::Record(const std::string& flag) const {
  if (!flag.empty() && FindHub()) Hub().AddCustomStringToSaveData(flag);
}

}  // namespace tolv::level
