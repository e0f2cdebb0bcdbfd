/*
 * Bridges the handler interfaces to events that other code can subscribe to. The pointer calls an
 * interface method, and the private override raises the event that belongs to it with the same
 * data. Handles looks at the listeners to decide which kinds the component takes.
 */
#pragma once

#include "engine/ui/pointer_handlers.h"

namespace tolv::engine {

// The pointer's events for wiring in a scene, or for listening to from another object. Kinds that nobody listens to
// go on to the parents.
class PointerEvents : public Component,
                      public PressHandler,
                      public TapHandler,
                      public DragHandler,
                      public DropHandler,
                      public HoverHandler,
                      public WheelHandler {
 public:
  void Describe(Description& d) override;
  // Worked out from the listeners at each call, so adding the first or removing the last changes
  // the answer at once.
  bool Handles(PointerKind kind) const override;

  Event<const PointerEvent&> onDown, onUp, onTap, onBeginDrag, onDrag, onEndDrag, onDrop, onEnter, onExit, onWheel;

 private:
  // Private here but public in the interfaces, so these are called through a handler type.
  void OnPointerDown(const PointerEvent& event) override { onDown.Raise(event); }
  void OnPointerUp(const PointerEvent& event) override { onUp.Raise(event); }
  void OnTap(const PointerEvent& event) override { onTap.Raise(event); }
  void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Raise(event); }
  void OnDrag(const PointerEvent& event) override { onDrag.Raise(event); }
  void OnEndDrag(const PointerEvent& event) override { onEndDrag.Raise(event); }
  void OnDrop(const PointerEvent& event) override { onDrop.Raise(event); }
  void OnPointerEnter(const PointerEvent& event) override { onEnter.Raise(event); }
  void OnPointerExit(const PointerEvent& event) override { onExit.Raise(event); }
  void OnWheel(const PointerEvent& event) override { onWheel.Raise(event); }
};

}  // namespace tolv::engine
