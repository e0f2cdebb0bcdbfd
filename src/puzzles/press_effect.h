#pragma once

#include <functional>

#include "engine/engine.h"

namespace tolv::puzzles {

// A pulse goes linearly to its scale times `amount` in the first third of its time, stays there for the second and
// comes back in the last. A dip sinks by sin(pi t / seconds) x `amount` below its scale, deepest at the middle.
enum class PressShape { kPulse, kDip };
TOLV_ENUM_WORDS(PressShape, "pulse dip")

// How a pressed button changes size over time. Both shapes end exactly at the scale they started from.
struct PressCurve {
  // The scale, on each axis, `elapsed` seconds into the press of a button whose scale is `rest`.
  float ScaleAt(float rest, float elapsed) const;

  PressShape shape = PressShape::kPulse;
  float amount = 0.8f;
  float seconds = 0.3f;
};

// A button's feel when pressed, for the mechanics whose buttons wait for it: a press is refused while the last still
// runs, and `then` follows its end. It scales its own object.
//
//   if (!arrow->Play([this] { OpenTest(); })) return;   // still pressed
class PressEffect : public Component {
 public:
  void Describe(Description& d) override;

  // Starts a press: its sound, then the curve. False, and nothing done, while one runs.
  bool Play(std::function<void()> then = {});
  bool IsRunning() const { return running_.IsRunning(); }
  // Ends a press at once, at rest, without its `then`.
  void Stop();
  // Play, for a scene's button.
  void Press() { Play(); }

  PressShape shape = PressShape::kPulse;
  float amount = 0.8f;
  float seconds = 0.3f;
  SoundName sound;

 private:
  PressCurve Curve() const { return {.shape = shape, .amount = amount, .seconds = seconds}; }

  Tween running_;
  Vec2 rest_;
  bool atRest_ = true;
};

}  // namespace tolv::puzzles
