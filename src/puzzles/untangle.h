#pragma once

#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace tolv::puzzles {

// Points on a board of places, joined in a chain by lines; a swipe moves a point to the free neighbouring place that
// it points at, one of eight. Solved when no two lines cross and every point stands on a target. A place is a cell of
// `rows`: '.' a place, 'o' a target, anything else none. Neighbouring cells are a unit apart, x to the right and y up.
// The component Untangle plays it.
using engine::Vec2;

struct UntangleRules {
  // Shorter swipes, in units, move nothing.
  static constexpr float kShortestSwipe = 0.5f;

  // Of a swipe: 0 right, then anticlockwise in eighths (1 top right, 2 up ... 7 bottom right); -1 if too short.
  static int Direction(Vec2 swipe);
  // Whether two segments cross. Touching at an end, or lying along each other, is no crossing.
  static bool Cross(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);
  // The drawn course of a wire from `from` to `to`: straight, unless a post stands on it (its middle within a tenth of
  // `clearance` of the line, between the ends); then the wire bows out in a curve of kWireCorners corners, on the side
  // away from `middle`, keeping `clearance` from the middle of every such post. Only the drawing bows: crossings are
  // judged on the straight line. So a wire that passes a post is plainly not joined to it, nor to a wire along it.
  static std::vector<Vec2> WirePath(Vec2 from, Vec2 to, const std::vector<Vec2>& posts, Vec2 middle, float clearance);
  static constexpr size_t kWireCorners = 9;

  // The place a swipe would take the point to, or -1: none there, or taken.
  int Target(size_t point, Vec2 swipe) const;
  bool Move(size_t point, Vec2 swipe);
  bool IsTangled() const;
  bool IsSolved() const;
  bool IsPlace(int cell) const;
  bool IsTarget(int cell) const;
  Vec2 PlaceOf(int cell) const;
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }

  std::vector<std::string> rows;
  // The cell of each point.
  std::vector<int> points;
  // A line joins each two points that follow each other here.
  std::vector<int> chain;
};

}  // namespace tolv::puzzles
