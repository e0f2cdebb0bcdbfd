// `find_all` taps everything that a hidden-object game seeks, group by group.

#include "engine/ui/pointer.h"
#include "level/interaction/hiddenobject/hidden_game_manager.h"
#include "playtest/solutions.h"

namespace tolv::playtest {
namespace {

void FindAll(Driver& driver, Object* board, const Value&) {
  constexpr float kFlightSeconds = 3;
  const Ref<level::HiddenGameManager> game = &Mechanic<level::HiddenGameManager>(driver, board);
  for (int index = 0; index < std::ssize(game->hiddenGameObjects); ++index) {
    const level::HiddenGameObjects& thing = game->hiddenGameObjects[index];
    if (thing.found) continue;
    driver.Expect(thing.HiddenGameObject->name + " to be sought", [&] { return game->IsSought(index); });
    TapOn(driver, *thing.HiddenGameObject);
    driver.Wait(kFlightSeconds);
  }
}

TOLV_SOLVER("find_all", FindAll);

}  // namespace
}  // namespace tolv::playtest
