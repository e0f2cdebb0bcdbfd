#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolv::puzzles {

// A car on a board of locations, moved a location at a time; it pushes a movable block ahead of it when the location
// beyond is free, one block at most, and a fixed block stops it. The last move can be taken back, and only the last.
// Solved when every target holds a movable block. In the map: '.' a location, '#' none, 'c' the car, 'b' a movable
// block, 'x' a fixed one, and the same in capitals (or 'T' for an empty one) on a target. The component BlockPush
// plays it.
class BlockPushRules {
 public:
  struct Piece {
    int row = 0;
    int column = 0;
    bool movable = false;
  };
  enum class Move { kNone, kMoved, kPushed };

  explicit BlockPushRules(std::vector<std::string> map = {});

  // Rows of one width, one car and at least one target.
  bool IsSound() const { return sound_; }
  int Rows() const { return static_cast<int>(map_.size()); }
  int Columns() const { return map_.empty() ? 0 : static_cast<int>(map_[0].size()); }
  // The car first, then the blocks in reading order.
  const std::vector<Piece>& Pieces() const { return pieces_; }
  // By (row, column) steps: up is (-1, 0).
  Move Step(int rows, int columns);
  // Takes back the last move; false if there is none.
  bool Undo();
  bool IsSolved() const;

 private:
  bool IsLocation(int row, int column) const;
  int PieceAt(int row, int column) const;

  struct Undone {
    Piece car;
    int pushed = -1;
    Piece block;
  };

  std::vector<std::string> map_;
  std::vector<Piece> pieces_;
  std::vector<std::pair<int, int>> targets_;
  std::optional<Undone> last_;
  bool sound_ = false;
};

}  // namespace tolv::puzzles
