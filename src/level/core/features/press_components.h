#pragma once

#include "engine/ui/pointer_handlers.h"
#include "level/core/level_component.h"

namespace tolv::level {

// Dips when it is pressed, and raises its event once it is back.
class SpriteButton : public Component, public PressHandler {
 public:
  void Describe(Description& d) override;
  void OnPointerDown(const PointerEvent& event) override;

  Event<> pressEvent;
  Vec2 scaleDown{0.7f, 0.7f};
  bool canAnimate = true;

 private:
  Tween dip_;
};

// Holds a remark up for as long as its object is pressed.
class OnClickShowText : public LevelComponent, public PressHandler {
 public:
  void Describe(Description& d) override;
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void SetCanShowText(bool value) { CanShowText = value; }
  void SetHintText(const TextKey& text) { AlphaTexts = {text}; }

  bool CanShowText = true;
  // Each press draws one of these.
  std::vector<TextKey> AlphaTexts;

 private:
  bool holding_ = false;
};

using OnClickShowMultipleTexts = OnClickShowText;

}  // namespace tolv::level
