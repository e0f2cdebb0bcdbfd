#pragma once

#include <string>
#include <vector>

#include "minigames/slide_path/path_board.h"

namespace tolv::minigames {

// The levels of the slide-tile path game are made, not drawn: a track from the start to the goal is laid on a board,
// the other cells filled, and the board is then scrambled by moves of the rules. The moves back, in reverse, solve
// it, so every level comes with its solution.
inline constexpr int kSlideLevels = 200;

struct MadeSlideLevel {
  SlideLevel level;
  std::vector<PathBoard::Move> solution;
};
// Level `index` from 0.
MadeSlideLevel MakeSlideLevel(int index);

// Every level, as the content build writes them. `errors` gets each level that its solution does not solve.
std::string SlideLevelsYaml(std::vector<std::string>& errors);

}  // namespace tolv::minigames
