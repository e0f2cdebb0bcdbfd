/*
 * Reads a board from text, applies slides and turns to it, and follows the track to tell whether
 * it is solved. Each tile's track ends are a four-bit mask of sides, computed from kind and turns
 * whenever needed, so a move changes only the cells. Walk is the base of both the solved test and
 * the star count, and recomputes the track on each call.
 */
#include "minigames/slide_path/path_board.h"

#include <sstream>

#include <fmt/format.h>

namespace tolv::minigames {
namespace {

constexpr std::string_view kKinds = "SGILX";

// Each quarter turn moves every side bit up one place, and west (8) wraps round to north (1). An
// unturned corner is north and east, 3; one turn gives 6, east and south.
int TurnSides(int sides, int turns) {
  for (int turn = 0; turn < turns % 4; ++turn) sides = ((sides << 1) | (sides >> 3)) & 15;
  return sides;
}

PathBoard::Cell Step(PathBoard::Cell cell, int side) {
  switch (side) {
    case PathBoard::kNorth: return {cell.col, cell.row - 1};
    case PathBoard::kEast: return {cell.col + 1, cell.row};
    case PathBoard::kSouth: return {cell.col, cell.row + 1};
    default: return {cell.col - 1, cell.row};
  }
}

int Opposite(int side) { return TurnSides(side, 2); }

}  // namespace

int PathBoard::Openings(const Tile& tile) {
  int base = 0;
  switch (tile.kind) {
    case 'S':
    case 'G': base = kNorth; break;
    case 'I': base = kNorth | kSouth; break;
    case 'L': base = kNorth | kEast; break;
    default: base = 0;
  }
  return TurnSides(base, tile.turns);
}

// Pass an empty `errors`: an entry already in it also empties the returned board.
PathBoard PathBoard::Parse(const SlideLevel& level, std::vector<std::string>& errors) {
  PathBoard board;
  if (level.cols < 2 || level.rows < 2 || level.cols > 12 || level.rows > 12) {
    errors.push_back(fmt::format("a board of {} x {} cells", level.cols, level.rows));
    return board;
  }
  board.cols_ = level.cols;
  board.rows_ = level.rows;
  std::istringstream in(level.tiles);
  int starts = 0, goals = 0, id = 0;
  for (std::string token; in >> token;) {
    std::optional<Tile> tile;
    if (token != ".") {
      Tile made;
      made.kind = token[0];
      // Ids count tiles in reading order and skip free cells. Text does not write them, so parsing
      // its output numbers the tiles afresh.
      made.id = id++;
      // The size test comes before token[1] is read, since a token may be a lone letter. "L1f*"
      // passes as a fixed corner, turned once, with a star.
      bool good =
          kKinds.find(made.kind) != std::string_view::npos && token.size() >= 2 && token[1] >= '0' && token[1] <= '3';
      if (good) made.turns = token[1] - '0';
      for (size_t at = 2; good && at < token.size(); ++at) {
        if (token[at] == 'f')
          made.fixed = true;
        else if (token[at] == 'r')
          made.rotatable = true;
        else if (token[at] == '*')
          made.star = true;
        else
          good = false;
      }
      if (!good) errors.push_back(fmt::format("\"{}\" is not a tile", token));
      starts += made.kind == 'S';
      goals += made.kind == 'G';
      tile = made;
    }
    board.cells_.push_back(tile);
  }
  if (std::ssize(board.cells_) != level.cols * level.rows)
    errors.push_back(fmt::format("{} cells on a board of {} x {}", board.cells_.size(), level.cols, level.rows));
  if (starts != 1 || goals != 1) errors.push_back("a board has one start and one goal");
  if (!errors.empty()) board = {};
  return board;
}

std::string PathBoard::Text() const {
  std::string text;
  for (const std::optional<Tile>& tile : cells_) {
    if (!text.empty()) text += ' ';
    if (!tile) {
      text += '.';
      continue;
    }
    text += fmt::format("{}{}{}{}{}", tile->kind, tile->turns, tile->fixed ? "f" : "", tile->rotatable ? "r" : "",
                        tile->star ? "*" : "");
  }
  return text;
}

bool PathBoard::CanSlide(Cell from, Cell to) const {
  // Inside must be checked before At, which indexes the cells without a bounds check.
  if (!Inside(from) || !Inside(to) || !At(from) || At(to) || At(from)->fixed) return false;
  return std::abs(from.col - to.col) + std::abs(from.row - to.row) == 1;
}

bool PathBoard::Slide(Cell from, Cell to) {
  if (!CanSlide(from, to)) return false;
  // The whole tile is copied, so its id, turns and star travel with it.
  cells_[Index(to)] = cells_[Index(from)];
  cells_[Index(from)].reset();
  return true;
}

// A fixed tile may still turn; `fixed` only stops slides.
bool PathBoard::CanTurn(Cell cell) const { return Inside(cell) && At(cell) && At(cell)->rotatable; }

bool PathBoard::Turn(Cell cell) {
  if (!CanTurn(cell)) return false;
  cells_[Index(cell)]->turns = (cells_[Index(cell)]->turns + 1) % 4;
  return true;
}

bool PathBoard::Apply(const Move& move) { return move.turn ? Turn(move.from) : Slide(move.from, move.to); }

std::vector<PathBoard::Cell> PathBoard::Walk() const {
  std::vector<Cell> path;
  for (int index = 0; index < std::ssize(cells_); ++index) {
    if (cells_[index] && cells_[index]->kind == 'S') path.push_back({index % cols_, index / cols_});
  }
  if (path.empty()) return path;
  // The start has a single opening, so its mask is also the one side to leave by.
  int out = Openings(*At(path.front()));
  // A track never visits more cells than the board has, so a loop ends the walk.
  while (std::ssize(path) <= std::ssize(cells_)) {
    const Cell next = Step(path.back(), out);
    if (!Inside(next) || !At(next)) break;
    const int sides = Openings(*At(next));
    const int in = Opposite(out);
    // Neighbours connect only if the next tile opens back towards this one. Leaving east (2) needs
    // west (8) in its mask; a solid tile has no openings and ends the walk here.
    if ((sides & in) == 0) break;
    path.push_back(next);
    if (At(next)->kind == 'G' || At(next)->kind == 'S') break;
    // Dropping the entry side leaves the exit: a corner with mask 6 entered from the south (4) is
    // left by the east (2).
    out = sides & ~in;
    if (out == 0) break;
  }
  return path;
}

bool PathBoard::IsComplete() const {
  const std::vector<Cell> path = Walk();
  // The size test also guards back() on a board without a start, where the path is empty.
  return path.size() >= 2 && At(path.back())->kind == 'G';
}

// Counts along an unfinished track too, so check IsComplete first when only a solved board should
// score.
int PathBoard::StarsOnPath() const {
  int stars = 0;
  for (const Cell& cell : Walk()) stars += At(cell)->star ? 1 : 0;
  return stars;
}

std::vector<PathBoard::Cell> ParseHintPath(const std::string& hint) {
  std::vector<PathBoard::Cell> cells;
  std::istringstream in(hint);
  for (std::string part; std::getline(in, part, '|');) {
    int col = 0, row = 0;
    // A part that does not begin with two numbers is skipped without an error: "0,1|x|0,2" gives
    // two cells. Nothing checks that they lie on a board.
    if (std::sscanf(part.c_str(), "%d,%d", &col, &row) == 2) cells.push_back({col, row});
  }
  return cells;
}

}  // namespace tolv::minigames
