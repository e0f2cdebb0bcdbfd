#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/describe.h"

namespace tolv::minigames {

// A cell of the hexagon board: column and row; odd columns stand half a cell lower.
struct HexCell {
  int col = 0, row = 0;
  friend auto operator<=>(const HexCell&, const HexCell&) = default;
};

// Where the middle of a cell lies, in board units, for flat-topped hexagons of radius 42; rows grow downwards.
std::pair<float, float> HexCentre(HexCell cell);

// One level of the block-placing puzzle, in its text form. `positions`: cells "col,row" separated by "|", a third
// part making the cell a stone. `pieces`: pieces separated by "|", each its solution cells joined by "-", then its
// tray cell, and "-r" when the piece is extra.
struct GameLevel {
  std::string positions;
  std::string pieces;
  TOLV_RECORD(positions, pieces)
};

// A piece as a level gives it.
struct PieceShape {
  std::vector<HexCell> cells;  // Its place in the solution; the first is its reference cell.
  HexCell tray;                // Its cell in the tray, in the tray's own lattice.
  bool isExtra = false;        // Not needed to cover the board, and never hinted.
};

// A level read from its text. `errors` says what was wrong with it.
struct ParsedLevel {
  std::vector<HexCell> slots, stones;
  std::vector<PieceShape> pieces;
  std::vector<std::string> errors;
};
ParsedLevel ParseGameLevel(const GameLevel& level);
std::string PieceText(const PieceShape& piece);

// The rules of the block-placing puzzle, apart from any scene: a region of slots that pieces cover. A piece sits on
// the board by its reference cell; the cells it then covers follow the lattice's matching rule.
class TileRegion {
 public:
  TileRegion() = default;
  explicit TileRegion(ParsedLevel level);

  const std::vector<HexCell>& Slots() const { return level_.slots; }
  const std::vector<HexCell>& Stones() const { return level_.stones; }
  int PieceCount() const { return static_cast<int>(level_.pieces.size()); }
  const PieceShape& Piece(int id) const { return level_.pieces[id]; }
  bool IsSlot(HexCell cell) const { return covered_.contains(cell); }
  bool IsCovered(HexCell cell) const;

  // The cells a piece covers when its reference tile sits on `cell`.
  std::vector<HexCell> GetMatchPositions(int id, HexCell cell) const;
  // Whether the piece may go there: every cell a slot that nothing covers.
  bool Fits(int id, HexCell cell) const;
  bool Place(int id, HexCell cell);
  // Takes a piece off the board; its slots are free at once.
  void Remove(int id);
  // The reference cell of a piece on the board.
  std::optional<HexCell> PlaceOf(int id) const;
  bool IsComplete() const;

  // The pieces whose cells, moved to this piece's reference cell, are its solution; the piece itself first.
  std::vector<int> FindSamePieces(int id) const;
  // Which piece to show a ghost of at its solution place, or nothing when there is nothing to show. `shown` are the
  // pieces whose ghosts stand already.
  std::optional<int> HintFor(const std::vector<int>& shown) const;

 private:
  ParsedLevel level_;
  std::map<HexCell, int> covered_;  // Slot -> the piece on it, or -1.
  std::map<int, HexCell> placed_;
};

// A solution: each needed piece's reference cell, by piece; searched over every free cell, not taken from the level.
std::optional<std::map<int, HexCell>> SolveRegion(const TileRegion& region);

// The award of a time: 3 within a quarter of the reference time, 2 within half of it, else 1.
int CoinCalculationBasedOnTime(float seconds, float referenceSeconds);

// Level `level` (1-59) of world `world` (1-4) as the overall number, and the next one after it.
int OverallLevel(int world, int level);
struct NextLevel {
  int world = 1, level = 1;
  int savedState = 0;         // What the bridge stores as the game's number.
  bool completedAll = false;  // The last level of the last world.
};
NextLevel AfterLevel(int world, int level);

}  // namespace tolv::minigames
