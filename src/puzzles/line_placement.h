#pragma once

#include <string>
#include <utility>
#include <vector>

#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// Pieces to be put on the free places of a grid. Each belongs to two groups, its kind and its set, and carries two
// numbers. Looking along its row and then its column, a piece counts the others of its kind or its set; one that is
// of neither spoils the lot, and every count of that piece is nothing. Solved when every piece is on the grid and its
// two counts, row and column, are its two numbers in either order. Cells are numbered row by row from the top left.
// The component LinePlacement plays it.
class LinePlacementRules {
 public:
  struct Piece {
    int kind = 0;
    int set = 0;
    // The counts it wants, in either order.
    int first = 0;
    int second = 0;
  };

  LinePlacementRules() = default;
  LinePlacementRules(int width, int height, std::vector<Piece> pieces);

  // Onto a free place; -1 takes it off the grid.
  bool Put(size_t piece, int cell);
  int CellOf(size_t piece) const { return cells_.at(piece); }
  // Its row and column counts where it stands.
  std::pair<int, int> Counts(size_t piece) const;
  bool Passes(size_t piece) const;
  bool IsSolved() const;
  int PieceAt(int cell) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  size_t Pieces() const { return pieces_.size(); }
  const Piece& PieceOf(size_t piece) const { return pieces_.at(piece); }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Piece> pieces_;
  std::vector<int> cells_;
};

// Plays LinePlacementRules: `pieces` (with PointerEvents) are dragged from where they lie onto the grid's places,
// `pitch` apart about the middle of `grid`, and go back where the drag began if they are not let go over a free place:
// a piece let go over a taken one glides back, and both play their clip "refuse" if they have an Animator. A pressed
// piece plays its clip "lift". A piece's child "met" is shown while its two counts are its numbers.
// `kinds`, `sets`, `firsts` and `seconds` give each piece's groups and numbers.
class LinePlacement : public Puzzle {
 public:
  void Describe(Description& d) override;
  const LinePlacementRules& Rules() const { return rules_; }
  Vec2 PlaceOf(int cell) const;

  int width = 3;
  int height = 3;
  std::vector<Ref<Object>> pieces;
  std::vector<int> kinds;
  std::vector<int> sets;
  std::vector<int> firsts;
  std::vector<int> seconds;
  Ref<Object> grid;
  float pitch = 150;

 protected:
  void OnLoad(Problems& problems) override;
  void OnEnable() override { ResetLevel(); }
  void ResetBoard() override;
  bool IsSolved() const override { return rules_.IsSolved(); }

 private:
  void Release(size_t piece, Vec2 shift);
  void Animate(size_t piece, const std::string& clip);
  void Place();

  LinePlacementRules rules_;
  std::vector<Vec2> homes_;
  int dragged_ = -1;
};

}  // namespace tolv::puzzles
