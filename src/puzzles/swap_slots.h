#pragma once

#include <string>
#include <vector>
#include "puzzles/grid.h"

namespace tolv::puzzles {

// Pieces in the slots of a board, each moved into a neighbouring empty slot; the board is done when every check cell
// holds a piece, whichever it is. Cells are numbered row by row from the top left. The component SwapSlots plays it.
struct SwapRules {
  using Way = puzzles::Way;
  static constexpr char kNoSlot = '#';
  static constexpr char kEmpty = '.';
  static constexpr char kPiece = 'o';

  // The cell that the piece in `cell` moved to, or -1: no piece there, or no empty slot next to it that way.
  int Move(int cell, Way way);
  bool HasPiece(int cell) const { return At(cell) == kPiece; }
  bool IsSolved() const;
  int Width() const { return static_cast<int>(rows.front().size()); }
  int Cells() const { return static_cast<int>(rows.size()) * Width(); }
  char At(int cell) const;

  std::vector<std::string> rows;
  std::vector<int> checks;
};

}  // namespace tolv::puzzles
