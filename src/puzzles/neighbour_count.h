#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tolv::puzzles {

// Numbered blocks on cells that are linked to their neighbours. A block glows when as many of its cell's neighbours
// hold a block as its number says. A picked block swaps with a second one or goes to any empty cell; solved when every
// block glows. The component NeighbourCount plays it.
struct NeighbourCountRules {
  enum class Pick { kNothing, kPicked, kSwap, kToEmpty };

  // The cell that holds the block, or -1.
  int BlockAt(int cell) const {
    const auto found = std::ranges::find(cells, cell);
    return found == cells.end() ? -1 : static_cast<int>(found - cells.begin());
  }
  bool Glows(int block) const {
    const int cell = cells.at(static_cast<size_t>(block));
    const auto held =
        std::ranges::count_if(near.at(static_cast<size_t>(cell)), [this](int n) { return BlockAt(n) >= 0; });
    return held == numbers.at(static_cast<size_t>(block));
  }
  bool IsSolved() const {
    for (size_t block = 0; block < cells.size(); ++block) {
      if (!Glows(static_cast<int>(block))) return false;
    }
    return true;
  }
  // A tap on a cell. A swap or a move is made at once; `picked` is then free again.
  Pick Tap(int cell) {
    const int block = BlockAt(cell);
    if (block < 0) {
      if (picked < 0) return Pick::kNothing;
      cells[static_cast<size_t>(std::exchange(picked, -1))] = cell;
      return Pick::kToEmpty;
    }
    if (picked < 0 || picked == block) {
      picked = block;
      return Pick::kPicked;
    }
    std::swap(cells[static_cast<size_t>(picked)], cells[static_cast<size_t>(block)]);
    picked = -1;
    return Pick::kSwap;
  }

  std::vector<std::vector<int>> near;  // Each cell's neighbours.
  std::vector<int> numbers;            // Each block's number.
  std::vector<int> cells;              // Each block's cell.
  int picked = -1;
};

}  // namespace tolv::puzzles
