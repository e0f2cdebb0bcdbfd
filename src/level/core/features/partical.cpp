/*
 * Switches sets of objects on and off together, and keeps the star effects glowing in turn while
 * the glitter is on. ChangeGlitter stops the old routine before it starts another, so repeated
 * calls do not leave two running. Glowing then repeats three steps: wait, play the stars from
 * ChooseStars, and wait until they have finished.
 */
#include "level/core/features/partical.h"

#include <algorithm>

#include "data/data_manager.h"
#include "engine/anim/animator.h"
#include "engine/render/particles.h"
#include "level/core/save/level_records.h"

namespace tolv::level {
namespace {

constexpr float kIdleSeconds = 1;

void SetActive(const std::vector<Ref<Object>>& objects, bool active) {
  for (Object* object : objects) {
    if (object) object->SetActive(active);
  }
}

}  // namespace

TOLV_COMPONENT(Partical);

void Partical::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(gameObjectList, starEffects, hasRandromParticle, CountofGlowAtTheSametime, EnableRndmGlowCount,
              WaitAfterComplete, allAnimationDelay);
  TOLV_OPERATIONS(ChangeGlitter);
}

void Partical::OnStart() {
  ChangeGlitter(false);
  data::DataManager::Get().GlitterChanged.Add(this, [this](bool on) { ChangeGlitter(on); });
}

void Partical::ChangeGlitter(bool on) {
  SetActive(gameObjectList, on);
  SetActive(starEffects, on);
  StopRoutines();
  if (on && hasRandromParticle) StartRoutine(Glowing());
}

Routine Partical::Glowing() {
  for (;;) {
    // After a round this waits 0.5 + 1.5 = 2 seconds by default. If no star was chosen, the idle
    // second keeps the loop from spinning.
    co_await WaitSeconds(lastShown_.empty() ? kIdleSeconds : allAnimationDelay + WaitAfterComplete);
    lastShown_ = ChooseStars();
    for (Particles* star : lastShown_) star->Play();
    co_await WaitUntil([this] {
      return std::ranges::none_of(lastShown_, [](const Particles* star) { return star && star->IsPlaying(); });
    });
  }
}

std::vector<Ref<Particles>> Partical::ChooseStars() {
  std::vector<Ref<Particles>> stars;
  for (Object* object : starEffects) {
    Particles* star = object ? object->FindBelow<Particles>() : nullptr;
    if (star && star->IsLive()) stars.emplace_back(star);
  }
  int count = CountofGlowAtTheSametime;
  // A single value to draw from would repeat the last count and never leave the loop, hence the
  // test for more than 1. With a limit of 2 the draw is 1 or 2, so the counts alternate.
  if (EnableRndmGlowCount && count > 1 && !stars.empty()) {
    do {
      count = Random::Get().Range(1, CountofGlowAtTheSametime + 1);
    } while (count == lastCount_);
    lastCount_ = count;
  }
  Random::Get().Shuffle(stars);
  // Stars that did not glow last time move to the front, still shuffled: with A and B shown before
  // and a count of 2, C and D come next.
  std::stable_partition(stars.begin(), stars.end(), [this](Particles* star) { return !Contains(lastShown_, star); });
  if (count < std::ssize(stars)) stars.resize(std::max(count, 0));
  return stars;
}

TOLV_COMPONENT(GraphicsManager);

void GraphicsManager::Describe(Description& d) {
  Component::Describe(d);
  TOLV_FIELDS(AnimatorComponents, ParticleSystemGameObjects);
  TOLV_OPERATIONS(SetShowGraphicalEffects, ChangeShowGraphicalEffects);
}

void GraphicsManager::SetShowGraphicalEffects(bool show) {
  show_ = show;
  for (Object* object : AnimatorComponents) {
    if (Animator* animator = object ? object->Get<Animator>() : nullptr) animator->SetEnabled(show);
  }
  SetActive(ParticleSystemGameObjects, show);
}

}  // namespace tolv::level
