/*
 * A countdown, lowered at each update while ringing, sets off the bursts and tells the rattling
 * part of a cycle from the quiet one; each pose is worked out from the one saved at the start,
 * which stopping restores.
 */
#include "engine/engine.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::puzzles {
namespace {

// Rings and rattles its object in bursts, from StartShake until StopShaking: it tips and hops on its base, enough to
// be seen ringing at a glance.
class PhoneShaker : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(shakeDuration, shakeAngle, shakeLift, shakeRepeatDelay, sound);
    TOLV_OPERATIONS(StartShake, StopShaking);
  }
  void StartShake() {
    // A second start while ringing would save a tilted pose as the rest.
    if (std::exchange(ringing_, true)) return;
    restAngle_ = Self().angle;
    restPosition_ = Self().position;
  }
  void StopShaking() {
    if (!std::exchange(ringing_, false)) return;
    Self().angle = restAngle_;
    Self().position = restPosition_;
  }

  float shakeDuration = 1;
  float shakeAngle = 12;
  float shakeLift = 10;
  float shakeRepeatDelay = 1;
  SoundName sound = "phone_ring";

 private:
  void OnUpdate() override {
    if (!ringing_) return;
    untilBurst_ -= Time::Delta();
    if (untilBurst_ <= 0) {
      // With a duration and a delay of 1 the countdown starts at 2: it rattles until 1 is left,
      // then rests.
      untilBurst_ = shakeDuration + shakeRepeatDelay;
      Audio::Get().Play(sound);
      platform::Platform::Get().GetDevice().Vibrate(shakeDuration);
    }
    const bool rattling = untilBurst_ > shakeRepeatDelay;
    // The offset is taken from the saved pose, not from the last frame's, so it never builds up.
    Self().angle = restAngle_ + (rattling ? jitter_.Range(-shakeAngle, shakeAngle) : 0);
    Self().position = restPosition_ + Vec2{0, rattling ? jitter_.Range(0.0f, shakeLift) : 0};
  }

  bool ringing_ = false;
  float restAngle_ = 0;
  Vec2 restPosition_;
  float untilBurst_ = 0;
  Random jitter_;
};

TOLV_COMPONENT(PhoneShaker);

}  // namespace
}  // namespace tolv::puzzles
