#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// `bench`: the figures of docs/speed.md, each the worst of these levels (of all, if there are none). The levels are
// played to their ends in `jobs` processes side by side.
Value Bench(Driver::Options options, std::vector<int> levels, int jobs);

}  // namespace tolv::playtest
