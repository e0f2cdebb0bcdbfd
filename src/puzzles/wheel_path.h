#pragma once

#include <string>
#include <vector>

#include "puzzles/grid.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Pieces on a grid of places, some of them wheels, each slid one place into a free neighbour. Solved when a chain of
// places that hold wheels joins the start to the end, each place touching the next across a side. Cells are numbered
// row by row from the top left. The component WheelPath plays it.
class WheelPathRules {
 public:
  // In the map: '.' a place, '#' a place that no piece enters, ' ' no place; 'S' the start and 'E' the end, which no
  // piece enters either; 'w' a place with a wheel on it and 'o' one with a plain piece.
  explicit WheelPathRules(std::vector<std::string> map = {});

  bool IsSound() const;
  size_t Pieces() const { return at_.size(); }
  int CellOf(size_t piece) const { return at_.at(piece); }
  bool IsWheel(size_t piece) const { return wheel_.at(piece); }
  // The piece on the cell, or -1.
  int PieceAt(int cell) const;
  bool IsPlace(int cell) const;
  // One place that way, into a free place that takes pieces; false if it cannot.
  bool Move(size_t piece, Way way);
  // The chain from the start to the end, both included, through places that hold wheels; empty if there is none.
  std::vector<int> Path() const;

  int Width() const { return width_; }
  int Height() const { return static_cast<int>(rows_.size()); }
  int Start() const { return start_; }
  int End() const { return end_; }

 private:
  char At(int cell) const { return rows_[static_cast<size_t>(cell / width_)][static_cast<size_t>(cell % width_)]; }
  bool Takes(int cell) const;

  std::vector<std::string> rows_;
  int width_ = 0;
  int start_ = -1;
  int end_ = -1;
  std::vector<int> at_;
  std::vector<bool> wheel_;
};

// The puzzle: `pieces` (with PointerEvents), one for each 'w' and 'o' of the map in reading order, take swipes of at
// least `swipeAtLeast`; `cells` is where the board's places are laid out, `pitch` apart. Once the chain is whole, the
// wheels turn `turnDegrees` every `turnSeconds`, with a tick, until the board is reset.
class WheelPath : public Puzzle {
 public:
  void Describe(Description& d) override;

  const WheelPathRules& Rules() const { return rules_; }
  Vec2 PlaceOf(int cell) const;

  std::vector<std::string> map;
  std::vector<Ref<Object>> pieces;
  float pitch = 130;
  float slideSeconds = 0.5f;
  float swipeAtLeast = 40;
  float turnDegrees = 20;
  float turnSeconds = 0.5f;
  Ref<Object> cells;
  Blueprint place, fixed;
  // Shown on the cells of the chain once it is whole.
  Blueprint lit;

 private:
  void OnLoad(Problems& problems) override;
  void ResetBoard() override;
  bool IsSolved() const override { return !rules_.Path().empty(); }
  void ShowSolution() override;
  void OnUpdate() override;
  void Swipe(size_t piece, Vec2 swipe);
  void Lay();
  void Light();

  WheelPathRules rules_;
  std::vector<Ref<Object>> lights_;
  std::vector<float> spins_;
  bool turning_ = false;
  float turned_ = 0;
};

}  // namespace tolv::puzzles
