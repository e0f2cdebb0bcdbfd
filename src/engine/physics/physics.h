#pragma once

#include "engine/physics/collider.h"
#include "engine/scene/world.h"

namespace tolv::engine {

class Simulation;

// Scenes are 20 metres across.
inline constexpr float kUnitsPerMetre = 96;

// Bit n admits the colliders of layer n.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};

struct CastHit {
  Ref<Collider> collider;
  Vec2 point;
  Vec2 normal;
  float distance = 0;
};

// Queries over the live colliders, which see every object where it stands at the time of the call, and the fixed step
// that moves bodies and reports contacts.
class Physics : public Service {
 public:
  Physics();
  ~Physics() override;
  static Physics& Get() { return World::Get().GetService<Physics>(); }

  std::vector<Collider*> OverlapPoint(Vec2 point, LayerMask layers = kAllLayers) const;
  std::vector<Collider*> Overlap(const Shape& shape, LayerMask layers = kAllLayers) const;
  // Nearest first. A collider that holds the start is hit at distance 0, unless the scene's PhysicsRules say no.
  std::vector<CastHit> RayAll(Vec2 origin, Vec2 direction, float distance, LayerMask layers = kAllLayers) const;
  std::vector<CastHit> CastAll(const Shape& shape, Vec2 direction, float distance, LayerMask layers = kAllLayers) const;
  std::optional<CastHit> Ray(Vec2 origin, Vec2 direction, float distance, LayerMask layers = kAllLayers) const;

  void OnFixedUpdate() override;

 private:
  friend class Collider;
  struct Contact {
    Ref<Collider> first;
    Ref<Collider> second;
    bool trigger;
  };

  void Add(Collider& collider) { colliders_.push_back(&collider); }
  void Remove(Collider& collider) { std::erase(colliders_, &collider); }
  std::vector<Collider*> OnLayers(LayerMask layers) const;
  std::vector<Contact> FindContacts() const;

  std::vector<Collider*> colliders_;  // Each takes itself out when it is disabled.
  std::vector<Contact> contacts_;
  std::unique_ptr<Simulation> simulation_;
};

// A scene's own physics.
class PhysicsRules : public Component {
 public:
  void Describe(Description& d) override;
  // Those of the scene, or the defaults.
  static const PhysicsRules& Current();

  Vec2 gravity{0, -9.81f * kUnitsPerMetre};
  bool castsStartInColliders = true;
};

}  // namespace tolv::engine
