#pragma once

#include "engine/engine.h"

namespace tolv::engine {
class Label;
}

namespace tolv::minigames {

// Shows every second the times until the daily refills of lives and of play time, "0" once one is due, and ends
// when both are.
Routine ShowRefillCountdowns(Ref<engine::Label> lives, Ref<engine::Label> time);

}  // namespace tolv::minigames
