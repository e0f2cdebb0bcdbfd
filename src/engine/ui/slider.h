#pragma once

#include "engine/ui/control.h"

namespace tolv::engine {

// A value in a range, shown along a track. With `catchesPointer` off it is a progress bar.
class Slider : public Control, public DragHandler {
 public:
  Slider();
  void Describe(Description& d) override;

  float GetValue() const { return value_; }
  // Both keep to the range.
  void SetValue(float value);
  void SetValueSilently(float value);
  // From 0 at `min` to 1 at `max`.
  float Fraction() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  float min = 0;
  float max = 1;
  bool wholeNumbers = false;
  // Runs upwards, not to the right.
  bool vertical = false;
  // Optional. Their anchors follow the value across their parents; the knob's parent is the track.
  Ref<Object> fill;
  Ref<Object> knob;
  Event<float> onChange;
  Event<> onRelease;

 protected:
  void OnLoad(Problems&) override { SetValueSilently(value_); }
  void OnLateUpdate() override;

 private:
  void ShowValue();

  float value_ = 0;
};

}  // namespace tolv::engine
