#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// `kills`: plays level after level from a new player's first start, downloads included, in a process that it kills at a
// random moment. After each kill the files must hold all that the last whole frame had reached, none may be unreadable,
// and the level must be finishable from them. It forks, so there must be no Driver.
void Kills(const Driver::Options& options, int count);

}  // namespace tolv::playtest
