#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// Plays `events` random taps, drags, waits and Escapes, from a fresh start or in `level`. Whenever it quits the game,
// or leaves that level, it is brought back. In a level the solver helps it along, so that it reaches every room.
void Monkey(Driver& driver, int events, std::optional<int> level);
// The same in a mini game, which it reaches from the menu by taps, and again whenever it has left it.
void MonkeyInMiniGame(Driver& driver, int events, const std::string& name);

}  // namespace tolv::playtest
