#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Button;
}

namespace tolv::level {

class AudioManager;

enum class InteractionType {
  kNothing,
  kDoShakeRotation,
  kDoShakeScale,
  kDoShakePosition,
  kDoFadeInFadeOut,
  kDoScale,
  kDoPunchScale
};
TOLV_ENUM_WORDS(InteractionType,
                "Nothing DoShakeRotation DoShakeScale DoShakePosition DoFadeInFadeOut DoScale DoPunchScale")

// What the effects below share: a small movement of an object.
class ObjectEffect : public Component {
 public:
  void Describe(Description& d) override;

  InteractionType objectInteractionType = InteractionType::kNothing;
  float animationDuration = 0.4f;
  // The strength of a shake (its x in degrees, for a rotation), the size of a punch, or the scale to reach.
  Vec2 endVectorValue{10, 10};

 protected:
  // An empty tween for the kinds that are neither a shake nor a punch.
  Tween Jolt(Object& object);
};

// Shakes, punches or fades a button's object when it is tapped.
class ObjectClickEffects : public ObjectEffect {
 public:
  void Describe(Description& d) override;
  // Not while the last one is playing.
  void PlayObjectAnim();
  void SetCanAnimate(bool value) { canAnimate = value; }

  Ref<Button> objectTriggerButton;  // That of its own object, if left out.
  bool canAnimate = true;
  float fadeInValue = 0.5f;
  float fadeOutValue = 1;
  Ref<AudioManager> audioManager;

 protected:
  void OnLoad(Problems& problems) override;

 private:
  Tween playing_;
};

// Keeps its object shaking or pulsing, or punches it once.
class ObjectVisualEffects : public ObjectEffect {
 public:
  void Describe(Description& d) override;

  Vec2 startVectorValue{1, 1};

 protected:
  void OnStart() override;
};

}  // namespace tolv::level
