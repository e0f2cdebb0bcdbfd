/*
 * Answers point, overlap, ray and shape-cast queries over the colliders, and raises their trigger
 * and collision events. Queries first narrow the colliders by layer and then place each shape as
 * its object stands at that moment, so they do not depend on the last step. In each fixed step the
 * simulation runs first, then the touching pairs are found anew and compared with those of the
 * step before. The difference between the two lists decides which events are raised.
 */
#include "engine/physics/physics.h"

#include <box2d/b2_distance.h>

#include <algorithm>

#include "engine/physics/simulation.h"

namespace tolv::engine {
namespace {

// Longer casts, endless ones included, are cut to this, which is far beyond any scene.
constexpr float kLongestCast = 1e5f;

std::vector<CastHit> NearestFirst(std::vector<CastHit> hits) {
  // Stable, so hits at the same distance keep the order of the colliders.
  std::ranges::stable_sort(hits, {}, &CastHit::distance);
  return hits;
}

void Tell(const Ref<Collider>& first, const Ref<Collider>& second, Event<Collider&> Collider::*event) {
  // Contacts are held from one step to the next; if either side is empty by then, neither is told.
  if (!first || !second) return;
  (first.Get()->*event).Raise(*second);
  (second.Get()->*event).Raise(*first);
}

}  // namespace

TOLV_COMPONENT(PhysicsRules);

void PhysicsRules::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(gravity, castsStartInColliders);
}

const PhysicsRules& PhysicsRules::Current() {
  static const PhysicsRules kDefaults;
  // Looked up at each call, so a change of scene or rules takes effect at once. A scene without
  // rules gets the defaults.
  const PhysicsRules* rules = World::Get().Scene().Get<PhysicsRules>();
  return rules ? *rules : kDefaults;
}

Physics::Physics() : simulation_(std::make_unique<Simulation>()) {}
Physics::~Physics() = default;

std::vector<Collider*> Physics::OnLayers(LayerMask layers) const {
  std::vector<Collider*> found = colliders_;
  // Bit n of the mask stands for layer n: a mask of 8 lets layer 3 through, as 8 >> 3 & 1 is 1.
  // The & 31 keeps the shift within 32 bits.
  std::erase_if(found, [layers](const Collider* collider) { return (layers >> (collider->layer & 31) & 1) == 0; });
  return found;
}

std::vector<Collider*> Physics::OverlapPoint(Vec2 point, LayerMask layers) const {
  std::vector<Collider*> found = OnLayers(layers);
  std::erase_if(found, [point](const Collider* collider) { return !collider->WorldShape().Contains(point); });
  return found;
}

std::vector<Collider*> Physics::Overlap(const Shape& shape, LayerMask layers) const {
  // Placed once, outside the loop, as it is the same for each collider.
  const PlacedShape probe(shape);
  std::vector<Collider*> found = OnLayers(layers);
  std::erase_if(found, [&](const Collider* collider) { return !probe.Overlaps(PlacedShape(collider->WorldShape())); });
  return found;
}

std::vector<CastHit> Physics::RayAll(Vec2 origin, Vec2 direction, float distance, LayerMask layers) const {
  // The direction only gives the way, not the length. The cut also keeps an infinite distance from
  // reaching the arithmetic below.
  const Vec2 path = direction.Normalized() * std::min(distance, kLongestCast);
  std::vector<CastHit> hits;
  for (Collider* collider : OnLayers(layers)) {
    const Shape shape = collider->WorldShape();
    const PlacedShape placed(shape);
    b2RayCastOutput hit;
    // A start inside a shape is settled first, because the library's ray cast finds no hit from
    // inside a polygon. If such hits are wanted, they have distance 0 and a normal that points
    // back along the ray.
    if (shape.Contains(origin)) {
      if (PhysicsRules::Current().castsStartInColliders) hits.push_back({collider, origin, -path.Normalized(), 0});
    } else if (placed.Outline()->RayCast(&hit, {ToMetres(origin), ToMetres(origin + path), 1}, placed.place, 0)) {
      // The fraction is a share of the path and has no unit, so it applies to game units though
      // the cast ran in metres: 0.25 of a path of 200 is a distance of 50.
      hits.push_back(
          {collider, origin + path * hit.fraction, {hit.normal.x, hit.normal.y}, path.Length() * hit.fraction});
    }
  }
  return NearestFirst(std::move(hits));
}

std::optional<CastHit> Physics::Ray(Vec2 origin, Vec2 direction, float distance, LayerMask layers) const {
  // The hits are sorted, so the first is the nearest.
  const std::vector<CastHit> hits = RayAll(origin, direction, distance, layers);
  return hits.empty() ? std::nullopt : std::optional(hits.front());
}

std::vector<CastHit> Physics::CastAll(const Shape& shape, Vec2 direction, float distance, LayerMask layers) const {
  const Vec2 path = direction.Normalized() * std::min(distance, kLongestCast);
  const PlacedShape moving(shape);
  std::vector<CastHit> hits;
  for (Collider* collider : OnLayers(layers)) {
    const PlacedShape fixed(collider->WorldShape());
    // Shapes that overlap at the start are handled here and never reach the cast. Their hit has
    // distance 0 and gives the moving shape's centre as its point.
    if (fixed.Overlaps(moving)) {
      if (PhysicsRules::Current().castsStartInColliders)
        hits.push_back({collider, shape.center, -path.Normalized(), 0});
      continue;
    }
    b2ShapeCastInput cast{.transformA = fixed.place, .transformB = moving.place, .translationB = ToMetres(path)};
    // The proxies point into the outlines instead of copying them, so both placed shapes must live
    // until the cast is done.
    cast.proxyA.Set(fixed.Outline(), 0);
    cast.proxyB.Set(moving.Outline(), 0);
    if (b2ShapeCastOutput hit; b2ShapeCast(&hit, &cast)) {
      // The hit point comes back in metres and is converted; lambda is a share of the path, like a
      // ray's fraction.
      hits.push_back({collider, ToUnits(hit.point), {hit.normal.x, hit.normal.y}, path.Length() * hit.lambda});
    }
  }
  return NearestFirst(std::move(hits));
}

// Worked out here and not by the library, which reports nothing between bodies that only their transforms move.
std::vector<Physics::Contact> Physics::FindContacts() const {
  // Shapes and Body lookups are gathered once for each collider, in the order of colliders_, so
  // the pair loop can use the same index for all three lists.
  std::vector<PlacedShape> shapes;
  std::vector<bool> moves;
  for (const Collider* collider : colliders_) {
    shapes.emplace_back(collider->WorldShape());
    moves.push_back(collider->Self().FindAbove<Body>() != nullptr);
  }
  std::vector<Contact> contacts;
  for (size_t a = 0; a < shapes.size(); ++a) {
    // Starting at a + 1 gives each pair once and no collider with itself: four colliders make six
    // pairs. The earlier collider is always `first`, which the comparison between steps relies on.
    for (size_t b = a + 1; b < shapes.size(); ++b) {
      // The Body test comes first, as it is far cheaper than the overlap test.
      if (!(moves[a] || moves[b]) || !shapes[a].Overlaps(shapes[b])) continue;
      contacts.push_back({colliders_[a], colliders_[b], colliders_[a]->isTrigger || colliders_[b]->isTrigger});
    }
  }
  return contacts;
}

void Physics::OnFixedUpdate() {
  simulation_->Step(colliders_);
  // The new contacts are found before the old list is handed over, so `before` and contacts_
  // describe two steps in a row.
  const std::vector<Contact> before = std::exchange(contacts_, FindContacts());
  const auto isAmong = [](const Contact& contact, const std::vector<Contact>& contacts) {
    return std::ranges::any_of(contacts, [&](const Contact& other) {
      return other.first.Get() == contact.first.Get() && other.second.Get() == contact.second.Get();
    });
  };
  // Endings are told before beginnings, so a collider that passes from one neighbour to another in
  // a single step hears of the exit first.
  for (const Contact& contact : before) {
    if (isAmong(contact, contacts_)) continue;
    // The pair no longer touches, so whether it was a trigger is taken from the old record.
    Tell(contact.first, contact.second, contact.trigger ? &Collider::onTriggerExit : &Collider::onCollisionExit);
  }
  for (const Contact& contact : contacts_) {
    if (!isAmong(contact, before)) {
      Tell(contact.first, contact.second, contact.trigger ? &Collider::onTriggerEnter : &Collider::onCollisionEnter);
    } else if (contact.trigger) {
      Tell(contact.first, contact.second, &Collider::onTriggerStay);
    }
  }
}

}  // namespace tolv::engine
