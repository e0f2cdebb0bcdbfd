#pragma once

#include "engine/engine.h"

namespace tolv::level {

// What the player sees of a hint: the marker, the hand that glides from a slot, and the crescent whose spark flies to
// the target.
class HintPointer : public Component {
 public:
  void Describe(Description& d) override;

  // Places are in world space.
  void ShowMarker(Vec2 place);
  // The marker keeps to the object while it moves, and goes when the object does.
  void ShowMarkerOn(Object& target);
  void HideMarker();
  // Also calls back a hand or a spark, which would put the marker up again when it arrived.
  void Dismiss();
  // Glides twice; the marker is at the start meanwhile.
  void GlideHand(Object& from, Object* to);
  void SendSpark(Object& target);

  bool IsBusy() const { return show_.IsRunning(); }

  Ref<Object> HintGameObject;
  Ref<Object> HandGameObject;
  // Its animator has the clips `ShowHint` and `HideHint`.
  Ref<Object> CresentHintGameObject;
  Ref<Object> HintParticleSystem;
  float HandGlideDuration = 1;
  // True as the hand or the crescent sets out and false when it is done, so that taps can be blocked meanwhile.
  Event<bool> onBusy;
  // The object that the marker kept to has gone from view, and the marker with it.
  Event<> onLost;

 protected:
  void OnLateUpdate() override;

 private:
  void Begin(Routine show);
  void BreakOff();
  void End();
  Routine MoveCursorObject(Vec2 from, Vec2 to);
  Routine CresentHintShow(Ref<Object> target);
  Routine Fly(Ref<Object> object, Vec2 from, Vec2 to, float seconds);

  Ref<Object> followed_;
  // Where the followed object was when the marker was last placed on it.
  Rect followedBounds_;
  TaskHandle show_;
};

}  // namespace tolv::level
