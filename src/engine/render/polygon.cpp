#include "engine/render/polygon.h"

#include <algorithm>

namespace tolv::engine {
namespace {

constexpr int kStepsPerCorner = 12;
// The direction of a shorter edge is mostly rounding error.
constexpr float kShortestEdge = 0.01f;
// A corner this near a line is on it. Cutting twice along one line would otherwise add corners and sliver triangles,
// and some drivers then leave out the whole picture.
constexpr float kOnTheLine = 0.002f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float SignedArea(const Polygon& polygon) {
  float twice = 0;
  for (std::size_t i = 2; i < polygon.size(); ++i) twice += Cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
  return twice / 2;
}

// Keeps what lies to the left of the line through `from` along `direction`.
void KeepLeft(Polygon& polygon, Vec2 from, Vec2 direction) {
  const Vec2 along = direction.Normalized();
  const auto side = [&](Vec2 point) {
    const float distance = Cross(along, point - from);
    return std::abs(distance) < kOnTheLine ? 0 : distance;
  };
  if (std::ranges::all_of(polygon, [&](Vec2 point) { return side(point) >= 0; })) return;
  Polygon kept;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Vec2 a = polygon[i];
    const Vec2 b = polygon[(i + 1) % polygon.size()];
    if (side(a) >= 0) kept.push_back(a);
    if (side(a) * side(b) < 0) kept.push_back(Lerp(a, b, side(a) / (side(a) - side(b))));
  }
  polygon = std::move(kept);
}

}  // namespace

Polygon OutlineOf(const Rect& rect, float cornerRadius) {
  const float radius = std::min({cornerRadius, rect.Size().x / 2, rect.Size().y / 2});
  if (radius <= 0) return {rect.min, {rect.max.x, rect.min.y}, rect.max, {rect.min.x, rect.max.y}};

  Polygon outline;
  float angle = 180;
  for (const Vec2 center : OutlineOf(rect.Grown(-radius))) {
    for (int step = 0; step <= kStepsPerCorner; ++step) {
      outline.push_back(center + Vec2{radius, 0}.Rotated(angle + 90.0f * step / kStepsPerCorner));
    }
    angle += 90;
  }
  return outline;
}

Polygon Transformed(Polygon polygon, const Affine& transform) {
  for (Vec2& point : polygon) point = transform.Apply(point);
  return polygon;
}

Polygon Intersection(Polygon polygon, const Polygon& other) {
  const float area = SignedArea(other);
  if (area == 0) return {};
  for (std::size_t i = 0; i < other.size(); ++i) {
    const Vec2 edge = other[(i + 1) % other.size()] - other[i];
    if (edge.Length() >= kShortestEdge) KeepLeft(polygon, other[i], area > 0 ? edge : -edge);
  }
  if (polygon.size() < 3) polygon.clear();
  return polygon;
}

Rect BoundsOf(const Polygon& polygon) {
  if (polygon.empty()) return {};
  Rect bounds{polygon[0], polygon[0]};
  for (const Vec2 point : polygon) bounds = bounds.Union({point, point});
  return bounds;
}

float AreaOf(const Polygon& polygon) { return std::abs(SignedArea(polygon)); }

}  // namespace tolv::engine
