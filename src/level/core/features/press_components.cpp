/*
 * Handles presses on scene objects: one component dips and then raises an event, the other shows a
 * random text until the release. Each keeps just enough state to ignore a press during a dip, or a
 * release that ends nothing.
 */
#include "level/core/features/press_components.h"

#include "level/core/base_level_manager.h"

namespace tolv::level {
namespace {

constexpr float kDipSeconds = 0.1f;

}  // namespace

TOLV_COMPONENT(SpriteButton);

void SpriteButton::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(pressEvent, scaleDown, canAnimate, hitPadding);
  d.Shorthand("pressEvent");
}

void SpriteButton::OnPointerDown(const PointerEvent&) {
  if (dip_.IsRunning()) return;
  if (!canAnimate) return pressEvent.Raise();
  tween::Scale(this, &Self(), scaleDown, kDipSeconds).SetEase(Ease::kOutBack);
  // The way back aims at the scale read at the press, which is why a press during a dip must be
  // ignored. The event comes after 0.1 + 0.1 seconds.
  dip_ = tween::Scale(this, &Self(), Self().scale, kDipSeconds).Delay(kDipSeconds).Then([this] { pressEvent.Raise(); });
}

TOLV_COMPONENT(OnClickShowText);

void OnClickShowText::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(CanShowText, AlphaTexts, hitPadding);
  TOLV_OPERATIONS(SetCanShowText, SetHintText);
  d.Shorthand("AlphaTexts");
}

void OnClickShowText::OnPointerDown(const PointerEvent&) {
  if (!CanShowText || AlphaTexts.empty()) return;
  holding_ = true;
  Hub().ShowAlphaTextHeld(AlphaTexts[Random::Get().Range(0, static_cast<int>(AlphaTexts.size()))]);
}

void OnClickShowText::OnPointerUp(const PointerEvent&) {
  if (std::exchange(holding_, false)) Hub().HideAlphaText();
}

}  // namespace tolv::level
