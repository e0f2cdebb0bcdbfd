#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// Opens every level, twenty in a row, and plays one to its end with drawing on. Gives the figures of docs/speed.md.
Value Bench(Driver::Options options, int playedLevel);

}  // namespace tolv::playtest
