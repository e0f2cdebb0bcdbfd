/*
 * Scrolls a content object by moving its position within its parent, which serves as the view.
 * Drag and wheel events move the content at once. OnLateUpdate then turns the frame's drag into a
 * velocity or, with no drag under way, lets the content coast and return to its limits, before it
 * updates the bar and raises onScroll. Limits is the common measure: it is worked out afresh from
 * the current rectangles whenever it is needed.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/scene/world.h"
#include "engine/ui/layout.h"

namespace tolv::engine {
namespace {

constexpr float Vec2::*kAxes[] = {&Vec2::x, &Vec2::y};
// Content that is no more than this larger than the view does not scroll.
constexpr float kSlack = 0.5f;
// Decay by a factor never reaches zero, so coasting slower than this is stopped outright.
constexpr float kRestSpeed = 10;
// The furthest that elastic content can be pulled past its limit.
constexpr float kMaxStretch = 160;
// Rates a second: of springing back, of braking past a limit, and of the speed following the finger's.
constexpr float kSpringRate = 14;
constexpr float kBrakeRate = 30;
constexpr float kFollowRate = 20;
constexpr float kMinBarFraction = 0.12f;

Vec2 Clamped(Vec2 point, const Rect& limits) {
  return {std::clamp(point.x, limits.min.x, limits.max.x), std::clamp(point.y, limits.min.y, limits.max.y)};
}

// How far the content follows a pull past its limit, and the reverse.
float Stretch(float pull) { return pull / (1 + std::abs(pull) / kMaxStretch); }
// A stretch of 80 came from a pull of 80 / (1 - 0.5) = 160. The floor keeps the division finite at
// the full stretch.
float Pull(float stretch) { return stretch / std::max(1 - std::abs(stretch) / kMaxStretch, 0.01f); }

}  // namespace

TOLV_COMPONENT(ScrollView);

void ScrollView::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(content, horizontal, vertical, movement, inertia, deceleration, wheelStep, clip, bar, onScroll);
  TOLV_FIELDS(catchesPointer);
  TOLV_OPERATIONS(SetVerticalPosition, SetHorizontalPosition, ScrollTo, StopMovement);
  d.Shorthand("content");
}

void ScrollView::OnLoad(Problems& problems) {
  if (!content) return problems.Add(Self().where, "a scroll view needs its content");
  // Keeps the starting position from counting as a scroll in the first update.
  lastPosition_ = content->position;
}

void ScrollView::Affect(DrawContext& context) const {
  // Intersecting means that a nested view can only narrow the clip it is given.
  if (clip) context.clip = context.clip.Intersection(context.toWorld.Bounds(context.rect));
}

// Gives the range of positions for the content: at the minimum its top right corner meets the
// view's, at the maximum its bottom left does. A view of height 100 with content of height 300
// leaves a vertical range of 200.
Rect ScrollView::Limits() const {
  const Rect view = content->Parent()->LocalRect();
  const Rect bounds = content->ToParent().Bounds(content->LocalRect());
  Rect limits{content->position + view.max - bounds.max, content->position + view.min - bounds.min};
  for (const Axis axis : kAxes) {
    float& low = limits.min.*axis;
    float& high = limits.max.*axis;
    // Content smaller than the view gets a single resting place, chosen by its pivot: 1 lines up
    // the top or right edges, 0 the bottom or left ones.
    if (high < low) low = high = Lerp(high, low, content->pivot.*axis);
  }
  // An axis that does not scroll is left alone.
  if (!horizontal) limits.min.x = limits.max.x = content->position.x;
  if (!vertical) limits.min.y = limits.max.y = content->position.y;
  return limits;
}

Vec2 ScrollView::OnAxes(Vec2 vector) const { return {horizontal ? vector.x : 0, vertical ? vector.y : 0}; }

// Runs from 0 at the left or bottom to 1 at the right or top. With vertical limits of 0 and 200, a
// content position of 50 gives 150 / 200 = 0.75. An axis without range reports left or top.
Vec2 ScrollView::Position() const {
  const Rect limits = Limits();
  Vec2 position{0, 1};
  for (const Axis axis : kAxes) {
    const float range = limits.Size().*axis;
    if (range > kSlack) position.*axis = Clamp01((limits.max - content->position).*axis / range);
  }
  return position;
}

void ScrollView::SetPosition(Axis axis, float position) {
  // Layouts may still change the content's size, and the limits depend on it.
  ForceLayout(*content);
  const Rect limits = Limits();
  content->position.*axis = Lerp(limits.max.*axis, limits.min.*axis, std::isnan(position) ? 1 : Clamp01(position));
  StopMovement();
}

void ScrollView::ScrollTo(Object* object) {
  if (!object) return;
  ForceLayout(*content);
  const Object& view = *content->Parent();
  // Brings the object's centre to the view's; the clamp that follows leaves it off centre near the
  // ends of the content.
  content->position += OnAxes(view.LocalRect().Center() - view.WorldToLocal(object->WorldBounds().Center()));
  ClampContent();
  StopMovement();
}

void ScrollView::ClampContent() {
  if (movement != Movement::kUnrestricted) content->position = Clamped(content->position, Limits());
}

// Accepts a pull that leans no more than 2 to 1 away from an axis with room: (10, 15) may scroll
// sideways, (5, 15) may not.
bool ScrollView::WantsDrag(const PointerEvent& event) const {
  // A finger that slips on a button should still tap it if there is nowhere to scroll that way.
  const Vec2 way =
      content->Parent()->WorldToLocal(event.position) - content->Parent()->WorldToLocal(event.pressPosition);
  const Vec2 range = movement == Movement::kUnrestricted ? OnAxes({1, 1}) : Limits().Size();
  return (range.x > kSlack && 2 * std::abs(way.x) >= std::abs(way.y)) ||
         (range.y > kSlack && 2 * std::abs(way.y) >= std::abs(way.x));
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  // The begin arrives even if this was hidden meanwhile; the drag is then ignored.
  dragging_ = IsLive();
  StopMovement();
}

void ScrollView::OnDrag(const PointerEvent& event) {
  if (!dragging_) return;
  const Vec2 step = OnAxes(content->Parent()->ToWorld().Inverse().ApplyToVector(event.delta));
  // The step is summed before limits or resistance, so the speed follows the finger and not the
  // content.
  dragged_ += step;
  if (movement != Movement::kElastic) {
    content->position += step;
    return ClampContent();
  }
  const Rect limits = Limits();
  for (const Axis axis : kAxes) {
    const auto within = [&](float at) { return std::clamp(at, limits.min.*axis, limits.max.*axis); };
    float& at = content->position.*axis;
    // Undoes the resistance, adds the step, and applies it again. At 80 past the limit the pull is
    // 160; a step of 80 makes it 240, which shows as 96.
    const float pulledTo = within(at) + Pull(at - within(at)) + step.*axis;
    at = within(pulledTo) + Stretch(pulledTo - within(pulledTo));
  }
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
  dragging_ = false;
  if (!inertia || event.cancelled) StopMovement();
}

void ScrollView::OnWheel(const PointerEvent& event) {
  const float step = event.wheel * wheelStep;
  // With both axes on, the wheel scrolls vertically. Positive notches move the content down,
  // towards its top.
  content->position += OnAxes(vertical ? Vec2{0, -step} : Vec2{step, 0});
  ClampContent();
  StopMovement();
}

void ScrollView::OnLateUpdate() {
  const float seconds = Time::RealDelta();
  // Taken before the early return, so that a skipped frame's distance does not inflate a later
  // speed.
  const Vec2 dragged = std::exchange(dragged_, {});
  if (!content || seconds <= 0) return;
  if (dragging_) {
    // Moves a share of the way to the finger's speed, a third at 60 frames a second. A finger held
    // still before letting go thus lets the speed die down.
    velocity = Lerp(velocity, dragged / seconds, Clamp01(kFollowRate * seconds));
  } else {
    const Rect limits = Limits();
    for (const Axis axis : kAxes) Coast(axis, limits, seconds);
  }
  ShowBar();
  // Raised at most once a frame, whatever moved the content.
  if (std::exchange(lastPosition_, content->position) != content->position) onScroll.Raise();
}

void ScrollView::Coast(Axis axis, const Rect& limits, float seconds) {
  float& speed = velocity.*axis;
  float& at = content->position.*axis;
  // The deceleration is the share of speed kept over a second, whatever the frame rate: 0.25
  // halves it in half a second.
  speed = std::abs(speed) < kRestSpeed ? 0 : speed * std::pow(deceleration, seconds);
  at += speed * seconds;
  const float within = std::clamp(at, limits.min.*axis, limits.max.*axis);
  const float past = at - within;
  // Less than this is rounding, which must not keep the picture changing.
  if (movement == Movement::kUnrestricted || std::abs(past) < 0.01f) return;
  const bool springs = movement == Movement::kElastic && std::abs(past) > kSlack;
  // Elastic content closes the gap by a steady share: in a sixtieth of a second 50 past becomes
  // about 40. Otherwise, or within the slack, it lands on the limit and stops.
  at = within + (springs ? std::clamp(past, -kMaxStretch, kMaxStretch) * std::exp(-kSpringRate * seconds) : 0);
  speed *= springs ? std::exp(-kBrakeRate * seconds) : 0;
}

void ScrollView::ShowBar() {
  if (!bar) return;
  const Axis axis = vertical ? &Vec2::y : &Vec2::x;
  const float range = Limits().Size().*axis;
  bar->Parent()->SetActive(range > kSlack);
  if (range <= kSlack) return;
  const float view = content->Parent()->Size().*axis;
  // The bar shows the visible share: a view of 100 with 300 more to scroll gives 0.25. The minimum
  // keeps it visible for long content.
  const float length = std::max(view / (view + range), kMinBarFraction);
  // Only the part that the bar leaves free is travelled, so at position 1 its end lies exactly at
  // 1.
  bar->anchorMin.*axis = Position().*axis * (1 - length);
  bar->anchorMax.*axis = bar->anchorMin.*axis + length;
}

void ScrollView::OnDisable() {
  // Drag events that still arrive after this are ignored by OnDrag.
  dragging_ = false;
  StopMovement();
}

}  // namespace tolv::engine
