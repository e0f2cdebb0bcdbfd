#pragma once

#include "engine/engine.h"

namespace tolv::level {

// Marks a way back out of what stands over the room: a close-up's close button, a frame's, the case book's panel. The
// back key takes the topmost one that is on screen, one a press.
class BackKey : public Component {
 public:
  void Describe(Description& d) override;
  // What the back key does here. Left empty, it taps the object's button.
  Event<> onBack;

  // Uses the topmost way back under `level`. False if there is none, and the back key is the room's own; true also
  // where one is open but covered for now (it is still opening, or a step holds the level).
  static bool GoBack(const Object& level);

 private:
  void Press();
};

}  // namespace tolv::level
