#pragma once

#include "engine/ui/pointer_handlers.h"
#include "level/core/level_component.h"

namespace tolv::level {

// What a thing says, or how it sounds, when it is tapped and no step there has anything to offer: the level's own
// word on something that is only to be looked at.
class Remark : public LevelComponent, public TapHandler {
 public:
  void Describe(Description& d) override;
  void OnTap(const PointerEvent& event) override;

  TextKey text;
  SoundName sound;
  // What an item dropped on the thing hears, in place of the frame's refusal.
  TextKey wrong;
};

}  // namespace tolv::level
