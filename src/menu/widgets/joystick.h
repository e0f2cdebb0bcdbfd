#pragma once

#include "engine/engine.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::menu {

// An on-screen stick that is pushed left or right, and springs back.
class Joystick : public Component, public PressHandler, public DragHandler {
 public:
  void Describe(Description& d) override;
  // From -1 to 1.
  float Horizontal() const { return horizontal_; }

  void OnPointerDown(const PointerEvent& event) override { Push(event.position); }
  void OnDrag(const PointerEvent& event) override { Push(event.position); }
  void OnPointerUp(const PointerEvent& event) override;

  Ref<Object> knob;
  // How far the knob travels to either side.
  float reach = 80;

 private:
  void Push(Vec2 worldPoint);

  float horizontal_ = 0;
};

}  // namespace tolv::menu
