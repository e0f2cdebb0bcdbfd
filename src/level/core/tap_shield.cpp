#include "level/core/tap_shield.h"

#include "engine/ui/pointer.h"

namespace tolv::level {
namespace {

// One finger of its own, which no player's touch and no driver uses.
constexpr int kKeptTouch = 90;

bool IsCovered(Vec2 point) {
  const Object* top = Pointer::Get().TargetAt(point);
  return top && top->Get<TapShield>();
}

}  // namespace

TOLV_COMPONENT(TapShield);
TOLV_COMPONENT(KeptTaps);

void TapShield::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(keeps, onTapped);
}

void TapShield::OnLoad(Problems&) { keeper_ = Self().FindAbove<KeptTaps>(); }

void TapShield::OnPointerUp(const PointerEvent& event) {
  // Also when the shield has gone meanwhile: the finger came down while it was up.
  if (!event.cancelled && event.primary) Keep(event);
}

void TapShield::OnDrop(const PointerEvent& event) { Keep(event); }

void TapShield::Keep(const PointerEvent& event) {
  if (keeps && keeper_) keeper_->Keep({event.pressPosition, event.position});
  onTapped.Raise();
}

void KeptTaps::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(mark);
}

void KeptTaps::Keep(Gesture gesture) {
  if (waivedFrame_ != Time::Frame() && kept_.size() < kMostKept) kept_.push_back(gesture);
}

void KeptTaps::OnDisable() {
  kept_.clear();
  ShowMark();
}

void KeptTaps::ShowMark() {
  if (kept_.empty() || mark.IsEmpty()) {
    if (shown_) shown_->Destroy();
    shown_ = nullptr;
    return;
  }
  const Vec2 at = kept_.front().press;
  if (shown_ && shownAt_ == at) return;
  if (!shown_) {
    shown_ = &mark.Make(Self());
    shown_->name = "kept_tap";
  }
  shown_->position = Self().WorldToLocal(at);
  shownAt_ = at;
}

void KeptTaps::OnUpdate() {
  ShowMark();
  if (kept_.empty()) return;
  Pointer& pointer = Pointer::Get();
  const Gesture gesture = kept_.front();
  if (pointer.TouchCount() > 0 || pointer.HasPendingInput() || IsCovered(gesture.press)) {
    quiet_ = 0;
    return;
  }
  // One motion often sets off the next a frame or two later: a close-up that has opened starts its clip.
  if ((quiet_ += Time::RealDelta()) < kQuietSeconds) return;
  quiet_ = 0;
  kept_.erase(kept_.begin());
  // All in this frame, so that no finger of the player's comes down in between and finds this one holding on.
  pointer.Down(kKeptTouch, gesture.press);
  if (Distance(gesture.press, gesture.release) >= Pointer::kDragThreshold) pointer.Move(kKeptTouch, gesture.release);
  pointer.Up(kKeptTouch, gesture.release);
}

}  // namespace tolv::level
