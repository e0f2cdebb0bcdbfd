/*
 * Works out where a collider's shape lies in the world and enters enabled colliders with Physics.
 * Shapes are made afresh from the object's transform at each call, so they follow moves at once.
 */
#include "engine/physics/collider.h"

#include "engine/physics/physics.h"

namespace tolv::engine {

TOLV_COMPONENT(Collider);
TOLV_COMPONENT(Body);

bool Shape::Contains(Vec2 point) const {
  // The point is turned back about the centre instead of turning the box, so a plain upright
  // rectangle can be tested.
  return IsCircle() ? Distance(point, center) <= radius
                    : Rect::Around({}, size).Contains((point - center).Rotated(-angle));
}

void Collider::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(radius, size, offset, isTrigger, layer, tag, friction, bounce);
  TOLV_FIELDS(onTriggerEnter, onTriggerStay, onTriggerExit, onCollisionEnter, onCollisionExit);
}

Shape Collider::WorldShape() const {
  const Affine toWorld = Self().ToWorld();
  const Vec2 scale{toWorld.xAxis.Length(), toWorld.yAxis.Length()};
  const Vec2 center = toWorld.Apply(Self().LocalRect().Center() + offset);
  // A circle cannot stretch, so the larger scale counts: a radius of 2 under a scale of (1, 3)
  // becomes 6.
  if (radius > 0) return Shape::Circle(center, radius * std::max(scale.x, scale.y));
  return Shape::Box(center, (size == Vec2{} ? Self().Size() : size) * scale, toWorld.xAxis.Angle());
}

Rect Collider::HitBounds() const {
  const Shape shape = WorldShape();
  if (shape.IsCircle()) return Rect{shape.center, shape.center}.Grown(shape.radius);
  return Affine::Compose(shape.center, shape.angle, {1, 1}).Bounds(Rect::Around({}, shape.size));
}

void Collider::OnEnable() { Physics::Get().Add(*this); }

void Collider::OnDisable() { Physics::Get().Remove(*this); }

void Body::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(kinematic, fixedRotation, mass, gravityScale, damping, velocity, spin);
  TOLV_OPERATIONS(AddImpulse);
}

// Adds force * step / mass to the velocity, so a steady push needs a call in each fixed step.
void Body::AddForce(Vec2 force) { AddImpulse(force * Time::kFixedStep); }

}  // namespace tolv::engine
