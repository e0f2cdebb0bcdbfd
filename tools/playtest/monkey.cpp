#include "playtest/monkey.h"

#include "data/utility_data.h"
#include "engine/ui/pointer.h"

namespace tolv::playtest {
namespace {

// Mostly on something that answers, since a blind tap seldom finds a fault.
Vec2 PickPoint(Random& random, bool Pointer::Target::*takes) {
  std::vector<Pointer::Target> targets = Pointer::Get().Targets();
  std::erase_if(targets, [takes](const Pointer::Target& target) { return !(target.*takes); });
  if (!targets.empty() && random.Range(0, 5) > 0)
    return targets[random.Range(0, static_cast<int>(targets.size()))].point;
  return World::Get().Root().LocalRect().At({random.Range(0.0f, 1.0f), random.Range(0.0f, 1.0f)});
}

void DoSomething(Driver& driver, Random& random) {
  const int roll = random.Range(0, 100);
  if (roll < 62) {
    driver.Tap(PickPoint(random, &Pointer::Target::takesTap));
  } else if (roll < 80) {
    const Vec2 from = PickPoint(random, &Pointer::Target::takesDrag);
    const Vec2 to = PickPoint(random, &Pointer::Target::takesDrop);
    driver.Drag(from, to, random.Range(0.03f, 0.25f));
  } else if (roll < 98) {
    driver.Wait(random.Range(0.05f, 1.5f));
  } else {
    driver.Key("Escape");
  }
}

}  // namespace

void Monkey(Driver& driver, int events, std::optional<int> level) {
  // A generator of its own, so that its choices do not shift the game's.
  Random random(driver.GetOptions().seed ^ 0x5eed);
  const auto enter = [&] { level ? driver.OpenLevel(*level) : driver.Start(); };
  const std::string scene = level ? fmt::format("{}{}", data::UtilityData::sceneName, *level) : "";
  enter();
  for (int i = 0; i < events; ++i) {
    DoSomething(driver, random);
    if (World::Get().IsQuitting() || (level && World::Get().SceneName() != scene)) {
      driver.Restart();
      enter();
    }
  }
}

}  // namespace tolv::playtest
