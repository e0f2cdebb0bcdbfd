#pragma once

#include <string>
#include <vector>

namespace tolv::puzzles {

// Blocks that slide over a grid of places and, where they lie, make ground for a walker from its start to its goal.
// The component PathBlocks plays it. Cells are numbered row by row from the top left.
class PathBlockRules {
 public:
  enum class Way { kUp, kDown, kLeft, kRight };
  // In the map: '.' a place, '#' a place that no block enters and nobody walks, ' ' nothing; 'S' and 'G' the places
  // where the walker starts and wants to be; a letter from 'a' on, a place covered by that block.
  // A block in `upOrDown` moves up and down, the others left and right.
  PathBlockRules(std::vector<std::string> map = {}, std::string_view upOrDown = "");

  size_t Blocks() const { return blocks_.size(); }
  const std::vector<int>& CellsOf(size_t block) const { return blocks_.at(block).cells; }
  bool MovesUpOrDown(size_t block) const { return blocks_.at(block).upOrDown; }
  // Every place that it covers has a free place beside it that way (its own count as taken). The start and the goal
  // are fittings that stop a block.
  bool CanMove(size_t block, Way way) const;
  // One cell, if it can.
  bool Step(size_t block, Way way);
  // The shortest walk over covered places from the start to the goal, both included; empty if there is none.
  std::vector<int> Walk() const;

  // The block that covers the place, or -1.
  int BlockAt(int cell) const;

  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rows_.size()); }
  int start = -1;
  int goal = -1;
  bool IsPlace(int cell) const;
  bool IsBarred(int cell) const { return IsPlace(cell) && rows_[cell / width_][cell % width_] == '#'; }

 private:
  struct Block {
    std::vector<int> cells;
    bool upOrDown = false;
  };
  int Neighbour(int cell, Way way) const;
  bool IsCovered(int cell) const;

  std::vector<std::string> rows_;
  int width_ = 0;
  std::vector<Block> blocks_;
};

}  // namespace tolv::puzzles
