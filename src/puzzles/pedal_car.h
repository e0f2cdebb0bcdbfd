#pragma once

#include <vector>

#include "engine/engine.h"

namespace tolv::puzzles {

// A car on a test strip, driven by two pedals held down: each frame a held pedal changes the speed by its own
// `push` (the accelerator's positive, the brake's negative), and with no pedal held the car coasts down by the
// accelerator's push. The speed is in units a frame at `frameRate` frames a second, and is applied once for each
// pedal. The needle's rate rises while the accelerator is held and falls while the brake is; the needle is kept
// between -130 and 100 degrees, is put back to -128 at the one end and stopped at 99 at the other.
struct PedalCarRules {
  enum class Pedal { kNone, kAccelerator, kBrake };

  void Press(Pedal pedal);
  void Release();
  // What a press does at once, so that a quick tap is seen to move the car: the accelerator brings it up to
  // `tapSpeed` at least, the brake takes off `tapSeconds` of braking, and a lane button carries it `tapSeconds` across.
  void Nudge(Pedal pedal);
  void NudgeLane(int way);
  // One frame of `seconds`.
  void Step(float seconds);
  // A needle's angle in whole degrees between -180 and 180; 0 near 0 and for angles that are not numbers.
  static int WholeAngle(float degrees);

  float acceleratorPush = 0.02f;
  float brakePush = -0.05f;
  float maxSpeed = 6;
  float laneSpeed = 200;
  float top = 60;
  float bottom = -60;
  float frameRate = 60;
  float tapSpeed = 1.5f;
  float tapSeconds = 0.25f;

  Pedal held = Pedal::kNone;
  // Up 1, down -1.
  int lane = 0;
  bool coasting = true;
  bool wheelsTurning = false;
  bool braking = false;
  float speed = 0;
  float needleRate = 0;
  float needle = 0;
  float x = 0;
  float y = 0;
};

// Plays PedalCarRules: `car` drives along `strip`, which the view follows: the car keeps its place on the screen and
// the strip, whose pattern repeats every `period`, runs back under it; `accelerator`, `brake`, `up` and `down` nudge
// it at a press and act while held, the pedal pressed shrinks to `pressedScale`, `needle` turns, `wheels` spin while
// the accelerator is held, and `trails` show while the brake holds a moving car back.
// It records nothing and reports to nobody.
class PedalCar : public Component {
 public:
  void Describe(Description& d) override;
  const PedalCarRules& Rules() const { return rules_; }

  Ref<Object> car;
  Ref<Object> strip;
  Ref<Object> accelerator;
  Ref<Object> brake;
  Ref<Object> up;
  Ref<Object> down;
  Ref<Object> needle;
  std::vector<Ref<Object>> wheels;
  std::vector<Ref<Object>> trails;
  float period = 200;
  float pressedScale = 0.85f;
  float acceleratorPush = 0.02f;
  float brakePush = -0.05f;
  float maxSpeed = 6;
  float laneSpeed = 200;
  float top = 60;
  float bottom = -60;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Pedal(const Ref<Object>& button, PedalCarRules::Pedal pedal);
  void Lane(const Ref<Object>& button, int lane);
  void Place();

  PedalCarRules rules_;
  Vec2 carStart_;
  Vec2 stripStart_;
  float owed_ = 0;
};

}  // namespace tolv::puzzles
