#pragma once

#include <string>
#include <utility>
#include <vector>

#include "puzzles/grid.h"

namespace tolv::puzzles {

// Coloured pieces on a board of square cells, each cell of a colour that it asks for. A swipe on a piece pushes its
// row (a swipe across) or its column one cell that way, each piece only where the cell before it is free or freed in
// the same push; nothing wraps round. Solved when every piece lies on a cell of its own colour. The component LinePush
// plays it.
struct LinePushRules {
  static constexpr char kFree = '.';

  // The pieces that moved, as the cells they left and entered, nearest the far side first.
  std::vector<std::pair<int, int>> Push(int cell, Way way);
  bool IsSolved() const;
  bool HasPiece(int cell) const { return At(pieces, cell) != kFree; }
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Cells() const { return static_cast<int>(rows.size()) * Width(); }
  // A board whose rows are as long as each other, with a colour for every cell that holds a piece.
  bool IsSound() const;

  // Row by row from the top: a letter for each cell's colour.
  std::vector<std::string> rows;
  // The same for the pieces, and '.' where none lies.
  std::vector<std::string> pieces;

 private:
  char At(const std::vector<std::string>& board, int cell) const { return board[cell / Width()][cell % Width()]; }
  char& At(std::vector<std::string>& board, int cell) { return board[cell / Width()][cell % Width()]; }
};

}  // namespace tolv::puzzles
