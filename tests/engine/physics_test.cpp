/*
 * Builds colliders from YAML and checks what casts report and which contact events fire. The cast
 * test asks Physics directly without running a frame, while the contact test moves bodies and runs
 * frames so that their listeners are called.
 */
#include "engine/physics/physics.h"

#include "engine/scene_fixture.h"

namespace tolv::engine {
namespace {

using PhysicsTest = SceneFixture;

// Distances are divided by 10 and rounded, which keeps the expected text short and hides small
// errors.
std::string Names(const std::vector<CastHit>& hits) {
  std::string names;
  for (const CastHit& hit : hits)
    names += fmt::format("{}@{} ", hit.collider->Self().name, RoundToInt(hit.distance / 10));
  return names;
}

TEST_F(PhysicsTest, CastsAreSortedStartInsideAndSeeFreshTransforms) {
  Object& root = Make(R"(
children:
  far: {at: [500, 0], Collider: {radius: 50, layer: 3}}
  near: {at: [200, 900], size: [100, 100], Collider: {}}
  home: {size: [40, 40], Collider: {}})");
  const Physics& physics = Physics::Get();
  // No frame runs after this move, yet the ray must meet the object at its new place. Its near
  // edge is 200 - 50 = 150, written as 15.
  root.At("near").position.y = 0;
  EXPECT_EQ(Names(physics.RayAll({}, {1, 0}, 1000)), "home@0 near@15 far@45 ");
  EXPECT_EQ(Names(physics.RayAll({}, {1, 0}, 1000, 1 << 3)), "far@45 ");
  world_.Scene().Add<PhysicsRules>().castsStartInColliders = false;
  // The circle's radius shortens the way to 150 - 30 = 120, and the object it starts in is now
  // left out.
  EXPECT_EQ(Names(physics.CastAll(Shape::Circle({}, 30), {1, 0}, 300)), "near@12 ");
  EXPECT_EQ(physics.OverlapPoint({}).size(), 1);
}

TEST_F(PhysicsTest, TriggersFireBetweenBodiesMovedByHandAndAFallingBodyComesToRest) {
  Object& root = Make(R"(
children:
  gate: {at: [500, 0], size: [50, 50], Collider: {isTrigger: true}}
  token: {at: [800, 0], size: [50, 50], Collider: {}, Body: {kinematic: true}}
  floor: {at: [0, -200], size: [400, 100], Collider: {}}
  ball: {Collider: {radius: 20}, Body: {}})");
  std::string seen;
  Collider& gate = *root.At("gate").Get<Collider>();
  gate.onTriggerEnter.Add(&root, [&](Collider& other) { seen += "+" + other.Self().name; });
  gate.onTriggerExit.Add(&root, [&](Collider& other) { seen += "-" + other.Self().name; });
  root.At("floor").Get<Collider>()->onCollisionEnter.Add(&root, [&](Collider&) { seen += " landed"; });
  // Moving from 520 to 510 stays within the gate, so it must not enter twice.
  for (const float x : {520.0f, 510.0f, 800.0f}) {
    root.At("token").position.x = x;
    Run();
  }
  Run(2);
  EXPECT_EQ(seen, "+token-token landed");
  // The floor's top is at -150, and the ball's radius of 20 leaves its centre at -130.
  EXPECT_NEAR(root.At("ball").position.y, -130, 2);
}

}  // namespace
}  // namespace tolv::engine
