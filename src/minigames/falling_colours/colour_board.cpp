/*
 * Keeps a square board of coloured pieces and blocks that is turned, lets its pieces fall and
 * clears groups of three. `cells_` says which piece lies in a cell and `where_` in which cell a
 * piece lies, with -1 for none; each change has to write both. A turn only moves things round, so
 * FallDown or Settle must follow before the pieces rest. A vanished piece keeps its entry, so
 * piece numbers stay valid throughout.
 */
#include "minigames/falling_colours/colour_board.h"

#include <algorithm>

namespace tolv::minigames {

ColourBoard::ColourBoard(int size, std::vector<bool> points)
    : size_(size), points_(std::move(points)), cells_(static_cast<size_t>(size * size), -1) {
  // A shorter list of points is filled up with false, so every cell has an entry.
  points_.resize(cells_.size());
}

// The piece's number is its index in both `pieces_` and `where_`, which is why the two grow
// together. The cell should be an empty point: nothing is checked here, and FallDown counts on it.
int ColourBoard::Put(int cell, Piece piece) {
  pieces_.push_back(piece);
  where_.push_back(cell);
  cells_[cell] = PieceCount() - 1;
  return PieceCount() - 1;
}

int ColourBoard::ColouredLeft() const {
  int left = 0;
  for (int piece = 0; piece < PieceCount(); ++piece) left += !pieces_[piece].block && where_[piece] >= 0;
  return left;
}

// Where a cell goes when the board turns, about the middle of the square.
int ColourBoard::Transformed(int cell, Turn turn) const {
  // On a board of size 4, row 0, column 1 goes to row 2, column 0 by kLeft and to row 1, column 3
  // by kRight. kOver takes it to row 3, column 1: the column stays, so the board is flipped top to
  // bottom, not turned by half.
  const int row = cell / size_, column = cell % size_, last = size_ - 1;
  switch (turn) {
    case Turn::kLeft: return CellAt(last - column, row);
    case Turn::kRight: return CellAt(column, last - row);
    case Turn::kOver: return CellAt(last - row, column);
  }
  return cell;
}

void ColourBoard::Apply(Turn turn) {
  // Built in new lists, since writing in place would overwrite cells not yet moved.
  std::vector<bool> points(points_.size());
  std::vector<int> cells(cells_.size(), -1);
  for (int cell = 0; cell < CellCount(); ++cell) {
    const int to = Transformed(cell, turn);
    points[to] = points_[cell];
    cells[to] = cells_[cell];
    if (cells_[cell] >= 0) where_[cells_[cell]] = to;
  }
  points_ = std::move(points);
  cells_ = std::move(cells);
}

// In each column the lowest piece takes the lowest point, the next one the next point, and so on.
// With points in rows 0 to 3 and pieces in rows 0 and 2, the moves are 2 to 3, then 0 to 2. Blocks
// fall like the rest, and pieces pass over cells that are no points.
std::vector<ColourBoard::Fall> ColourBoard::FallDown() {
  std::vector<Fall> falls;
  for (int column = 0; column < size_; ++column) {
    std::vector<int> points, pieces;
    // From the bottom up, so that a target is empty or already left by a lower piece when its turn
    // comes.
    for (int row = size_ - 1; row >= 0; --row) {
      const int cell = CellAt(row, column);
      if (points_[cell]) points.push_back(cell);
      if (cells_[cell] >= 0) pieces.push_back(cells_[cell]);
    }
    // Pieces lie only on points, so there is a point for each.
    for (size_t i = 0; i < pieces.size(); ++i) {
      const int piece = pieces[i], from = where_[piece], to = points[i];
      if (from == to) continue;
      if (cells_[from] == piece) cells_[from] = -1;
      cells_[to] = piece;
      where_[piece] = to;
      falls.push_back({piece, from, to});
    }
  }
  return falls;
}

std::vector<int> ColourBoard::Matches() const {
  std::vector<int> matched;
  const auto add = [&](int piece) {
    // A piece can belong to several groups, but Settle counts the list's length, so it must be in
    // it once.
    if (std::ranges::find(matched, piece) == matched.end()) matched.push_back(piece);
  };
  // Only pieces still on the board take part: a vanished one has no cell, and no neighbour sees it.
  const auto colourAt = [&](int row, int column) -> std::optional<int> {
    if (row < 0 || column < 0 || row >= size_ || column >= size_) return std::nullopt;
    const int piece = cells_[CellAt(row, column)];
    if (piece < 0) return std::nullopt;
    return pieces_[piece].block ? kBlock : pieces_[piece].colour;
  };
  for (int piece = 0; piece < PieceCount(); ++piece) {
    if (pieces_[piece].block || where_[piece] < 0) continue;
    const int row = where_[piece] / size_, column = where_[piece] % size_, k = pieces_[piece].colour;
    const std::optional<int> up = colourAt(row - 1, column), down = colourAt(row + 1, column);
    const std::optional<int> left = colourAt(row, column - 1), right = colourAt(row, column + 1);
    const auto is = [k](const std::optional<int>& colour) { return colour == k; };
    struct Pattern {
      bool holds;
      int rowA, columnA, rowB, columnB;
    };
    // Looks at the piece as the middle of three: the six patterns are the six pairs of its four
    // neighbours, so lines and corners are both found. Colour 0 matches only in the upright line.
    // The cells are read only if the pattern holds, which an off-board neighbour prevents.
    const Pattern patterns[] = {
        {k >= 1 && is(up) && is(right), row - 1, column, row, column + 1},
        {k >= 1 && is(down) && is(left), row + 1, column, row, column - 1},
        {k >= 1 && is(down) && is(right), row + 1, column, row, column + 1},
        {k >= 1 && is(up) && is(left), row - 1, column, row, column - 1},
        {k >= 1 && is(left) && is(right), row, column - 1, row, column + 1},
        {k >= 0 && is(up) && is(down), row - 1, column, row + 1, column},
    };
    for (const Pattern& pattern : patterns) {
      if (!pattern.holds) continue;
      add(piece);
      add(cells_[CellAt(pattern.rowA, pattern.columnA)]);
      add(cells_[CellAt(pattern.rowB, pattern.columnB)]);
    }
  }
  return matched;
}

// Numbers already gone are skipped, so a repeated one does no harm.
void ColourBoard::Vanish(const std::vector<int>& pieces) {
  for (const int piece : pieces) {
    if (where_[piece] < 0) continue;
    cells_[where_[piece]] = -1;
    where_[piece] = -1;
  }
}

// Falls first, so that groups are judged at rest, then clears and repeats, as a clearing can drop
// pieces into new groups. Each round removes pieces, so it ends.
int ColourBoard::Settle() {
  int vanished = 0;
  while (true) {
    FallDown();
    const std::vector<int> matched = Matches();
    if (matched.empty()) return vanished;
    Vanish(matched);
    vanished += static_cast<int>(matched.size());
  }
}

// One character a cell, by colour and not by piece number: colour 0 is 'a', colour 2 is 'c'. Two
// boards that differ only in which of two like pieces lies where therefore share a key.
std::string ColourBoard::Key() const {
  std::string key;
  key.reserve(cells_.size());
  for (int cell = 0; cell < CellCount(); ++cell) {
    const int piece = cells_[cell];
    key += piece >= 0 ? (pieces_[piece].block ? '#' : static_cast<char>('a' + pieces_[piece].colour))
                      : (points_[cell] ? '.' : ' ');
  }
  return key;
}

}  // namespace tolv::minigames
