#pragma once

#include <string>
#include <vector>
#include "puzzles/grid.h"

namespace tolv::puzzles {

// Blocks of one or more cells on a board; a block slides one cell at a time into free cells, and the puzzle is solved
// when the key block covers the exit. Only the key block may enter the exit. In the map: '.' a free cell, '#' a
// wall, 'E' the exit, and a letter from 'a' on a cell of that block. Cells are numbered row by row from the top left.
// The component BlockSlide plays it.
class BlockSlideRules {
 public:
  using Way = puzzles::Way;
  static constexpr char kFree = '.';
  static constexpr char kWall = '#';
  static constexpr char kExit = 'E';

  BlockSlideRules(std::vector<std::string> map = {}, char key = 'a');

  // Even rows of known cells, blocks from 'a' without a gap, the key among them, and one exit.
  bool IsSound() const { return sound_; }
  size_t Blocks() const { return blocks_.size(); }
  const std::vector<int>& CellsOf(size_t block) const { return blocks_.at(block); }
  int Width() const { return width_; }
  int Height() const { return static_cast<int>(map_.size()); }
  // One cell, if every cell that the block would take is free; false (nothing moves) if not.
  bool Step(size_t block, Way way);
  bool IsSolved() const;

 private:
  // The cell that way from `cell`, or -1 off the board.
  int Next(int cell, Way way) const;
  char At(int cell) const;

  std::vector<std::string> map_;
  std::vector<std::vector<int>> blocks_;
  size_t key_ = 0;
  int exit_ = -1;
  int width_ = 0;
  bool sound_ = false;
};

}  // namespace tolv::puzzles
