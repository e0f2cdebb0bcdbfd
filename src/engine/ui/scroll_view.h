#pragma once

#include "engine/ui/pointer_handlers.h"

namespace tolv::engine {

// Shows part of a larger `content`, which the player drags about. The view is the content's parent. Content smaller
// than the view rests where its pivot says. It moves in real time.
class ScrollView : public Component, public DragHandler, public WheelHandler {
 public:
  enum class Movement { kElastic, kClamped, kUnrestricted };

  void Describe(Description& d) override;
  void Affect(DrawContext& context) const override;

  // From 0 to 1 on each axis: (0, 1) is the top left. Setting it lays the content out first and stops all motion.
  Vec2 Position() const;
  float VerticalPosition() const { return Position().y; }
  float HorizontalPosition() const { return Position().x; }
  void SetVerticalPosition(float position) { SetPosition(&Vec2::y, position); }
  void SetHorizontalPosition(float position) { SetPosition(&Vec2::x, position); }
  // Brings something in the content as near the middle as it can come.
  void ScrollTo(Object* object);
  void StopMovement() { velocity = {}; }
  // Puts the content back within its limits at once, as after scaling it.
  void ClampContent();
  bool IsDragging() const { return dragging_; }

  // A child that takes drags itself hands them on by calling these; it may leave out any OnDrag.
  bool WantsDrag(const PointerEvent& event) const override;
  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;
  void OnWheel(const PointerEvent& event) override;

  Ref<Object> content;
  bool horizontal = false;
  bool vertical = true;
  Movement movement = Movement::kElastic;
  bool inertia = true;
  // The part of its speed that is left after a second.
  float deceleration = 0.135f;
  // Units a notch.
  float wheelStep = 120;
  // Clips all below this object to its rectangle.
  bool clip = true;
  // Optional: a handle that shows the position along its parent, the track, which is hidden if all is in view.
  Ref<Object> bar;
  // Of the content, in units a second.
  Vec2 velocity;
  // Raised in each frame in which the content has moved.
  Event<> onScroll;

 protected:
  void OnLoad(Problems& problems) override;
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  using Axis = float Vec2::*;

  // The range of the content's `position` within which it covers the view.
  Rect Limits() const;
  Vec2 OnAxes(Vec2 vector) const;
  void SetPosition(Axis axis, float position);
  void Coast(Axis axis, const Rect& limits, float seconds);
  void ShowBar();

  bool dragging_ = false;
  Vec2 dragged_;  // By the finger, in this frame.
  Vec2 lastPosition_;
};
TOLV_ENUM_WORDS(ScrollView::Movement, "elastic clamped unrestricted")

}  // namespace tolv::engine
