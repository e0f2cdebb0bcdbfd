#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "puzzles/grid.h"

namespace tolv::puzzles {

// Chains of circles on a grid, each led by its head: the head steps into a free neighbouring cell and every circle
// behind it takes the place of the one before, so the last one's cell comes free. A cell holds one circle, so a head
// cannot step onto its own chain. Solved when every head is on its target. Cells are numbered row by row from the top
// left. The component ChainSlide plays it.
struct ChainRules {
  using Way = puzzles::Way;
  static constexpr char kWall = '#';

  bool Step(size_t chain, Way way);
  // Steps as often as it can, up to `most`; the steps taken.
  int Steps(size_t chain, Way way, int most);
  bool IsSolved() const;
  bool IsFree(int cell) const;
  int Width() const { return static_cast<int>(rows.front().size()); }

  std::vector<std::string> rows;
  // Each chain's cells, head first.
  std::vector<std::vector<int>> chains;
  std::vector<int> targets;
};

// A head dragged by the pointer. The drag picks its axis once the pointer has gone more than `threshold` one way and
// further that way than the other; from then on the head follows the pointer along that axis, and its chain steps
// each time the head comes more than half a cell into the next one. A finger that turns a corner takes the head round
// it: once the pointer is further from the middle of the head's cell across the axis than along it, and more than a
// quarter of a cell, the head follows the other axis from that cell on. A blocked cell ends the drag.
struct ChainDrag {
  enum class Outcome { kFollowing, kStepped, kEnded };

  // The pointer has moved by `moved` since it was pressed; `pitch` is a cell's size.
  Outcome Move(ChainRules& rules, size_t chain, Vec2 moved, float pitch);
  // The head's offset from the middle of its cell.
  Vec2 Shift() const;

  float threshold = 10;
  std::optional<ChainRules::Way> way;
  // Cells stepped since the press, right and up positive.
  Vec2 cells;
  float shift = 0;
};

}  // namespace tolv::puzzles
