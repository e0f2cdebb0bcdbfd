#pragma once

#include "engine/engine.h"

namespace tolv::puzzles {

// An object moved up or down between two bounds while a button is held. At a bound the hold ends by itself, so
// holding the same way again moves nothing further.
struct HoldRules {
  enum class Way { kNone, kUp, kDown };

  // The height after `seconds` of holding.
  float Step(float y, float seconds);

  float low = -5;
  float high = 5;
  float speed = 3;
  Way held = Way::kNone;
};

// Plays HoldRules: `target` rises while `up` is held and sinks while `down` is, between `low` and `high`. A drag on
// `grip`, when there is one, carries the target with the finger between the same bounds. `end`, when there is one,
// is shown only while the target stands near `high`: what lies at a long sheet's foot, read once it is in sight. A
// press, however short, carries the target at least `tapStep` on at its speed (up to a bound), so a few taps read
// down a long sheet as a hold does; 0 leaves a tap its quarter second's travel.
class HoldToMove : public Component {
 public:
  void Describe(Description& d) override;

  Ref<Object> target;
  Ref<Object> up;
  Ref<Object> down;
  Ref<Object> grip;
  Ref<Object> end;
  float low = -5;
  float high = 5;
  float speed = 3;
  float tapStep = 0;
  SoundName sound;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Hold(const Ref<Object>& button, HoldRules::Way way);
  void Grip();
  void Place(float y);

  HoldRules rules_;
  float gripFrom_ = 0;
  // Where the target stood at the press, and, once a short press is let go, where its glide stops.
  float pressFrom_ = 0;
  bool gliding_ = false;
  float glideTo_ = 0;
};

}  // namespace tolv::puzzles
