#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::minigames {

// One level of the slide-tile path game as its text gives it. `tiles`: the cells row by row from the top, separated by
// spaces; "." is the free cell, otherwise a kind (S start, G goal, I straight, L corner, X solid), its quarter turns
// clockwise (0-3) and any of "f" (fixed: never slides), "r" (turns when tapped) and "*" (a star lies on it).
// `hint`: the cells of the solution path from the start, "col,row" separated by "|". `moves`: the move budget.
struct SlideLevel {
  int cols = 0, rows = 0;
  std::string tiles;
  std::string hint;
  int moves = 0;
  TOLV_RECORD(cols, rows, tiles, hint, moves)
};

// The rules of the slide-tile path game, apart from any scene: a grid of track tiles and free cells. A tile slides
// into a free cell beside it, a turnable one turns a quarter clockwise, and the level is solved when the track runs
// without a gap from the start tile to the goal tile.
class PathBoard {
 public:
  enum Side { kNorth = 1, kEast = 2, kSouth = 4, kWest = 8 };
  struct Tile {
    char kind = 'X';
    int turns = 0;
    bool fixed = false, rotatable = false, star = false;
    int id = 0;  // Stays with the tile as it moves.
  };
  struct Cell {
    int col = 0, row = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
  };
  struct Move {
    Cell from;          // The tile that moves or turns.
    bool turn = false;  // Otherwise it slides into the free cell beside it.
    Cell to;
    friend bool operator==(const Move&, const Move&) = default;
  };

  PathBoard() = default;
  // `errors` gets what is wrong with the text; a faulty board has no tiles.
  static PathBoard Parse(const SlideLevel& level, std::vector<std::string>& errors);
  std::string Text() const;

  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  const std::optional<Tile>& At(Cell cell) const { return cells_[Index(cell)]; }
  bool Inside(Cell cell) const { return cell.col >= 0 && cell.row >= 0 && cell.col < cols_ && cell.row < rows_; }
  // The sides of a tile that the track leaves by.
  static int Openings(const Tile& tile);

  bool CanSlide(Cell from, Cell to) const;
  bool Slide(Cell from, Cell to);
  bool CanTurn(Cell cell) const;
  bool Turn(Cell cell);
  bool Apply(const Move& move);

  // The cells of the track from the start tile on, as far as it runs; complete when it ends on the goal.
  std::vector<Cell> Walk() const;
  bool IsComplete() const;
  // Stars on the track of a complete walk.
  int StarsOnPath() const;

 private:
  int Index(Cell cell) const { return cell.row * cols_ + cell.col; }

  int cols_ = 0, rows_ = 0;
  std::vector<std::optional<Tile>> cells_;
};

std::vector<PathBoard::Cell> ParseHintPath(const std::string& hint);

// The award of a won level: its stars, and at least 1.
inline int SlideAward(int stars) { return stars < 1 ? 1 : stars; }

}  // namespace tolv::minigames
