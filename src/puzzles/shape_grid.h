#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "puzzles/grid.h"

namespace tolv::puzzles {

// Pieces of several cells on a board that is drawn turned by 45 degrees. A piece slides one cell along a row or a
// column when every cell that it would take is on the board and free; the board is solved when each of the winning
// pieces lies wholly inside one of the target sets. In the map: '.' a cell, '#' none, and a letter from 'a' on a cell
// of that piece. A cell is named by its row and column, "1,3". The component ShapeGrid plays it.
class ShapeGridRules {
 public:
  using Way = puzzles::Way;
  static constexpr char kFree = '.';
  static constexpr char kNone = '#';

  // `targets` are cell names, one set a string, parted by spaces; `winners` the letters of the pieces that count.
  ShapeGridRules(std::vector<std::string> map = {}, const std::vector<std::string>& targets = {},
                 std::string_view winners = "");

  // Empty when the board is sound; otherwise what is wrong with it.
  const std::string& Fault() const { return fault_; }
  // (row, column) of a name such as "1,3", or nothing, with the reason in `fault`.
  static std::optional<std::pair<int, int>> CellOfName(std::string_view name, std::string* fault = nullptr);
  // A swipe on the screen (y up) moves along the turned board only when it lies strictly between 30 and 60 degrees
  // from the horizontal: up and right is along a row to the right, up and left is up a column.
  static std::optional<Way> WayOfSwipe(float dx, float dy);

  size_t Pieces() const { return pieces_.size(); }
  const std::vector<int>& CellsOf(size_t piece) const { return pieces_.at(piece); }
  int Width() const { return width_; }
  int Height() const { return static_cast<int>(map_.size()); }
  // One cell, if every cell that the piece would take is free; false (nothing moves) if not.
  bool Step(size_t piece, Way way);
  bool IsSolved() const;

 private:
  int Next(int cell, Way way) const;
  char At(int cell) const;

  std::vector<std::string> map_;
  std::vector<std::vector<int>> pieces_;
  std::vector<std::vector<int>> targets_;
  std::vector<size_t> winners_;
  int width_ = 0;
  std::string fault_;
};

}  // namespace tolv::puzzles
