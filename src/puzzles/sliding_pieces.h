#pragma once

#include <string>
#include <vector>
#include "puzzles/grid.h"

namespace tolv::puzzles {

// Pieces on a grid that slide until something stops them, or for a set number of cells at most. Cells are numbered row
// by row from the top left. The component SlidingPieces plays it.
struct SlideRules {
  using Way = puzzles::Way;
  static constexpr char kWall = '#';
  // A cell with one of these cannot be left in that way. In the order of Way.
  static constexpr std::string_view kFences = "[]^_";

  struct Slide {
    int cells = 0;
    bool fellOff = false;
  };

  Slide Move(size_t piece, Way way);
  bool IsSolved() const;
  int Width() const { return static_cast<int>(rows.front().size()); }

  std::vector<std::string> rows;
  std::vector<int> pieces;
  std::vector<int> targets;
  // Nothing stops a piece at the edge.
  bool openEdges = false;
  // Any piece will do on any target, and it counts in passing.
  bool sharedTargets = false;
  // The most cells that one swipe moves a piece; 0 for as far as it goes.
  int reach = 0;
};

}  // namespace tolv::puzzles
