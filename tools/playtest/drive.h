#pragma once

#include <iosfwd>

#include "playtest/driver.h"

namespace tolv::playtest {

// Carries out a command a line and answers each with a line of JSON. Places are in window pixels. The game starts as
// for a player unless the first command opens a level. False if any command failed.
bool Drive(Driver& driver, std::istream& commands, std::ostream& answers);

// One command of a started game, and its answer; throws a Failure where the answer would be an error.
Value Perform(Driver& driver, const std::string& line);

// The answer to `state`.
Value State(Driver& driver);

}  // namespace tolv::playtest
