#include "playtest/monkey.h"

#include "data/utility/content_keys.h"
#include "engine/ui/pointer.h"
#include "playtest/menu_steps.h"
#include "playtest/minigames.h"
#include "playtest/solver.h"

namespace tolv::playtest {
namespace {

// Left to itself it would never leave a level's first room, so after so many events the solver makes a few moves.
constexpr int kEventsBetweenMoves = 40;
constexpr int kMoves = 4;

// Mostly on something that answers, since a blind tap seldom finds a fault.
Vec2 PickPoint(Random& random, bool Pointer::Target::*takes) {
  std::vector<Pointer::Target> targets = Pointer::Get().Targets();
  std::erase_if(targets, [takes](const Pointer::Target& target) { return !(target.*takes); });
  // Starting the level again would undo all that, and is allowed only now and then.
  if (random.Range(0, 20) > 0)
    std::erase_if(targets, [](const Pointer::Target& target) { return target.object->name == "restart"; });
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
  const std::string scene = level ? data::UtilityClass::GetCurrentSceneName(*level) : "";
  const auto comeBack = [&] {
    if (!World::Get().IsQuitting() && (!level || World::Get().SceneName() == scene)) return;
    driver.Restart();
    enter();
  };
  enter();
  for (int i = 1; i <= events; ++i) {
    DoSomething(driver, random);
    comeBack();
    if (!level || i % kEventsBetweenMoves != 0) continue;
    driver.Restart();  // The solver needs its boards as they are laid out.
    Solver(driver, *level).Play(kMoves);
    comeBack();
  }
}

void MonkeyInMiniGame(Driver& driver, int events, const std::string& name) {
  Random random(driver.GetOptions().seed ^ 0x5eed);
  const auto enter = [&] {
    StartAtQuietMenu(driver);
    EnterMiniGame(driver, name);
  };
  enter();
  for (int i = 1; i <= events; ++i) {
    DoSomething(driver, random);
    // Leaving is allowed: a result page, the menu or the quit pop-up all lead back in, through a fresh start.
    if (World::Get().IsQuitting() || (!InMiniGame(name) && !World::Get().IsLoading())) {
      driver.Restart();
      enter();
    }
  }
}

}  // namespace tolv::playtest
