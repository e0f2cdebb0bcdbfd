/*
 * Compares the marker's world bounds with those of the listed objects each frame, and starts a
 * scale tween only for an object whose overlap has changed since the last frame.
 */
#include "menu/widgets/ui_collision_detector.h"

namespace tolv::menu {
namespace {

// Edges that only touch do not count.
bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

}  // namespace

TOLV_COMPONENT(UICollisionDetector);

void UICollisionDetector::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(imagesToCheck, scaleSpeed, targetScaleOnEnter, targetScaleOnExit);
}

void UICollisionDetector::OnUpdate() {
  const Rect marker = Self().WorldBounds();
  // New entries are false, so an object that lies under the marker from the start is enlarged on
  // the first update.
  overlapping_.resize(imagesToCheck.size());
  for (size_t i = 0; i < imagesToCheck.size(); ++i) {
    Object* image = imagesToCheck[i];
    const bool overlaps = Overlap(marker, image->WorldBounds());
    if (overlaps == overlapping_[i]) continue;
    overlapping_[i] = overlaps;
    // The speed is the inverse of the duration: 5 gives 0.2.
    tween::Scale(this, image, overlaps ? targetScaleOnEnter : targetScaleOnExit, 1 / scaleSpeed).SetEase(Ease::kLinear);
  }
}

}  // namespace tolv::menu
