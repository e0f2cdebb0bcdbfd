#pragma once

#include <string>
#include <vector>

#include "minigames/block_placing/tile_region.h"

namespace tolv::minigames {

// The levels of the block-placing puzzle are made, not drawn: each board is cut into pieces from a seed of its own,
// so every level can be covered by construction, and SolveRegion proves it once more without being told how.
inline constexpr int kHexaWorlds = 4;
inline constexpr int kHexaLevelsAWorld = 59;

// Level `level` (1-59) of world `world` (1-4).
GameLevel MakeHexaLevel(int world, int level);

// Every level, as the content build writes them: a template that fills the four lists of the game, each with an
// unused entry 0. `errors` gets each level that cannot be covered.
std::string HexaLevelsYaml(std::vector<std::string>& errors);

}  // namespace tolv::minigames
