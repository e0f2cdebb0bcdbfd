/*
 * Holds a number between two bounds and lets a pointer set it by its place along a track. OnDrag
 * turns presses and drags into a value, which SetValue passes to SetValueSilently to be rounded,
 * clamped and shown; only SetValue raises the change event.
 */
#include "engine/ui/slider.h"

#include <algorithm>

namespace tolv::engine {

TOLV_COMPONENT(Slider);

Slider::Slider() {
  pressScale = 1;
  sound = "tick";
}

void Slider::Describe(Description& d) {
  Control::Describe(d);
  TOLV_FIELDS(value_, min, max, wholeNumbers, vertical, fill, knob, onChange, onRelease);
  TOLV_OPERATIONS(SetValue, SetValueSilently);
}

void Slider::SetValue(float value) {
  const float before = value_;
  SetValueSilently(value);
  if (value_ != before) onChange.Raise(value_);
}

void Slider::SetValueSilently(float value) {
  // Clamping would let NaN through, since its comparisons are false.
  if (std::isnan(value)) value = min;
  // Rounding comes first, so a fractional bound still holds: with a `max` of 2.5, 2.6 becomes 3,
  // then 2.5. A `max` below `min` gives `min`.
  value_ = std::clamp(wholeNumbers ? std::nearbyint(value) : value, min, std::max(min, max));
  ShowValue();
}

float Slider::Fraction() const { return max > min ? Clamp01((value_ - min) / (max - min)) : 0; }

void Slider::OnPointerDown(const PointerEvent& event) {
  Control::OnPointerDown(event);
  if (event.primary) OnDrag(event);
}

void Slider::OnPointerUp(const PointerEvent& event) {
  // Read first, as the base class may end the press.
  const bool released = event.primary && IsPressed();
  Control::OnPointerUp(event);
  if (!released) return;
  PlaySound();
  onRelease.Raise();
}

void Slider::OnDrag(const PointerEvent& event) {
  const Object& track = knob ? *knob->Parent() : Self();
  const Rect rect = track.LocalRect();
  const auto axis = vertical ? &Vec2::y : &Vec2::x;
  if (!clickable || rect.Size().*axis <= 0) return;
  SetValue(Lerp(min, max, (track.WorldToLocal(event.position) - rect.min).*axis / rect.Size().*axis));
}

void Slider::OnLateUpdate() {
  Control::OnLateUpdate();
  ShowValue();  // The range may have changed.
}

void Slider::ShowValue() {
  const auto axis = vertical ? &Vec2::y : &Vec2::x;
  if (knob) knob->anchorMin.*axis = knob->anchorMax.*axis = Fraction();
  if (!fill) return;
  fill->anchorMin.*axis = 0;
  fill->anchorMax.*axis = Fraction();
  fill->SetActive(Fraction() > 0);
}

}  // namespace tolv::engine
