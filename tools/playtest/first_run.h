#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// Starts the game and plays as far as the main menu. A new player accepts the privacy notice and picks the driver's
// language on the way.
void StartToMenu(Driver& driver);

}  // namespace tolv::playtest
