#pragma once

#include <string>
#include <vector>

namespace tolv::puzzles {

// Pairs of end points on a board of cells. A path starts at an end point, which wipes that colour's old path, and
// runs through free neighbouring cells, painting them, until it reaches the pair's other end. A path given up before
// that is wiped. Solved when every pair is joined and every cell is painted. Cells are numbered row by row from the
// top left. The component ColourPaths plays it.
struct PathRules {
  // A letter is an end point of that colour, '.' a cell to paint, '#' none.
  std::vector<std::string> rows;
  std::vector<char> paint;  // For each cell, its colour or 0.
  std::string joined;       // The colours whose pairs are joined.
  char drawing = 0;         // The colour of the path being drawn.
  int last = -1;            // Its last cell.

  static PathRules FromRows(std::vector<std::string> rows);
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Cells() const { return Width() * static_cast<int>(rows.size()); }
  char At(int cell) const { return rows[cell / Width()][cell % Width()]; }
  bool IsEnd(int cell) const { return cell >= 0 && cell < Cells() && At(cell) != '.' && At(cell) != '#'; }
  bool AreNeighbours(int a, int b) const;

  // Starts a path at an end point; false anywhere else.
  bool Press(int cell);
  // The pointer has come onto the cell; true if it painted it or joined the pair.
  bool Enter(int cell);
  // The pointer is lifted; a path not yet joined is wiped.
  void Release();
  void Wipe(char colour);
  bool IsSolved() const;
  // Each colour has two end points, and the rows are even.
  bool IsSound() const;
};

}  // namespace tolv::puzzles
