#pragma once

#include <optional>
#include <vector>

#include "engine/core/geometry.h"

namespace tolv::minigames {

// The rules that both bubble shooters share, apart from any scene: balls on a grid of rows, each row `kSpacing` wide a
// ball and `kRowHeight` below the one before, every other row shifted by half a ball. Row 0 hangs from the top; x runs
// right from the first ball of an even row, y up, so the field lies below y = 0. A shot ball flies straight, is turned
// to 30 degrees from upright whenever it passes a side, and stops at the first ball it touches or at the top; it takes
// the nearest free cell. Three or more of a colour that touch pop, and then every ball that no longer hangs, through
// its neighbours, from a ball that hangs from the top drops.
using engine::Vec2;

class BubbleField {
 public:
  static constexpr float kSpacing = 0.65f;
  static constexpr float kRowHeight = 0.5f;
  static constexpr float kTouch = 0.6f;  // Between the middles of two balls that touch.
  static constexpr int kPops = 3;

  struct Cell {
    int row = 0, column = 0;
    bool operator==(const Cell&) const = default;
  };
  struct Ball {
    int colour = -1;  // -1: empty.
    bool topConnected = false;
    int id = -1;  // Whose ball it is, for the scene.
  };
  struct Flight {
    std::vector<Vec2> path;  // From the cannon, by way of every turn at a side, to where it stopped.
    bool touchedTop = false;
  };
  struct Landing {
    Cell cell;
    std::vector<Cell> group;    // Its colour's balls that touch it, itself first; popped when kPops or more.
    std::vector<Cell> dropped;  // Loose after the pop.
    std::vector<int> poppedIds, droppedIds;
    bool Popped() const { return group.size() >= kPops; }
  };

  BubbleField() = default;
  explicit BubbleField(int columns);

  int Columns() const { return columns_; }
  int ColumnsOf(int row) const { return row % 2 == 0 ? columns_ : columns_ - 1; }
  int Rows() const { return static_cast<int>(rows_.size()); }
  Vec2 Place(Cell cell) const;
  // The side walls, as the middle of a ball may reach them.
  float LeftWall() const { return 0; }
  float RightWall() const { return (columns_ - 1) * kSpacing; }

  const Ball& At(Cell cell) const;
  bool IsEmpty(Cell cell) const { return At(cell).colour < 0; }
  void Put(Cell cell, int colour, bool topConnected = false, int id = -1);
  void Remove(Cell cell);
  int BallCount() const;
  int CountInRow(int row) const;
  // The lowest row that holds a ball, or -1.
  int LowestRow() const;
  std::vector<Cell> Balls() const;

  // Where a ball shot from `from` at `degrees` (counter-clockwise from +x) comes to rest.
  Flight Trace(Vec2 from, float degrees) const;
  // The free cell nearest to where a flight ended.
  Cell Snap(Vec2 place) const;
  // Puts the ball there, pops its group if it is big enough and drops what came loose.
  Landing Land(Cell cell, int colour, bool topConnected, int id = -1);

  // Every row moves two down, and two empty rows come in at the top.
  void SinkTwoRows();
  // Row 0's balls hang from the top; those of `row` no longer do.
  void MarkTop(int unmarkRow);

 private:
  std::vector<Cell> Neighbours(Cell cell) const;
  std::optional<Cell> Touched(Vec2 place) const;
  std::vector<Ball>& Row(int row);

  int columns_ = 0;
  std::vector<std::vector<Ball>> rows_;
};

}  // namespace tolv::minigames
