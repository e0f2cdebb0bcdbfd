/*
 * Runs one fixed step of the physics and keeps one body in the library's world for each collider
 * it is given. Step drops the entries whose collider is gone, adds new ones, pushes the state of
 * the objects in, advances the world and pulls the results out. Entry.shape links one step to the
 * next: Pull records where it left the collider, so the next Push places the body anew only if
 * something else has moved or reshaped it.
 */
#include "engine/physics/simulation.h"

#include <algorithm>

namespace tolv::engine {
namespace {

// The library cannot handle a shape without area.
constexpr float kLeastMetres = 0.001f;

Body* LiveBody(const Collider& collider) {
  Body* body = collider.Self().Get<Body>();
  return body && body->IsLive() ? body : nullptr;
}

// Place and angle do not count, so an object that only moves or turns keeps its fixture.
bool IsResized(const Shape& a, const Shape& b) {
  return Distance(a.size, b.size) + std::abs(a.radius - b.radius) > 0.01f;
}

}  // namespace

PlacedShape::PlacedShape(const Shape& shape)
    : place(ToMetres(shape.center), b2Rot(Radians(shape.angle))), isCircle_(shape.IsCircle()) {
  const b2Vec2 half = ToMetres(shape.size / 2);
  circle_.m_radius = shape.radius / kUnitsPerMetre;
  // SetAsBox takes half extents: 96 by 192 units become 0.5 and 1 metre.
  box_.SetAsBox(std::max(half.x, kLeastMetres), std::max(half.y, kLeastMetres));
}

void Simulation::Step(const std::vector<Collider*>& colliders) {
  std::erase_if(entries_, [this](const Entry& entry) {
    const bool gone = !entry.collider || !entry.collider->IsLive();
    if (gone) world_.DestroyBody(entry.body);
    return gone;
  });
  for (Collider* collider : colliders) {
    if (std::ranges::any_of(entries_, [&](const Entry& entry) { return entry.collider == collider; })) continue;
    const b2BodyDef definition;
    entries_.push_back({collider, world_.CreateBody(&definition), {}});
  }
  for (Entry& entry : entries_) Push(entry);
  world_.SetGravity(ToMetres(PhysicsRules::Current().gravity));
  world_.Step(Time::kFixedStep, 8, 3);
  for (Entry& entry : entries_) Pull(entry);
}

void Simulation::Push(Entry& entry) {
  const Collider& collider = *entry.collider;
  const Body* body = LiveBody(collider);
  const Shape shape = collider.WorldShape();
  b2Body& simulated = *entry.body;
  simulated.SetType(!body ? b2_staticBody : body->kinematic ? b2_kinematicBody : b2_dynamicBody);
  if (!simulated.GetFixtureList() || IsResized(shape, entry.shape)) {
    if (simulated.GetFixtureList()) simulated.DestroyFixture(simulated.GetFixtureList());
    simulated.CreateFixture(PlacedShape(shape).Outline(), 1);
  }
  b2Fixture& fixture = *simulated.GetFixtureList();
  fixture.SetSensor(collider.isTrigger);
  fixture.SetFriction(collider.friction);
  fixture.SetRestitution(collider.bounce);
  if (shape != entry.shape) {
    simulated.SetTransform(ToMetres(shape.center), Radians(shape.angle));
    // SetTransform alone does not wake a sleeping body.
    simulated.SetAwake(true);
    entry.shape = shape;
  }
  if (!body) return;
  simulated.SetFixedRotation(body->fixedRotation);
  // Mass is proportional to density, so scaling one sets the other: a mass of 2 at density 1,
  // wanted as 5, needs 1 * 5 / 2 = 2.5. Static and kinematic bodies have no mass here and are
  // passed over.
  if (simulated.GetMass() > 0) {
    fixture.SetDensity(fixture.GetDensity() * std::max(body->mass, kLeastMetres) / simulated.GetMass());
    simulated.ResetMassData();
  }
  simulated.SetGravityScale(body->gravityScale);
  simulated.SetLinearDamping(body->damping);
  simulated.SetLinearVelocity(ToMetres(body->velocity));
  simulated.SetAngularVelocity(Radians(body->spin));
}

void Simulation::Pull(Entry& entry) {
  Body* body = LiveBody(*entry.collider);
  if (!body) return;
  body->velocity = ToUnits(entry.body->GetLinearVelocity());
  body->spin = Degrees(entry.body->GetAngularVelocity());
  // What is at rest is not touched, so that rounding cannot make it creep.
  const Vec2 center = ToUnits(entry.body->GetPosition());
  if (Distance(center, entry.shape.center) < 0.001f && body->spin == 0) return;
  Object& object = body->Self();
  object.angle += body->spin * Time::kFixedStep;
  // The new angle may have moved the centre of a collider that sits off its object, so WorldShape
  // is asked again after turning, and the object shifts by the difference that is left.
  object.SetWorldPosition(object.WorldPosition() + center - entry.collider->WorldShape().center);
  entry.shape = entry.collider->WorldShape();
}

}  // namespace tolv::engine
