#pragma once

#include <optional>
#include <utility>

#include "minigames/ball_gates/gate_field.h"

namespace tolv::minigames {

// A player of ball gates who sees every ball: for a ball waiting in a cup, the side on the way to its bucket, unless
// that opening (with its links) would let another ball out the wrong way. Plays the tests' and the driver's stages.
std::optional<std::pair<int, int>> NextOpening(const GateField& field);
// Whether the side of a wheel leads, by gates that open, to a bucket of the colour.
bool Leads(const GateStage& stage, int wheel, int side, int colorCode);
// Plays a stage to its end in steps of `seconds`; true if it was won.
bool PlayStage(GateField& field, float seconds = 1.0f / 60);

}  // namespace tolv::minigames
