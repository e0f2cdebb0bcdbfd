/*
 * Turns a press or drag into a horizontal value and moves the knob to match; release zeroes the
 * value at once, while the knob glides back.
 */
#include "menu/widgets/joystick.h"

#include <algorithm>

namespace tolv::menu {

TOLV_COMPONENT(Joystick);

void Joystick::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(knob, reach);
}

void Joystick::Push(Vec2 worldPoint) {
  const float offset = Self().WorldToLocal(worldPoint).x - Self().LocalRect().Center().x;
  horizontal_ = std::clamp(offset / reach, -1.0f, 1.0f);
  // A glide still running from the last release would pull the knob away from the finger.
  tween::Kill(this);
  knob->position.x = horizontal_ * reach;
}

void Joystick::OnPointerUp(const PointerEvent&) {
  horizontal_ = 0;
  tween::MoveX(this, knob, 0, 0.15f);
}

}  // namespace tolv::menu
