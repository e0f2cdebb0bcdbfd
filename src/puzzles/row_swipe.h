#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tolv::puzzles {

// Blocks on a small grid of cells, numbered row by row from the top left. A swipe over a cell shifts every block of
// that cell's row (left or right) or column (up or down) by one cell, wrapping round at the edge. Solved when each
// block stands on its goal. The component RowSwipe plays several such boards one after another.
struct RowSwipeRules {
  enum class Way { kNone, kLeft, kRight, kUp, kDown };

  // A swipe shorter than `shortest` is no swipe; one as steep as it is wide is vertical. Y grows upward.
  static Way WayOf(float dx, float dy, float shortest) {
    if (dx * dx + dy * dy < shortest * shortest) return Way::kNone;
    if (std::abs(dx) > std::abs(dy)) return dx > 0 ? Way::kRight : Way::kLeft;
    return dy > 0 ? Way::kUp : Way::kDown;
  }

  // The blocks that moved; none if `way` is kNone.
  std::vector<int> Shift(int cell, Way way) {
    std::vector<int> moved;
    if (way == Way::kNone || cell < 0 || cell >= rows * columns) return moved;
    const int row = cell / columns;
    const int column = cell % columns;
    const bool across = way == Way::kLeft || way == Way::kRight;
    const int step = way == Way::kRight || way == Way::kDown ? 1 : -1;
    for (size_t block = 0; block < cells.size(); ++block) {
      const int r = cells[block] / columns;
      const int c = cells[block] % columns;
      if (across && r == row) {
        cells[block] = r * columns + (c + step + columns) % columns;
      } else if (!across && c == column) {
        cells[block] = (r + step + rows) % rows * columns + c;
      } else {
        continue;
      }
      moved.push_back(static_cast<int>(block));
    }
    return moved;
  }
  bool IsSolved() const { return cells == goals; }

  int rows = 3;
  int columns = 2;
  std::vector<int> cells;  // Each block's cell.
  std::vector<int> goals;
};

}  // namespace tolv::puzzles
