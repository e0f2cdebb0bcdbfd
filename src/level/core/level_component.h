#pragma once

#include "engine/engine.h"

namespace tolv::level {

class BaseLevelManager;

// A component that is part of a level, and so can reach its hub.
class LevelComponent : public Component {
 public:
  // The hub above this object, or else any. Null outside a level. Usable from OnLoad on.
  BaseLevelManager* FindHub() const;
  // The same, where a missing hub is a fault.
  BaseLevelManager& Hub() const;

 private:
  mutable Ref<BaseLevelManager> hub_;
};

}  // namespace tolv::level
