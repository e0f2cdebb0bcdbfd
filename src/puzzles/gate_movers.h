#pragma once

#include <array>
#include <string>
#include <vector>
#include "puzzles/grid.h"

namespace tolv::puzzles {

// Movers on the locations of a board ('.' in the rows, any other letter for none), each stepping to the neighbouring
// location that way when the passage is open and no mover stands there. Some passages are barred: each barrier
// belongs to a gate, one or more locations, and is open while a mover stands on any of them (a red gate of two
// places stays open while either holds one). Solved when every mover stands on its own winning location. Cells are
// numbered row by row from the top left. The component GateMovers plays it.
struct GateMoverRules {
  using Way = puzzles::Way;
  static constexpr char kLocation = '.';

  // A barrier between two neighbouring locations, and the index of the gate that opens it.
  struct Barrier {
    int from = -1;
    int to = -1;
    int gate = -1;
  };

  bool IsLocation(int cell) const;
  int Width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int Cells() const { return static_cast<int>(rows.size()) * Width(); }
  // The neighbouring location that way, or -1.
  int Next(int cell, Way way) const;
  // A mover stands on one of the gate's locations.
  bool IsOpen(int gate) const;
  bool IsBarred(int from, int to) const;
  // A location lies that way and the passage is open, whether or not a mover stands there: where an arrow shows.
  bool CanHead(size_t mover, Way way) const;
  // The location the mover stepped to, or -1 (nothing moves): none that way, barred, or taken.
  int Move(size_t mover, Way way);
  bool IsSolved() const;
  // Even rows; movers on distinct locations, each with one winning location of its own; gates of locations; barriers
  // between neighbours that name a gate.
  bool IsSound() const;

  std::vector<std::string> rows;
  std::vector<std::vector<int>> gates;
  std::vector<Barrier> barriers;
  std::vector<int> at;
  std::vector<int> wins;
};

}  // namespace tolv::puzzles
