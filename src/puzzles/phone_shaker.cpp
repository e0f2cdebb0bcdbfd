#include "engine/engine.h"
#include "platform/device/device.h"
#include "platform/platform.h"

namespace tolv::puzzles {
namespace {

// Rings and rattles its object in bursts, from StartShake until StopShaking.
class PhoneShaker : public Component {
 public:
  void Describe(Description& d) override {
    Component::Describe(d);
    TOLV_FIELDS(shakeDuration, shakeAngle, shakeRepeatDelay, sound);
    TOLV_OPERATIONS(StartShake, StopShaking);
  }
  void StartShake() {
    if (!std::exchange(ringing_, true)) restAngle_ = Self().angle;
  }
  void StopShaking() {
    if (std::exchange(ringing_, false)) Self().angle = restAngle_;
  }

  float shakeDuration = 1;
  float shakeAngle = 5;
  float shakeRepeatDelay = 1;
  SoundName sound = "phone_ring";

 private:
  void OnUpdate() override {
    if (!ringing_) return;
    untilBurst_ -= Time::Delta();
    if (untilBurst_ <= 0) {
      untilBurst_ = shakeDuration + shakeRepeatDelay;
      Audio::Get().Play(sound);
      platform::Platform::Get().GetDevice().Vibrate(shakeDuration);
    }
    Self().angle = restAngle_ + (untilBurst_ > shakeRepeatDelay ? jitter_.Range(-shakeAngle, shakeAngle) : 0);
  }

  bool ringing_ = false;
  float restAngle_ = 0;
  float untilBurst_ = 0;
  Random jitter_;
};

TOLV_COMPONENT(PhoneShaker);

}  // namespace
}  // namespace tolv::puzzles
