#pragma once

#include "engine/ui/pointer_handlers.h"

namespace tolv::engine {

// What buttons, toggles, sliders and fields share. One that is not clickable looks it, and still catches the pointer;
// one that is not enabled looks as usual, and lets the pointer through.
class Control : public Component, public PressHandler {
 public:
  void Describe(Description& d) override;
  void Affect(DrawContext& context) const override;
  bool IsResponsive() const override { return clickable; }

  void SetClickable(bool on) { clickable = on; }
  bool IsPressed() const { return pressed_ && clickable; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;

  bool clickable = true;
  // Empty for silence.
  SoundName sound = "tap";
  // How it is drawn while pressed, and while not clickable; the object's own scale and alpha stay as they are.
  float pressScale = 0.94f;
  float disabledAlpha = 0.5f;

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;
  void PlaySound() const;

 private:
  bool pressed_ = false;
  float sink_ = 0;  // From 0 at rest to 1 pressed.
};

}  // namespace tolv::engine
