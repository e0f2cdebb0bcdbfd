#pragma once

#include "engine/ui/pointer_handlers.h"

namespace tolv::engine {

// A shape in world space: a circle, or a box that may be turned.
struct Shape {
  static Shape Circle(Vec2 center, float radius) { return {.center = center, .radius = radius}; }
  static Shape Box(Vec2 center, Vec2 size, float angle = 0) { return {.center = center, .size = size, .angle = angle}; }

  bool operator==(const Shape&) const = default;
  bool IsCircle() const { return radius > 0; }
  bool Contains(Vec2 point) const;

  Vec2 center;
  Vec2 size;
  float angle = 0;
  float radius = 0;
};

// Gives its object a shape, for the pointer, queries, triggers and collisions. Two colliders only meet if one has a
// Body.
class Collider : public Component, public HitShape {
 public:
  void Describe(Description& d) override;

  // As the object stands now.
  Shape WorldShape() const;
  bool Hits(Vec2 worldPoint) const override { return WorldShape().Contains(worldPoint); }
  Rect HitBounds() const override;

  // A circle if above zero. Otherwise a box, as large as the object unless `size` says.
  float radius = 0;
  Vec2 size;
  Vec2 offset;
  // Others pass through it.
  bool isTrigger = false;
  int layer = 0;  // 0 to 31
  std::string tag;
  float friction = 0.4f;
  float bounce = 0;

  // Each hands on the other collider. They are raised in the fixed step.
  Event<Collider&> onTriggerEnter, onTriggerStay, onTriggerExit;
  Event<Collider&> onCollisionEnter, onCollisionExit;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// Lets the simulation move an object that has a Collider. Moving the object by hand is always allowed.
class Body : public Component {
 public:
  void Describe(Description& d) override;

  void AddImpulse(Vec2 impulse) { velocity += impulse / mass; }
  // For one fixed step.
  void AddForce(Vec2 force);

  // Follows its velocity and nothing else.
  bool kinematic = false;
  bool fixedRotation = false;
  float mass = 1;
  float gravityScale = 1;
  float damping = 0;
  Vec2 velocity;   // units a second
  float spin = 0;  // degrees a second
};

}  // namespace tolv::engine
