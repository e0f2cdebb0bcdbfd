#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Particles;
}

namespace tolv::level {

// The glitter that marks what can be used. It is off when a level opens, and follows the player's switch.
class Partical : public Component {
 public:
  void Describe(Description& d) override;
  void ChangeGlitter(bool on);

  std::vector<Ref<Object>> gameObjectList;
  // Each holds a particle effect. Those that are in view take turns to glow.
  std::vector<Ref<Object>> starEffects;
  bool hasRandromParticle = true;
  int CountofGlowAtTheSametime = 2;
  // Fewer may glow, and never as many as last time.
  bool EnableRndmGlowCount = true;
  float WaitAfterComplete = 1.5f;
  float allAnimationDelay = 0.5f;

 protected:
  void OnStart() override;

 private:
  Routine Glowing();
  std::vector<Ref<Particles>> ChooseStars();

  std::vector<Ref<Particles>> lastShown_;
  int lastCount_ = -1;
};

// Switches a level's decorative animations and particles together.
class GraphicsManager : public Component {
 public:
  void Describe(Description& d) override;
  void SetShowGraphicalEffects(bool show);
  void ChangeShowGraphicalEffects() { SetShowGraphicalEffects(!show_); }

  std::vector<Ref<Object>> AnimatorComponents;
  std::vector<Ref<Object>> ParticleSystemGameObjects;

 protected:
  void OnEnable() override { SetShowGraphicalEffects(true); }

 private:
  bool show_ = true;
};

}  // namespace tolv::level
