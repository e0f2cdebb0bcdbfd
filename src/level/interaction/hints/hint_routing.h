#pragma once

#include <functional>

namespace tolv::level {

struct HintClueObjects;

// A level's say in the choice of hints. The hint engine finds the component of its scene that implements this.
class HintRouting {
 public:
  enum class Question {
    kRoom,               // The button was pressed in a room; about the next hint in order, if any.
    kZoomShot,           // In a zoom shot; about the cursor.
    kInnerPanel,         // In an inner panel; about the cursor.
    kZoomShotInventory,  // The cursor of a zoom shot leads to this Inventory hint.
    kZoomShotSolving,    // Or to this Solving hint.
    kShowInventory,      // This hint is to be displayed.
    kShowSolving,
    kShowCustom,
    kUsed,  // The player has acted on this hint's target.
  };

  virtual ~HintRouting() = default;

  // Answers, or calls `base` for what the engine would do by itself.
  virtual void Route(Question question, HintClueObjects* hint, const std::function<void()>& base) = 0;
};

}  // namespace tolv::level
