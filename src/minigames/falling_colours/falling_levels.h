#pragma once

#include <optional>
#include <vector>

#include "engine/core/describe.h"
#include "minigames/falling_colours/colour_board.h"

namespace tolv::minigames {

// What one level of falling colours is made from. The maker lays the pieces out from `seed` and keeps only a layout
// that is at rest, holds no line yet and cannot be cleared in fewer than `depth` turns, but can in `depth`.
struct FallingLevel {
  int size = 5;     // Cells a side.
  int corners = 0;  // Cells cut off each corner, as a staircase: 0, 1 or 3.
  int colours = 2;  // Of the codes 1 and up.
  int threes = 1;   // Groups of three pieces of each colour.
  int blocks = 0;
  int depth = 1;  // The fewest turns that clear it.
  int moves = 3;  // The turns the player has.
  int seed = 1;
  TOLV_RECORD(size, corners, colours, threes, blocks, depth, moves, seed)
};

struct MadeLevel {
  ColourBoard board;
  std::vector<ColourBoard::Turn> solution;  // One of the shortest.
};

// The shortest series of turns, at most `most` long, after which no coloured piece is left.
std::optional<std::vector<ColourBoard::Turn>> SolveFalling(const ColourBoard& board, int most);

// Nothing if no layout of the level's kind meets its depth within the tries that the maker makes.
std::optional<MadeLevel> MakeFallingLevel(const FallingLevel& level);

}  // namespace tolv::minigames
