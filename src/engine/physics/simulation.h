#pragma once

// The physics library's side of things. For the sources of this folder only.

#include <box2d/box2d.h>

#include "engine/physics/physics.h"

namespace tolv::engine {

inline b2Vec2 ToMetres(Vec2 units) { return {units.x / kUnitsPerMetre, units.y / kUnitsPerMetre}; }
inline Vec2 ToUnits(b2Vec2 metres) { return Vec2{metres.x, metres.y} * kUnitsPerMetre; }

// A Shape as the library wants it: about its own origin, and placed by a transform.
class PlacedShape {
 public:
  explicit PlacedShape(const Shape& shape);
  const b2Shape* Outline() const { return isCircle_ ? static_cast<const b2Shape*>(&circle_) : &box_; }
  bool Overlaps(const PlacedShape& other) const {
    return b2TestOverlap(Outline(), 0, other.Outline(), 0, place, other.place);
  }

  b2Transform place;

 private:
  bool isCircle_;
  b2CircleShape circle_;
  b2PolygonShape box_;
};

// Moves the objects that have a Body. The objects are the truth: each step starts from where they stand.
class Simulation {
 public:
  void Step(const std::vector<Collider*>& colliders);

 private:
  struct Entry {
    Ref<Collider> collider;
    b2Body* body;
    Shape shape;  // As it was after the last step.
  };

  void Push(Entry& entry);
  static void Pull(Entry& entry);

  b2World world_{b2Vec2_zero};
  std::vector<Entry> entries_;
};

}  // namespace tolv::engine
