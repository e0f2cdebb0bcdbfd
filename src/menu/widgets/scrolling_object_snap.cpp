/*
 * Waits each frame until no drag is on and the scroll has slowed, then takes over from the scroll
 * view and moves the row, faster each frame, to the nearest whole item.
 */
#include "menu/widgets/scrolling_object_snap.h"

#include <algorithm>
#include <cmath>

namespace tolv::menu {
namespace {

constexpr float kRestingSpeed = 200;

}  // namespace

TOLV_COMPONENT(ScrollingObjectSnap);

void ScrollingObjectSnap::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(scrollView, row, SnapForce);
}

float ScrollingObjectSnap::Target() const {
  const Object& content = row->Self();
  const float pitch = content.Child(0).Size().x + row->spacing;
  const float overhang = std::max(0.0f, content.Size().x - content.Parent()->Size().x);
  // With a pitch of 100 and an overhang of 260, x = -130 goes to -100, and -255 goes to -260
  // rather than -300, which would leave a gap after the last item.
  return std::clamp(std::nearbyint(content.position.x / pitch) * pitch, -overhang, 0.0f);
}

void ScrollingObjectSnap::OnUpdate() {
  if (scrollView->IsDragging() || std::abs(scrollView->velocity.x) > kRestingSpeed) {
    snapped_ = false;
    snapSpeed_ = 0;
    return;
  }
  if (snapped_) return;

  scrollView->StopMovement();
  snapSpeed_ += SnapForce * Time::Delta();
  const float target = Target();
  float& x = row->Self().position.x;
  // A distance no longer than this frame's step is closed exactly, so the row can't swing past its
  // target.
  snapped_ = std::abs(target - x) <= snapSpeed_;
  x = snapped_ ? target : x + std::copysign(snapSpeed_, target - x);
}

}  // namespace tolv::menu
