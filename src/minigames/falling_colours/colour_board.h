#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolv::minigames {

// The rules of falling colours, apart from any scene: a square of cells as the player sees it, some of them points of
// the board's lattice, each point empty or holding a piece. A piece has a colour code, or is a block, which falls like
// a piece but never vanishes. Turning the board takes its points and pieces along; then every column packs its pieces
// onto its lowest points in their order, and any piece of colour k that has two of colour k beside it in a line or an
// L vanishes with them (colour 0 only in upright lines, a negative colour never).
class ColourBoard {
 public:
  enum class Turn { kLeft, kRight, kOver };  // A quarter turn anticlockwise, clockwise, and upside down.
  static constexpr int kBlock = -1;

  struct Piece {
    int colour = 0;
    bool block = false;
  };
  // A piece that fell from one cell to another.
  struct Fall {
    int piece = 0, from = 0, to = 0;
  };

  ColourBoard() = default;
  // `points` holds size x size flags, row by row from the top.
  ColourBoard(int size, std::vector<bool> points);

  // Puts a piece on a point; pieces are numbered in the order they are put.
  int Put(int cell, Piece piece);

  int Size() const { return size_; }
  int CellCount() const { return size_ * size_; }
  int CellAt(int row, int column) const { return row * size_ + column; }
  bool IsPoint(int cell) const { return points_[cell]; }
  int PieceCount() const { return static_cast<int>(pieces_.size()); }
  const Piece& PieceOf(int piece) const { return pieces_[piece]; }
  // The cell a piece lies on, or -1 once it has vanished.
  int CellOf(int piece) const { return where_[piece]; }
  // The piece on a cell, or -1.
  int PieceAt(int cell) const { return cells_[cell]; }
  int ColouredLeft() const;

  void Apply(Turn turn);
  // Every column packs its pieces onto its lowest points; the pieces that moved.
  std::vector<Fall> FallDown();
  // The pieces that stand in a line or an L of their colour now, in the order they are found.
  std::vector<int> Matches() const;
  void Vanish(const std::vector<int>& pieces);
  // Falls and vanishings until nothing moves: what a turn leads to. The number of pieces that vanished.
  int Settle();

  // What the board holds, as the player sees it, for telling positions apart.
  std::string Key() const;

 private:
  int Transformed(int cell, Turn turn) const;

  int size_ = 0;
  std::vector<bool> points_;
  std::vector<int> cells_;
  std::vector<Piece> pieces_;
  std::vector<int> where_;
};

}  // namespace tolv::minigames
