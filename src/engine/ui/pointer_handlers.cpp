/*
 * Tests points against an object's rectangle, grown by the padding and optionally narrowed to its
 * ellipse.
 */
#include "engine/ui/pointer_handlers.h"

namespace tolv::engine {

TOLV_COMPONENT(HitArea);
TOLV_COMPONENT(Blocker);
TOLV_COMPONENT(KeepClear);

void HitArea::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(padding, round);
  d.Shorthand("padding");
}

bool HitArea::Hits(Vec2 worldPoint) const {
  const Rect area = Self().LocalRect().Grown(padding);
  const Vec2 local = Self().WorldToLocal(worldPoint);
  // Rejecting an empty area first also keeps the divisions below from dividing by zero.
  if (area.IsEmpty() || !area.Contains(local)) return false;
  const Vec2 offset = local - area.Center();
  // Scales the ellipse to a circle of radius 0.5: in a 200 by 100 area, offset (60, 30) gives
  // length 0.42 and hits; the corner (100, 50) gives 0.71 and misses.
  return !round || Vec2{offset.x / area.Size().x, offset.y / area.Size().y}.Length() <= 0.5f;
}

Rect HitArea::HitBounds() const { return Self().ToWorld().Bounds(Self().LocalRect().Grown(padding)); }

}  // namespace tolv::engine
