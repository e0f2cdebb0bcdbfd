#pragma once

#include <optional>
#include <vector>

#include "minigames/box_matching/box_board.h"

namespace tolv::minigames {

struct BoxMove {
  int row = 0, column = 0;  // Of the box, when the move is made.
  BoxBoard::Way way = BoxBoard::Way::kLeft;
};

// The shortest series of drags, at most `most` long, that wins the level without failing it; each drag is followed by
// everything that it sets going.
std::optional<std::vector<BoxMove>> SolveBoxes(const BoxBoard& board, int most = 14);

}  // namespace tolv::minigames
