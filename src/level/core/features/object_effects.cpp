/*
 * Moves an object with short tweens, either on a tap or from the start of the scene. Both
 * components get their shakes and punches from Jolt; the tap component adds a fade, and the other
 * a scaling to and fro. The tap component keeps its tween and ignores further taps until that
 * ends.
 */
#include "level/core/features/object_effects.h"

#include "engine/ui/button.h"
#include "level/core/audio_manager.h"

namespace tolv::level {
namespace {

using enum InteractionType;

constexpr float kVibrations = 10;

// Swings about zero, and dies down towards the end.
float Wobble(float progress) { return progress >= 1 ? 0 : std::sin(progress * kVibrations * kPi) * (1 - progress); }

template <class T>
Tween Shake(const Owner& owner, Ref<Object> object, T Object::*field, T strength, float seconds) {
  // The value found here is the one swung about, and Wobble gives 0 at the end, so the field
  // finishes where it began. With a strength of 10, progress 0.05 adds 10 * sin(pi / 2) * 0.95,
  // which is 9.5.
  const T rest = (*object).*field;
  const auto apply = [=](float progress) {
    if (object) (*object).*field = rest + strength * Wobble(progress);
  };
  return tween::Run(owner, seconds, apply).SetEase(Ease::kLinear);
}

}  // namespace

void ObjectEffect::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(objectInteractionType, animationDuration, endVectorValue);
  d.Shorthand("objectInteractionType");
}

Tween ObjectEffect::Jolt(Object& object) {
  switch (objectInteractionType) {
    case kDoShakeRotation: return Shake(this, &object, &Object::angle, endVectorValue.x, animationDuration);
    case kDoShakeScale: return Shake(this, &object, &Object::scale, endVectorValue, animationDuration);
    case kDoShakePosition: return tween::Shake(this, &object, endVectorValue, animationDuration);
    case kDoPunchScale: return tween::Punch(this, &object, endVectorValue.x, animationDuration);
    default: return {};
  }
}

TOLV_COMPONENT(ObjectClickEffects);

void ObjectClickEffects::Describe(Description& d) {
  ObjectEffect::Describe(d);
  TOLV_FIELDS(objectTriggerButton, canAnimate, fadeInValue, fadeOutValue, audioManager);
  TOLV_OPERATIONS(PlayObjectAnim, SetCanAnimate);
}

void ObjectClickEffects::OnLoad(Problems&) {
  if (!objectTriggerButton) objectTriggerButton = &Self().GetOrAdd<Button>();
  objectTriggerButton->onClick.Add(this, [this] { PlayObjectAnim(); });
  if (objectInteractionType == kDoFadeInFadeOut) objectTriggerButton->pressScale = 1;
}

void ObjectClickEffects::PlayObjectAnim() {
  if (!canAnimate || playing_.IsRunning()) return;
  Object& object = objectTriggerButton->Self();
  if (objectInteractionType == kDoFadeInFadeOut) {
    const float half = animationDuration / 2;
    tween::Fade(this, &object, fadeInValue, half);
    // With a duration of 0.4 the first fade takes 0.2 seconds, and this one waits 0.2 before its
    // own 0.2. It ends last, so it is the one to keep for the check above.
    playing_ = tween::Fade(this, &object, fadeOutValue, half).Delay(half);
  } else {
    playing_ = Jolt(object);
  }
  // Kinds for which Jolt gives an empty tween play no sound.
  if (playing_.IsRunning() && audioManager) audioManager->StartPlayingAudio(0);
}

TOLV_COMPONENT(ObjectVisualEffects);

void ObjectVisualEffects::Describe(Description& d) {
  ObjectEffect::Describe(d);
  TOLV_FIELDS(startVectorValue);
}

void ObjectVisualEffects::OnStart() {
  if (objectInteractionType == kDoScale) {
    Self().scale = startVectorValue;
    tween::Scale(this, &Self(), endVectorValue, animationDuration).Loops(Tween::kForever, Tween::kYoyo);
  } else if (objectInteractionType == kDoPunchScale) {
    Jolt(Self());
  } else if (objectInteractionType != kDoShakePosition) {
    Jolt(Self()).Loops(Tween::kForever);
  }
}

}  // namespace tolv::level
