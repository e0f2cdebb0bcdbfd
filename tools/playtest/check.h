#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// Loads every page, level and prop without starting it, and gives what is wrong with them.
Problems CheckContent(Driver& driver);

}  // namespace tolv::playtest
