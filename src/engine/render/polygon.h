#pragma once

#include <vector>

#include "engine/core/geometry.h"

namespace tolv::engine {

// The corners of a convex shape, going round either way.
using Polygon = std::vector<Vec2>;

// A radius of half the shorter side or more gives a circle or a capsule.
Polygon OutlineOf(const Rect& rect, float cornerRadius = 0);
Polygon Transformed(Polygon polygon, const Affine& transform);
// Empty if they share nothing.
Polygon Intersection(Polygon polygon, const Polygon& other);
Rect BoundsOf(const Polygon& polygon);
float AreaOf(const Polygon& polygon);

}  // namespace tolv::engine
