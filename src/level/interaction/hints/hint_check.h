#pragma once

#include "engine/engine.h"

namespace tolv::level {

// Reports each hint that a script's table waits for and that nothing can ever complete: no click on its button, no
// step, frame or panel that reports it, no script or scene call that completes it, and no completed group that takes
// it along. The table would wait for good, and as often as not point at it forever.
void CheckHintsCanComplete(const Object& level, Problems& problems);

}  // namespace tolv::level
