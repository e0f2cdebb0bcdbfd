/*
 * Does the longer calculations for angles, vectors, rectangles, affine transforms and colour text.
 * Angles are in degrees and wrap through NormalizeAngle; radians appear only around the
 * trigonometric calls. Turning a vector is done by composing a transform and applying it.
 */
#include "engine/core/geometry.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace tolv::engine {

float NormalizeAngle(float degrees) {
  const float turned = std::fmod(degrees, 360.0f);
  const float positive = turned < 0 ? turned + 360 : turned;
  // A tiny negative angle such as -1e-9 plus 360 rounds to 360 in a float, which lies outside the
  // range.
  return positive >= 360 ? 0 : positive;
}

// From 10 to 350 the turn is 340, more than half a circle, so it becomes -20.
float DeltaAngle(float from, float to) {
  const float turn = NormalizeAngle(to - from);
  return turn > 180 ? turn - 360 : turn;
}

Vec2 Vec2::Normalized() const {
  const float length = Length();
  return length > 0 ? *this / length : Vec2{};
}

float Vec2::Angle() const { return NormalizeAngle(Degrees(std::atan2(y, x))); }

Vec2 Vec2::Rotated(float degrees) const { return Affine::Compose({}, degrees, {1, 1}).Apply(*this); }

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxDistance) {
  // Arriving returns the target itself, so that no rounding remainder is left.
  return Distance(from, to) <= maxDistance ? to : from + (to - from).Normalized() * maxDistance;
}

// Rectangles that do not meet give a min beyond max, which IsEmpty reports and Overlaps relies on.
Rect Rect::Intersection(const Rect& other) const {
  return {{std::max(min.x, other.min.x), std::max(min.y, other.min.y)},
          {std::min(max.x, other.max.x), std::min(max.y, other.max.y)}};
}

Rect Rect::Union(const Rect& other) const {
  return {{std::min(min.x, other.min.x), std::min(min.y, other.min.y)},
          {std::max(max.x, other.max.x), std::max(max.y, other.max.y)}};
}

Affine Affine::Compose(Vec2 position, float degrees, Vec2 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float cosine = std::cos(Radians(degrees));
  const float sine = std::sin(Radians(degrees));
  return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
}

Affine Affine::Inverse() const {
  const float determinant = Determinant();
  if (determinant == 0) return {{}, {}, {}};
  Affine inverse{Vec2{yAxis.y, -xAxis.y} / determinant, Vec2{-yAxis.x, xAxis.x} / determinant, {}};
  // The inverse must send the old origin to zero, so its offset is that origin run through the
  // inverse axes and negated.
  inverse.origin = -inverse.ApplyToVector(origin);
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 size = rect.Size();
  // Each extent adds the absolute shares of both sides: a 4 by 2 rectangle turned by 90 degrees
  // comes out 2 by 4.
  return Rect::Around(Apply(rect.Center()), {std::abs(xAxis.x * size.x) + std::abs(yAxis.x * size.y),
                                             std::abs(xAxis.y * size.x) + std::abs(yAxis.y * size.y)});
}

std::optional<Color> Color::Parse(std::string_view text) {
  static constexpr std::pair<std::string_view, Color> kNamed[] = {
      {"white", kWhite},        {"black", kBlack},       {"clear", kClear},         {"red", Rgb(0xff0000)},
      {"green", Rgb(0x00ff00)}, {"blue", Rgb(0x0000ff)}, {"yellow", Rgb(0xffeb04)}, {"grey", Rgb(0x808080)}};
  for (const auto& [name, color] : kNamed) {
    if (name == text) return color;
  }
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  // Parsing stops at the first character that is no hex digit, so "12zz56" ends early and is
  // refused.
  if (std::from_chars(text.data(), end, bits, 16).ptr != end) return std::nullopt;
  // With eight digits the low byte is alpha: ff000080 is red with alpha 128/255.
  return text.size() == 6 ? Rgb(bits) : Rgb(bits >> 8, static_cast<float>(bits & 255) / 255);
}

}  // namespace tolv::engine
