#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// Plays `events` random taps, drags, waits and Escapes, from a fresh start or in `level`. Whenever it quits the game,
// or leaves that level, it is brought back. In a level the solver helps it along, so that it reaches every room.
void Monkey(Driver& driver, int events, std::optional<int> level);

}  // namespace tolv::playtest
