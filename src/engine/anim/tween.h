#pragma once

#include "engine/anim/ease.h"
#include "engine/scene/object.h"

namespace tolv::engine {

struct TweenState;

// A handle to a running tween; empty or stale, it is harmless. A tween reads its start value when its delay ends,
// goes on while its target is hidden, and dies with its owner or its target. For a sequence, await tweens in a routine.
class Tween {
 public:
  enum Repeat { kRestart, kYoyo };
  static constexpr int kForever = -1;

  Tween() = default;
  explicit Tween(TweenState& state);

  // The default is out-quad.
  Tween SetEase(Ease ease) const;
  Tween Delay(float seconds) const;
  // With kYoyo, there and back count as two.
  Tween Loops(int count, Repeat repeat = kRestart) const;
  // Ignores the time scale.
  Tween InRealTime() const;
  // Called when it ends or is finished, not when it is killed.
  Tween Then(std::function<void()> call) const;

  bool IsRunning() const;
  void SetPaused(bool paused) const;
  void Kill() const;
  // Jumps to the end.
  void Finish() const;

 private:
  Ref<TweenState> state_;
};

namespace tween {

// `apply` gets the eased progress.
Tween Run(Owner owner, float seconds, std::function<void(float)> apply);

// Any float, Vec2 or Color `field` that lives as long as `holder`.
template <class T>
Tween To(Owner owner, Owner holder, T& field, std::type_identity_t<T> to, float seconds);

// Of `position`, which is measured from the anchor.
Tween Move(Owner owner, Object* object, Vec2 to, float seconds);
Tween MoveX(Owner owner, Object* object, float to, float seconds);
Tween MoveY(Owner owner, Object* object, float to, float seconds);
Tween MoveInWorld(Owner owner, Object* object, Vec2 to, float seconds);
Tween Scale(Owner owner, Object* object, Vec2 to, float seconds);
Tween Scale(Owner owner, Object* object, float to, float seconds);
// Takes the short way round.
Tween Rotate(Owner owner, Object* object, float degrees, float seconds);
Tween RotateBy(Owner owner, Object* object, float degrees, float seconds);
Tween Fade(Owner owner, Object* object, float alpha, float seconds);
// These two come back to where they began. A new one first finishes any other on the object, so they never drift.
Tween Punch(Owner owner, Object* object, float extraScale, float seconds);
Tween Shake(Owner owner, Object* object, Vec2 strength, float seconds);

// All tweens that have this owner or this target.
void Kill(const Owner& ownerOrTarget);
void Finish(const Owner& ownerOrTarget);
bool IsRunning(const Owner& ownerOrTarget);

}  // namespace tween
}  // namespace tolv::engine
