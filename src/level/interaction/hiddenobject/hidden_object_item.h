#pragma once

#include "engine/ui/pointer_handlers.h"
#include "level/core/level_component.h"

namespace tolv::level {

// Something in a picture that the player drags to a target. It floats above the finger, and flies home unless a target
// takes it.
class HiddenObjectItemDrag : public LevelComponent, public DragHandler {
 public:
  void Describe(Description& d) override;
  bool WantsDrag(const PointerEvent&) const override { return CanDrag && !away_; }
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

  // A target has taken it.
  void OnDropped();
  // Held, or on its way home.
  bool IsAway() const { return away_; }

  bool CanDrag = true;
  bool IsDropped = false;
  float dragScale = 1;

 private:
  void PutDown();

  Vec2 home_;
  Vec2 restScale_;
  bool away_ = false;
};

// An item in the bag. It says its name when it is touched.
class HiddenObjectItem : public HiddenObjectItemDrag, public TapHandler {
 public:
  void OnTap(const PointerEvent&) override;
  void OnBeginDrag(const PointerEvent& event) override;

  int UniqueID = -1;
  TextKey LocalizationText;
};

}  // namespace tolv::level
