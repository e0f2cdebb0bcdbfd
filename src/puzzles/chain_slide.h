#pragma once

#include <string>
#include <vector>

namespace tolv::puzzles {

// Chains of circles on a grid, each led by its head: the head steps into a free neighbouring cell and every circle
// behind it takes the place of the one before, so the last one's cell comes free. A cell holds one circle, so a head
// cannot step onto its own chain. Solved when every head is on its target. Cells are numbered row by row from the top
// left. The component ChainSlide plays it.
struct ChainRules {
  enum class Way { kLeft, kRight, kUp, kDown };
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

}  // namespace tolv::puzzles
