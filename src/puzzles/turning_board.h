#pragma once

#include <string>
#include <vector>

namespace tolv::puzzles {

// A file on a square board of points. It steps to a neighbouring point that way, unless the point is locked; a
// quarter turn of the board carries it round the middle to the point that comes under it, locked or not. It is
// locked while it stands on a locked point, and is solved once it reaches the key. Cells are numbered row by row from
// the top left. The component TurningBoard plays it.
struct TurningBoardRules {
  enum class Way { kUp, kDown, kLeft, kRight };
  // '.' a point, ' ' none, 'L' a locked point, 'K' the key, 'S' the point where the file starts.
  std::vector<std::string> rows;
  int at = -1;

  static TurningBoardRules FromRows(std::vector<std::string> rows);
  int Size() const { return static_cast<int>(rows.size()); }
  char At(int cell) const;
  bool IsPoint(int cell) const { return cell >= 0 && At(cell) != ' '; }
  // The point beside the file that way, or -1.
  int Beside(Way way) const;
  bool CanStep(Way way) const;
  bool Step(Way way);
  // Where a quarter turn would carry the file, or -1 if it would come over no point.
  int TurnedTo(bool clockwise) const;
  bool Turn(bool clockwise);
  bool IsLocked() const { return At(at) == 'L'; }
  bool IsSolved() const { return At(at) == 'K'; }
  // A square board with a start and a key.
  bool IsSound() const;
};

}  // namespace tolv::puzzles
