#include "level/interaction/hints/hint_pointer.h"

#include "engine/anim/animator.h"

namespace tolv::level {
namespace {

constexpr float kPauseBetweenGlides = 0.01f;
constexpr float kCrescentSeconds = 0.8f;
constexpr Vec2 kSparkStart{0, 280};
constexpr Vec2 kSparkRise{0, 96};
constexpr float kRiseSeconds = 0.3f;
constexpr float kFlightSeconds = 1;

// The middle of what can be tapped, which a pivot at a hinge is not.
Vec2 MiddleOf(const Object& object) {
  const Rect bounds = object.WorldBounds();
  const Rect inView = bounds.Intersection(World::Get().Root().WorldBounds());
  return (inView.IsEmpty() ? bounds : inView).Center();
}

}  // namespace

TOLV_COMPONENT(HintPointer);

void HintPointer::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(HintGameObject, HandGameObject, CresentHintGameObject, HintParticleSystem, HandGlideDuration, onBusy);
  TOLV_OPERATIONS(HideMarker);
  d.Operation("ShowMarkerOn", [this](Object* target) { ShowMarkerOn(*target); });
  d.Operation("GlideHand", [this](Object* from, Object* to) { GlideHand(*from, to); });
}

void HintPointer::ShowMarker(Vec2 place) {
  followed_ = nullptr;
  HintGameObject->SetWorldPosition(place);
  HintGameObject->Show();
}

void HintPointer::ShowMarkerOn(Object& target) {
  if (!target.IsVisible()) return;
  ShowMarker(MiddleOf(target));
  followed_ = &target;
}

void HintPointer::HideMarker() {
  followed_ = nullptr;
  HintGameObject->Hide();
}

void HintPointer::Dismiss() {
  HideMarker();
  BreakOff();
}

void HintPointer::OnLateUpdate() {
  if (!followed_) return;
  followed_->IsVisible() ? HintGameObject->SetWorldPosition(MiddleOf(*followed_)) : HideMarker();
}

void HintPointer::GlideHand(Object& from, Object* to) {
  Begin(MoveCursorObject(MiddleOf(from), to ? MiddleOf(*to) : Vec2{}));
  ShowMarkerOn(from);
}

void HintPointer::SendSpark(Object& target) {
  if (target.IsVisible()) Begin(CresentHintShow(&target));
}

void HintPointer::Begin(Routine show) {
  BreakOff();
  onBusy.Raise(true);
  show_ = StartRoutine(std::move(show));
}

void HintPointer::BreakOff() {
  if (!IsBusy()) return;
  show_.Stop();
  if (CresentHintGameObject) CresentHintGameObject->Get<Animator>()->JumpToEnd("HideHint");
  End();
}

void HintPointer::End() {
  HandGameObject->Hide();
  if (HintParticleSystem) HintParticleSystem->Hide();
  onBusy.Raise(false);
}

Routine HintPointer::MoveCursorObject(Vec2 from, Vec2 to) {
  HandGameObject->Show();
  co_await Fly(HandGameObject, from, to, HandGlideDuration);
  co_await WaitSeconds(kPauseBetweenGlides);
  co_await Fly(HandGameObject, from, to, HandGlideDuration);
  co_await WaitFrame();
  HideMarker();
  End();
}

Routine HintPointer::CresentHintShow(Ref<Object> target) {
  const Ref<Animator> crescent = CresentHintGameObject->Get<Animator>();
  crescent->SetTrigger("ShowHint");
  co_await WaitSeconds(kCrescentSeconds);

  HintParticleSystem->position = kSparkStart;
  HintParticleSystem->Show();
  const Vec2 start = HintParticleSystem->WorldPosition();
  const Vec2 top = start + kSparkRise;
  co_await Fly(HintParticleSystem, start, top, kRiseSeconds);
  crescent->SetTrigger("HideHint");
  co_await Fly(HintParticleSystem, top, MiddleOf(*target), kFlightSeconds);
  co_await WaitFrame();
  ShowMarkerOn(*target);
  End();
}

Routine HintPointer::Fly(Ref<Object> object, Vec2 from, Vec2 to, float seconds) {
  for (float elapsed = 0; elapsed < seconds; elapsed += Time::Delta()) {
    object->SetWorldPosition(Lerp(from, to, elapsed / seconds));
    co_await WaitFrame();
  }
  object->SetWorldPosition(to);
}

}  // namespace tolv::level
