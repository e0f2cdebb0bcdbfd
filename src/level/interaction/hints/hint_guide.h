#pragma once

namespace tolv::level {

struct HintClueObjects;

// Knows what can be done in a level, and how its rooms and close-ups hang together. The hint engine asks the component
// of its scene that implements this wherever the hint records themselves do not say how to go on.
class HintGuide {
 public:
  virtual ~HintGuide() = default;

  // The hint of something that the player can do now, wherever it is; null if there is nothing.
  virtual HintClueObjects* NextHint() = 0;
  // The hint itself if its target is in view, else that of the door or close-up that leads to it. Null if the way
  // begins with closing the open close-up.
  virtual HintClueObjects* WayTo(HintClueObjects& hint) = 0;
};

}  // namespace tolv::level
