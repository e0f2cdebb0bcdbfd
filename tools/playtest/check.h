#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// Loads every page, level and prop without starting it, and gives what is wrong with them. How far the levels'
// translations have come goes into `report`, a line each.
Problems CheckContent(Driver& driver, std::vector<std::string>* report = nullptr);

}  // namespace tolv::playtest
