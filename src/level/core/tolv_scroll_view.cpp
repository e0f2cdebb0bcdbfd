/*
 * Input only sets a target zoom and a focus, through ZoomAt; OnUpdate then eases the content's
 * scale towards that target frame by frame and moves the content so that the focus stays put.
 * Pinches are polled in OnUpdate, while wheel, drags and releases arrive as events. A pinch also
 * blocks panning and double taps until the fingers are up.
 */
#include "level/core/tolv_scroll_view.h"

#include <algorithm>

#include "engine/ui/pointer.h"

namespace tolv::level {
namespace {

constexpr float kZoomPerNotch = 0.1f;
constexpr float kSettled = 0.001f;
constexpr float kDoubleTapSeconds = 0.5f;
constexpr float kDoubleTapReach = 100;
// A double tap turns the zoom round only from this near to either limit.
constexpr float kDoubleTapMargin = 0.25f;

}  // namespace

TOLV_COMPONENT(TolvScrollView);

TolvScrollView::TolvScrollView() {
  horizontal = true;
  movement = Movement::kClamped;
}

void TolvScrollView::Describe(Description& d) {
  ScrollView::Describe(d);
  TOLV_FIELDS(minZoom, maxZoom, zoomLerpSpeed, canDoubleTapZoom, OnPinchZoom);
  TOLV_OPERATIONS(RevertPinchZoom);
}

void TolvScrollView::OnLoad(Problems& problems) {
  ScrollView::OnLoad(problems);
  if (content) initialPosition_ = content->position;
}

void TolvScrollView::OnCreate() {
  Pointer::Get().anyUp.Add(this, [this](const PointerEvent& event) { OnRelease(event); });
}

void TolvScrollView::RevertPinchZoom() {
  // Target and scale are set together, so OnUpdate finds nothing left to ease.
  currentZoom_ = minZoom;
  content->scale = {minZoom, minZoom};
  content->position = initialPosition_;
  StopMovement();
}

void TolvScrollView::ZoomAt(Vec2 worldPoint, float zoom) {
  focus_ = worldPoint;
  currentZoom_ = std::clamp(zoom, minZoom, maxZoom);
}

void TolvScrollView::OnDrag(const PointerEvent& event) {
  if (!blockPan_) ScrollView::OnDrag(event);
}

void TolvScrollView::OnWheel(const PointerEvent& event) {
  ZoomAt(event.position, (1 + event.wheel * kZoomPerNotch) * currentZoom_);
}

void TolvScrollView::OnRelease(const PointerEvent& event) {
  const bool tap = event.primary && !event.cancelled && !event.dragged && !blockPan_;
  if (!canDoubleTapZoom || !IsLive() || !tap || !IsOver(event.pressed)) return;
  // The first tap only opens the window. A second one closes it whatever comes of it, so a tap
  // that lands too far off does not count as a new first tap.
  if (!doubleTapWindow_.IsRunning()) {
    firstTap_ = event.position;
    doubleTapWindow_ = After(kDoubleTapSeconds, [] {});
    return;
  }
  doubleTapWindow_.Stop();
  if (Distance(firstTap_, event.position) >= kDoubleTapReach) return;
  // With limits 1 and 2, a zoom below 1.25 goes to 2 and one above 1.75 goes to 1; in between,
  // nothing happens.
  if (currentZoom_ < minZoom + kDoubleTapMargin) {
    ZoomAt(event.position, maxZoom);
  } else if (currentZoom_ > maxZoom - kDoubleTapMargin) {
    ZoomAt(event.position, minZoom);
  }
}

void TolvScrollView::FollowPinch() {
  const Pointer& pointer = Pointer::Get();
  if (pointer.TouchCount() != 2) {
    pinchDistance_ = 0;
    blockPan_ = blockPan_ && pointer.IsDown();
    return;
  }
  const Vec2 first = pointer.TouchPosition(0);
  const Vec2 second = pointer.TouchPosition(1);
  // Measured against the pinch's start, not the last frame: fingers that go from 200 to 300 apart
  // turn a zoom of 1 into 1.5.
  if (pinchDistance_ > 0) return ZoomAt(focus_, pinchZoom_ * Distance(first, second) / pinchDistance_);
  if (!IsOver(pointer.TargetAt(first)) || !IsOver(pointer.TargetAt(second))) return;
  pinchDistance_ = Distance(first, second);
  pinchZoom_ = currentZoom_;
  focus_ = (first + second) / 2;
  blockPan_ = true;
  OnPinchZoom.Raise();
}

void TolvScrollView::OnUpdate() {
  FollowPinch();
  const float shown = content->scale.x;
  if (shown == currentZoom_) return;
  // Easing alone only draws nearer, so the last step snaps to the target and the test above can
  // end the work.
  const bool settled = std::abs(shown - currentZoom_) <= kSettled;
  if (!settled) OnPinchZoom.Raise();
  const float scale = settled ? currentZoom_ : Lerp(shown, currentZoom_, Clamp01(zoomLerpSpeed * Time::Delta()));
  // Taken before the scale changes. With the content at 0 and the focus at 100, going from scale 1
  // to 1.5 carries that point to 150, so the content moves by -50.
  const Vec2 held = content->WorldToLocal(focus_);
  content->scale = {scale, scale};
  content->SetWorldPosition(content->WorldPosition() + focus_ - content->ToWorld().Apply(held));
  ClampContent();
}

}  // namespace tolv::level
