#pragma once

#include <optional>
#include <vector>

namespace tolv::minigames {

// The rules of hex merge, apart from any scene: a field of hexagonal cells, each empty or holding a piece of a value
// from 1. Three or more connected pieces of one value merge into one of the next value on the cell of the last.
class HexBoard {
 public:
  struct Cell {
    int q = 0, r = 0;  // Axial coordinates.
  };
  struct Merge {
    std::vector<int> group;  // The cells that gave up their pieces, the target among them.
    int cell = 0;            // Where the result lies.
    int value = 0;           // Of the result; 0 when the group was of the highest value and leaves nothing.
  };

  HexBoard() = default;
  HexBoard(std::vector<Cell> cells, int values);

  int CellCount() const { return static_cast<int>(cells_.size()); }
  const Cell& CellAt(int cell) const { return cells_[cell]; }
  int Values() const { return values_; }
  int ValueAt(int cell) const { return pieces_[cell]; }
  bool IsFull() const;
  // The cells beside one, in the order up-left, up-right, down-left, down-right, left, right.
  std::vector<int> Neighbours(int cell) const;

  // False, and nothing changes, if the cell is taken.
  bool Place(int cell, int value);
  // The pieces of the cell's value joined to it through neighbours of that value, the cell first.
  std::vector<int> GroupAt(int cell) const;
  // Merges the cell's group if it has three or more; the result takes the cell.
  std::optional<Merge> MergeAt(int cell);
  void Clear();

 private:
  std::optional<int> Find(int q, int r) const;

  std::vector<Cell> cells_;
  std::vector<int> pieces_;
  int values_ = 0;
};

}  // namespace tolv::minigames
