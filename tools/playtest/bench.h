#pragma once

#include "playtest/driver.h"

namespace tolv::playtest {

// `bench`: the figures of docs/speed.md, each the worst of these levels (of all, if there are none).
Value Bench(Driver::Options options, std::vector<int> levels);

}  // namespace tolv::playtest
