#pragma once

#include <string>
#include <vector>
#include "puzzles/grid.h"

namespace tolv::puzzles {

// Pieces in the slots of a board, each moved into a neighbouring empty slot. The board is done when every check cell
// holds a piece, whichever it is, or, where each piece has a slot of its own (`wins`), when each lies in its own. A
// turntable's seat may carry a piece through a quarter turn to another cell. Cells are numbered row by row from the
// top left. The component SwapSlots plays it.
struct SwapRules {
  using Way = puzzles::Way;
  static constexpr char kNoSlot = '#';
  static constexpr char kEmpty = '.';
  static constexpr char kPiece = 'o';

  // The cell that the piece in `cell` moved to, or -1: no piece there, or no empty slot next to it that way.
  int Move(int cell, Way way);
  // A quarter turn of the turntable, clockwise from where it rests and back again; the piece in its seat rides along.
  // The piece carried, or -1 if the seat was empty (or there is no turntable).
  int Turn();
  // The cell where the turntable's seat is now, or -1.
  int Seat() const;
  bool HasPiece(int cell) const { return At(cell) == kPiece; }
  bool IsSolved() const;
  int Width() const { return static_cast<int>(rows.front().size()); }
  int Cells() const { return static_cast<int>(rows.size()) * Width(); }
  char At(int cell) const;
  // Fills `at` from the rows.
  void Count();

  std::vector<std::string> rows;
  std::vector<int> checks;
  // Each piece's own slot, in the order of `at`.
  std::vector<int> wins;
  // The turntable: the cell where its seat rests, then the one a quarter turn clockwise about the turntable's middle
  // where it stands when turned. The rows give the seat at rest ('.' or 'o') and no slot at the other.
  std::vector<int> turntable;
  bool isRotated = false;
  // Where each piece is, in the order in which they stand in the rows at the start; kept by Move and Turn.
  std::vector<int> at;
};

}  // namespace tolv::puzzles
