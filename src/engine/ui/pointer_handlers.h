#pragma once

// A component takes part in the pointer's events by also deriving from one or more of these interfaces:
//
//   class Lever : public Component, public TapHandler {
//     void OnTap(const PointerEvent& event) override;
//   };
//
// It then catches the pointer over its object's rectangle. An event goes to the topmost object that catches the
// pointer or, failing a handler of that kind there, to its nearest parent that has one.

#include "engine/scene/component.h"

namespace tolv::engine {

// One touch at one moment. Places are in world space.
struct PointerEvent {
  int id = 0;
  Vec2 position;
  Vec2 pressPosition;
  // Since this touch's last event; at the start of a drag, since the press.
  Vec2 delta;
  // Notches; positive is away from the player.
  float wheel = 0;
  // False if another finger was already holding something. Such a touch presses and releases, but never taps or drags.
  bool primary = true;
  // The touch did not end by itself: the system took it, or something else took its drag.
  bool cancelled = false;
  // The topmost catcher at the press, and now.
  Ref<Object> pressed;
  Ref<Object> over;
  // The object that took the drag, if there is one.
  Ref<Object> dragged;
};

enum class PointerKind { kPress, kTap, kDrag, kDrop, kHover, kWheel };

// What all the handlers share.
class PointerHandler {
 public:
  // False passes events of this kind on to the parents.
  virtual bool Handles(PointerKind) const { return true; }
  // False while it swallows events and does nothing, so that it is no target.
  virtual bool IsResponsive() const { return true; }

  // Off: the pointer passes through, and only events from the children arrive. A drag under way goes on.
  bool catchesPointer = true;
  // Grows the rectangle on every side.
  float hitPadding = 0;

 protected:
  ~PointerHandler() = default;
};

// Every down is followed by exactly one up, wherever the pointer is by then and even if the object has been hidden.
class PressHandler : public virtual PointerHandler {
 public:
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
};

// Pressed and released over the same object, with no other object taking a drag in between. Comes after the up.
class TapHandler : public virtual PointerHandler {
 public:
  virtual void OnTap(const PointerEvent& event) = 0;
};

// A begin is followed at once by a drag, and in the end by exactly one end, even if the object has been hidden.
class DragHandler : public virtual PointerHandler {
 public:
  // Asked when the pointer has moved far enough; false leaves the drag to the parents.
  virtual bool WantsDrag(const PointerEvent&) const { return true; }
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
};

// A drag is released over this object; `event.dragged` has not had its end yet, and is never in the way itself.
class DropHandler : public virtual PointerHandler {
 public:
  virtual void OnDrop(const PointerEvent& event) = 0;
};

// The pointer comes over this object or anything below it, and leaves again. Lifting a finger leaves.
class HoverHandler : public virtual PointerHandler {
 public:
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
};

class WheelHandler : public virtual PointerHandler {
 public:
  virtual void OnWheel(const PointerEvent& event) = 0;
};

// Makes its object catch the pointer by a shape in place of its rectangle, whether or not it has a handler.
class HitShape {
 public:
  virtual bool Hits(Vec2 worldPoint) const = 0;
  // In world space, around all that it hits.
  virtual Rect HitBounds() const = 0;

 protected:
  ~HitShape() = default;
};

// Catches the pointer for the handlers of its object and its parents.
class HitArea : public Component, public HitShape {
 public:
  void Describe(Description& d) override;
  bool Hits(Vec2 worldPoint) const override;
  Rect HitBounds() const override;

  float padding = 0;
  // The ellipse inside the rectangle.
  bool round = false;
};

// Catches the pointer, and lets no event go on to its object's parents.
class Blocker : public Component {};

// Marks what a banner that comes by itself must leave in view while it is shown: a short notice, a page's title.
class KeepClear : public Component {};

}  // namespace tolv::engine
