/*
 * Turns presses into the look of a control: pointer events set a flag, the late update moves a
 * depth between 0 and 1 after it, and Affect shrinks the draw context by that depth.
 */
#include "engine/ui/control.h"

#include "engine/audio/audio.h"

namespace tolv::engine {
namespace {

constexpr float kSinkSeconds = 0.05f;
constexpr float kRiseSeconds = 0.12f;

}  // namespace

void Control::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(clickable, sound, pressScale, disabledAlpha, catchesPointer, hitPadding);
  TOLV_OPERATIONS(SetClickable);
}

void Control::Affect(DrawContext& context) const {
  if (!clickable) context.alpha *= disabledAlpha;
  if (sink_ == 0) return;
  const float scale = Lerp(1.0f, pressScale, sink_);
  // The shift keeps the centre in place: at scale 0.94 a centre at 100 lands on 94, plus 6.
  context.toWorld = context.toWorld * Affine::Compose(context.rect.Center() * (1 - scale), 0, {scale, scale});
}

void Control::OnPointerDown(const PointerEvent& event) {
  if (!event.primary || !clickable) return;
  pressed_ = true;
  sink_ = 0.5f;  // Even the shortest tap shows.
}

void Control::OnPointerUp(const PointerEvent& event) {
  if (event.primary) pressed_ = false;
}

void Control::OnLateUpdate() {
  // The negative divisor runs the depth back, from 1 to 0 in 0.12 seconds.
  sink_ = Clamp01(sink_ + Time::RealDelta() / (IsPressed() ? kSinkSeconds : -kRiseSeconds));
}

void Control::OnDisable() {
  pressed_ = false;
  sink_ = 0;
}

void Control::PlaySound() const {
  if (!sound.empty()) Audio::Get().Play(sound);
}

}  // namespace tolv::engine
