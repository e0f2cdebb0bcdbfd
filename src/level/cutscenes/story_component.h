#pragma once

#include "level/core/level_component.h"

namespace tolv::level {

// What dialogues and cut scenes share: progress flags that may be left empty, and that nobody keeps outside a level.
class StoryComponent : public LevelComponent {
 protected:
  bool HasFlag(const std::string& flag) const;
  void Record(const std::string& flag) const;
};

}  // namespace tolv::level
