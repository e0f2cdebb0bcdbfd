/*
 * Places the hint marker on an object and keeps it there frame by frame, and runs the hand and
 * spark animations as routines. At most one such routine is tracked at a time: starting another
 * breaks off the running one. Each start raises `onBusy` with true, and both the normal end and a
 * break-off go through End, which raises it with false. The marker has its own state, the followed
 * object, and can be up with or without a routine.
 */
#include "level/interaction/hints/hint_pointer.h"

#include "engine/anim/animator.h"
#include "engine/ui/pointer_handlers.h"

namespace tolv::level {
namespace {

constexpr float kPauseBetweenGlides = 0.01f;
constexpr float kCrescentSeconds = 0.8f;
constexpr Vec2 kSparkStart{0, 280};
constexpr Vec2 kSparkRise{0, 96};
constexpr float kRiseSeconds = 0.3f;
constexpr float kFlightSeconds = 1;

// The tap area of the object, or of the one whose mark it is; null if it has none of its own.
const HitShape* ShapeOf(const Object& object) {
  // The object's own components come before the parent's, and components that are not live are
  // passed over.
  for (const Object* holder : {&object, static_cast<const Object*>(object.Parent())}) {
    if (!holder) continue;
    for (const auto& component : holder->Components()) {
      const auto* shape = component->IsLive() ? dynamic_cast<const HitShape*>(component.get()) : nullptr;
      if (shape) return shape;
    }
  }
  return nullptr;
}

// An object without a tap area counts as taking every point, so its marker is placed again only
// when its bounds change.
bool TakesTapAt(const Object& object, Vec2 point) {
  const HitShape* shape = ShapeOf(object);
  return !shape || shape->Hits(point);
}

// The middle of what can be tapped, which a pivot at a hinge is not; or, where the object's own tap area does not take
// the middle, as where something drawn over it answers for itself, the nearest place that it takes.
Vec2 MiddleOf(const Object& object) {
  const Rect bounds = object.WorldBounds();
  // Only the part in view counts, so the marker of a half-hidden object stays on screen. An object
  // wholly out of view falls back to its full bounds.
  const Rect inView = bounds.Intersection(World::Get().Root().WorldBounds());
  const Rect area = inView.IsEmpty() ? bounds : inView;
  const HitShape* shape = ShapeOf(object);
  if (!shape || area.IsEmpty() || shape->Hits(area.Center())) return area.Center();
  static constexpr int kSteps = 16;
  std::optional<Vec2> nearest;
  for (int row = 0; row < kSteps; ++row) {
    for (int column = 0; column < kSteps; ++column) {
      // Samples the middle of each cell in a 16 by 16 grid, so the fractions run from 0.03125 to
      // 0.96875 and never touch the edge.
      const Vec2 point = area.At({(column + 0.5f) / kSteps, (row + 0.5f) / kSteps});
      // The distance is compared first, which spares a hit test for points that could not win. On
      // a tie the earlier point stays.
      if (nearest && Distance(point, area.Center()) >= Distance(*nearest, area.Center())) continue;
      if (shape->Hits(point)) nearest = point;
    }
  }
  return nearest.value_or(area.Center());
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

// An invisible target changes nothing, and a marker already up stays where it is.
void HintPointer::ShowMarkerOn(Object& target) {
  if (!target.IsVisible()) return;
  ShowMarker(MiddleOf(target));
  // Set after ShowMarker, which clears it.
  followed_ = &target;
  followedBounds_ = target.WorldBounds();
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
  if (!followed_->IsVisible()) {
    // Hidden before the event, so that a marker put up by a listener is not taken down again.
    // Clearing `followed_` also keeps the event from being raised every frame.
    HideMarker();
    return onLost.Raise();
  }
  // Placed again only when the object moves, or what lies over it changes, since finding where it answers is not free.
  const Rect bounds = followed_->WorldBounds();
  // The new bounds are stored on every pass, and the hit test runs only if they have not changed.
  if (bounds != std::exchange(followedBounds_, bounds) || !TakesTapAt(*followed_, HintGameObject->WorldPosition())) {
    HintGameObject->SetWorldPosition(MiddleOf(*followed_));
  }
}

// Both ends are measured now, so the hand does not follow a target that moves during the glide.
// Without a target it glides to the world's origin.
void HintPointer::GlideHand(Object& from, Object* to) {
  Begin(MoveCursorObject(MiddleOf(from), to ? MiddleOf(*to) : Vec2{}));
  ShowMarkerOn(from);
}

void HintPointer::SendSpark(Object& target) {
  if (target.IsVisible()) Begin(CresentHintShow(&target));
}

void HintPointer::Begin(Routine show) {
  // The old routine has to end before `show_` is replaced, and its false on `onBusy` must come
  // before the new true.
  BreakOff();
  onBusy.Raise(true);
  show_ = StartRoutine(std::move(show));
}

void HintPointer::BreakOff() {
  if (!IsBusy()) return;
  show_.Stop();
  if (CresentHintGameObject) CresentHintGameObject->Get<Animator>()->JumpToEnd("HideHint");
  // A stopped routine does not reach its own End, so without this call `onBusy` would stay at
  // true.
  End();
}

void HintPointer::End() {
  HandGameObject->Hide();
  if (HintParticleSystem) HintParticleSystem->Hide();
  onBusy.Raise(false);
}

// With the default duration of 1, two glides and the pause take about 2.01 seconds. The marker
// goes when the hand is done.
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
  // The start is set in local coordinates and read back in world space, which Fly works in.
  const Vec2 start = HintParticleSystem->WorldPosition();
  const Vec2 top = start + kSparkRise;
  co_await Fly(HintParticleSystem, start, top, kRiseSeconds);
  crescent->SetTrigger("HideHint");
  // The target is measured only here, about 1.1 seconds in, so movement before the flight is
  // allowed for.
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
  // The loop stops short of the end: at 0.3 per frame over 1 second it places 0, 0.3, 0.6 and 0.9,
  // and this line supplies the rest. A duration of 0 skips the loop and its division.
  object->SetWorldPosition(to);
}

}  // namespace tolv::level
