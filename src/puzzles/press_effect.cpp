/*
 * Play turns a linear tween's progress into elapsed seconds, which PressCurve turns into a scale
 * for each axis. The scale at rest is saved as a press begins and put back by its end or by Stop.
 */
#include "puzzles/press_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolv::puzzles {

float PressCurve::ScaleAt(float rest, float elapsed) const {
  if (seconds <= 0) return rest;
  const float t = std::clamp(elapsed / seconds, 0.0f, 1.0f);
  if (shape == PressShape::kDip) return rest - std::sin(std::numbers::pi_v<float> * t) * amount;
  // Thirds: there, held, back.
  const float there = std::clamp(std::min(t, 1 - t) * 3, 0.0f, 1.0f);
  // With rest 1, amount 0.8 and seconds 0.3, 0.05 seconds in gives t = 1/6, there = 0.5 and a
  // scale of 0.9.
  return rest + (rest * amount - rest) * there;
}

TOLV_COMPONENT(PressEffect);

void PressEffect::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(shape, amount, seconds, sound);
  TOLV_OPERATIONS(Press);
}

bool PressEffect::Play(std::function<void()> then) {
  if (IsRunning()) return false;
  // A press cut off before its end leaves atRest_ false, so the old rest is kept rather than a
  // half-pressed scale.
  if (atRest_) rest_ = Self().scale;
  atRest_ = false;
  if (!sound.empty()) Audio::Get().Play(sound);
  const PressCurve curve = Curve();
  running_ = tween::Run(this, curve.seconds,
                        [this, curve](float done) {
                          const float elapsed = done * curve.seconds;
                          Self().scale = Vec2(curve.ScaleAt(rest_.x, elapsed), curve.ScaleAt(rest_.y, elapsed));
                        })
                 .SetEase(Ease::kLinear)
                 .Then([this, then = std::move(then)] {
                   Self().scale = rest_;
                   atRest_ = true;
                   if (then) then();
                 });
  return true;
}

void PressEffect::Stop() {
  running_.Kill();
  if (!atRest_) Self().scale = rest_;
  atRest_ = true;
}

}  // namespace tolv::puzzles
