/*
 * Simulates a grid of falling boxes with lava, bombs, destroyers, traps, teleports, magnets and
 * lasers. A piece is known by its index in pieces_; grid_ and props_ hold those indices by cell,
 * so destroyed pieces stay in the vector, marked not alive. A drag moves one box, and Pass then
 * advances the board by one row of falling, applies what boxes land on, and looks for matches once
 * nothing moves. Changes are recorded in a Step. Settle repeats passes and works dissolving
 * blocks, magnets and lasers until the board rests.
 */
#include "minigames/box_matching/box_board.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

namespace tolv::minigames {

void BoxMatrixData::setMatrix(const Matrix& matrix) {
  for (int row = 0; row < 12; ++row) {
    for (int col = 0; col < 12; ++col) setDataMatToArray(matrix[row][col], row, col);
  }
}

// Fills boxMatrixData afresh, replacing what it held, and returns a path built from the level
// number. Nothing is written to that path here.
std::string CreateLevelAsset::createLevelAsset(const BoxMatrixData::Matrix& matrix, int destroyableObjects,
                                               int levelNumber) {
  BoxMatrixData& made = boxMatrixData.emplace();
  made.setMatrix(matrix);
  made.setDestroyableObjects(destroyableObjects);
  return fmt::format("Content/DevodOzedEziri/Varu Vorov/Levels/level_{}.data", levelNumber);
}
namespace {

// Used as an index into the kinds table, so the table must reach at least this far when a
// destroyer is used up.
constexpr int kReplacement = 5;  // The piece a used-up destroyer leaves.

}  // namespace

// Tests the outer ranges first, since 203 would also pass the test for 100. So 203 is kind 20, 103
// is 18, -103 is 19, -5 is 0 and 7 stays 7.
int KindOfCode(int code) {
  if (code >= 200) return 20;
  if (code <= -200) return 21;
  if (code >= 100) return 18;
  if (code <= -100) return 19;
  if (code < 0) return 0;
  return code;
}

BoxBoard::BoxBoard(std::vector<BoxKind> kinds, const BoxMatrixData& level)
    : kinds_(std::make_shared<const std::vector<BoxKind>>(std::move(kinds))),
      grid_(kSize * kSize, -1),
      props_(kSize * kSize, -1),
      goal_(level.DestroyableObjects) {
  const std::vector<BoxKind>& table = *kinds_;
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      const int code = level.getMatrixAt(row, column);
      const int kind = KindOfCode(code);
      if (code == 0 || kind >= std::ssize(table)) continue;
      Piece piece;
      piece.kind = kind;
      // Kinds from 18 up keep the level's own code, because its absolute value is the number by
      // which pairs find each other.
      piece.code = kind >= 18 ? code : table[kind].code;
      piece.row = row;
      piece.column = column;
      piece.uses = table[kind].DestroyableCount;
      pieces_.push_back(piece);
      (table[kind].isProps ? props_ : grid_)[row * kSize + column] = static_cast<int>(pieces_.size()) - 1;
    }
  }
  // An entry leads to the first exit of its number, a switch works the first magnet of its number.
  for (Piece& piece : pieces_) {
    const BoxKind& kind = table[piece.kind];
    if (!kind.isFrom && !kind.isMagnetSwitch) continue;
    for (int other = 0; other < std::ssize(pieces_); ++other) {
      const BoxKind& pair = table[pieces_[other].kind];
      if ((kind.isFrom ? pair.isTo : pair.isMagnet) && std::abs(pieces_[other].code) == std::abs(piece.code)) {
        piece.partner = other;
        break;
      }
    }
  }
}

// Gives -1 for an empty cell and for one off the board alike; where that matters, the caller asks
// Fits as well.
int BoxBoard::PieceAt(int row, int column) const { return Fits(row, column) ? grid_[row * kSize + column] : -1; }

int BoxBoard::PropAt(int row, int column) const { return Fits(row, column) ? props_[row * kSize + column] : -1; }

// Does not look at the target cell, so the caller must have made sure it is free; a piece there
// would lose its grid entry.
void BoxBoard::MoveTo(int piece, int row, int column) {
  Piece& moved = pieces_[piece];
  if (grid_[moved.row * kSize + moved.column] == piece) grid_[moved.row * kSize + moved.column] = -1;
  moved.row = row;
  moved.column = column;
  grid_[row * kSize + column] = piece;
}

bool BoxBoard::CanDrag(int piece) const {
  const Piece& box = pieces_[piece];
  const BoxKind& kind = (*kinds_)[box.kind];
  return box.alive && box.canClick && !kind.isBlock && !kind.isProps;
}

// Returns false with nothing changed when the box cannot go. On success the move is made, and a
// switch the box was holding down is released, but falling is left to later passes.
bool BoxBoard::Drag(int piece, Way way, Step& step) {
  if (!CanDrag(piece)) return false;
  const Piece& box = pieces_[piece];
  const int row = box.row + (way == Way::kDown ? 1 : 0);
  const int column = box.column + (way == Way::kLeft ? -1 : way == Way::kRight ? 1 : 0);
  bool blocked = !Fits(row, column) || PieceAt(row, column) >= 0;
  if (!blocked) {
    const int prop = PropAt(row, column);
    if (prop >= 0) {
      const BoxKind& gate = KindOf(prop);
      // A prop stops every downward drag, but a sideways one only if it blocks that direction.
      blocked =
          way == Way::kDown || (way == Way::kLeft && gate.isLeftBlock) || (way == Way::kRight && gate.isRightBlock);
    }
    if (way == Way::kDown && box.magnified) blocked = true;
  }
  if (blocked) {
    // A blocked drag into a teleport entry comes out below its exit, if there is room there.
    const int entry = PieceAt(row, column);
    if (entry < 0 || !KindOf(entry).isFrom || pieces_[entry].partner < 0) return false;
    const Piece& exit = pieces_[pieces_[entry].partner];
    // With the exit at row 4, the box appears at row 5 of the same column.
    if (!Fits(exit.row + 1, exit.column) || PieceAt(exit.row + 1, exit.column) >= 0) return false;
    MoveTo(piece, exit.row + 1, exit.column);
    ReleaseSwitch(piece, step);
    step.teleported.push_back(piece);
    return true;
  }
  MoveTo(piece, row, column);
  ReleaseSwitch(piece, step);
  return true;
}

void BoxBoard::ReleaseSwitch(int piece, Step& step) {
  Piece& box = pieces_[piece];
  if (box.onSwitch < 0) return;
  const int magnet = pieces_[box.onSwitch].partner;
  // The magnet goes off at once, but a box it holds stays magnified until ReleaseMagnets runs.
  if (magnet >= 0) pieces_[magnet].magnetOn = false;
  step.switched.push_back(box.onSwitch);
  box.onSwitch = -1;
}

void BoxBoard::Destroy(int piece, bool counts, Step& step) {
  Piece& box = pieces_[piece];
  // Makes a second call for the same piece harmless, so it is neither counted nor reported twice.
  if (!box.alive) return;
  box.alive = false;
  std::vector<int>& cells = KindOf(piece).isProps ? props_ : grid_;
  if (cells[box.row * kSize + box.column] == piece) cells[box.row * kSize + box.column] = -1;
  if (KindOf(piece).isDestroyable && counts) ++destroyed_;
  // A box destroyed on a switch must let go of it, or the magnet would stay on with nothing
  // holding the switch down.
  ReleaseSwitch(piece, step);
  step.destroyed.push_back(piece);
}

// Applies the effect of the piece directly below; the first kind that matches decides. It runs
// again on each pass while the box rests there, so lasting effects need guards against being
// reported repeatedly.
void BoxBoard::LandingRules(int piece, Step& step) {
  Piece& box = pieces_[piece];
  const int below = PieceAt(box.row + 1, box.column);
  if (below < 0) return;
  Piece& under = pieces_[below];
  const BoxKind& kind = KindOf(below);
  if (kind.isLawa) {
    // Read before the box is destroyed. A destroyable box in lava fails the level and is not
    // counted.
    const bool lost = KindOf(piece).isDestroyable;
    Destroy(piece, !lost, step);
    if (lost) step.failure = Failure::kLava;
    return;
  }
  if (kind.isTempBlock) {
    // Only marks the block, once; Dissolve takes it away later.
    if (!under.dissolving) {
      under.dissolving = true;
      step.dissolving.push_back(below);
    }
    return;
  }
  if (kind.isBomb) {
    step.bomb = true;
    // The blast covers the three by three cells around the bomb, including the bomb and the box
    // that landed. Only grid_ is read, so props survive.
    const int row = under.row, column = under.column;
    std::vector<int> blasted;
    for (int r = row - 1; r <= row + 1; ++r) {
      for (int c = column - 1; c <= column + 1; ++c) {
        if (PieceAt(r, c) >= 0) blasted.push_back(PieceAt(r, c));
      }
    }
    bool skull = false;
    for (const int hit : blasted) {
      skull = skull || KindOf(hit).isSkull;
      Destroy(hit, true, step);
    }
    if (skull) step.failure = Failure::kSkull;
    return;
  }
  if (kind.isDestroyer && under.uses >= 1) {
    // With 2 uses, the first box vanishes and leaves 1; the second vanishes too and the destroyer
    // gives way to the replacement piece.
    if (--under.uses <= 0) {
      // Copied because push_back may move the vector's contents and leave under and box dangling;
      // after it only indices are used.
      const int row = under.row, column = under.column;
      Destroy(below, true, step);
      Piece stand;
      stand.kind = kReplacement;
      stand.code = (*kinds_)[kReplacement].code;
      stand.row = row;
      stand.column = column;
      pieces_.push_back(stand);
      grid_[row * kSize + column] = static_cast<int>(pieces_.size()) - 1;
      step.made.push_back(static_cast<int>(pieces_.size()) - 1);
    }
    Destroy(piece, true, step);
    return;
  }
  if (kind.isTrap) {
    box.canClick = false;
    return;
  }
  // The last condition switches the magnet on once per stay rather than on each pass.
  if (kind.isMagnetSwitch && under.partner >= 0 && box.onSwitch != below) {
    box.onSwitch = below;
    pieces_[under.partner].magnetOn = true;
    step.switched.push_back(below);
  }
}

// Matches are gathered before any is destroyed; otherwise the first of a pair would vanish before
// the second was compared. Two neighbours with equal codes are enough, and diagonals do not count.
int BoxBoard::FindMatches(Step& step) {
  std::vector<int> matched;
  for (int row = 0; row < kSize; ++row) {
    for (int column = 0; column < kSize; ++column) {
      const int piece = PieceAt(row, column);
      if (piece < 0 || !KindOf(piece).isDestroyable) continue;
      for (const auto& [r, c] : {std::pair{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}}) {
        const int other = PieceAt(r, c);
        if (other >= 0 && pieces_[other].code == pieces_[piece].code) {
          matched.push_back(piece);
          break;
        }
      }
    }
  }
  bool skull = false;
  for (const int piece : matched) {
    skull = skull || KindOf(piece).isSkull;
    Destroy(piece, true, step);
  }
  if (skull) step.failure = Failure::kSkull;
  return static_cast<int>(matched.size());
}

BoxBoard::Step BoxBoard::Pass() {
  Step step;
  // From the row above the bottom one upwards, so that a whole column comes down together.
  for (int row = kSize - 2; row >= 0; --row) {
    for (int column = 0; column < kSize; ++column) {
      const int piece = PieceAt(row, column);
      // Blocks neither fall nor trigger landing rules; a magnified box stays up, but still reacts
      // to a piece beneath it.
      if (piece < 0 || KindOf(piece).isBlock) continue;
      if (!pieces_[piece].magnified && PieceAt(row + 1, column) < 0) {
        MoveTo(piece, row + 1, column);
        step.fell.push_back(piece);
      } else if (!pieces_[piece].magnified || PieceAt(row + 1, column) >= 0) {
        LandingRules(piece, step);
        if (step.failure != Failure::kNone) return step;
      }
    }
  }
  // Matching waits for a pass without movement or destruction, so boxes do not match in mid-air.
  if (step.Moved() || !step.destroyed.empty()) return step;
  FindMatches(step);
  return step;
}

// Unlike Destroy, this neither counts the block nor reports it; boxes above fall in the next pass.
void BoxBoard::Dissolve(int block) {
  Piece& piece = pieces_[block];
  piece.dissolving = false;
  piece.alive = false;
  if (grid_[piece.row * kSize + piece.column] == block) grid_[piece.row * kSize + piece.column] = -1;
}

std::vector<std::pair<int, int>> BoxBoard::MagnetCandidates() const {
  std::vector<std::pair<int, int>> pulls;
  for (int magnet = 0; magnet < std::ssize(pieces_); ++magnet) {
    const Piece& m = pieces_[magnet];
    if (!m.alive || !KindOf(magnet).isMagnet || !m.magnetOn || m.held >= 0) continue;
    // Only the first piece below the magnet matters: a destroyable box that is not a block can be
    // pulled, anything else shields what lies beneath.
    for (int row = m.row + 1; row < kSize; ++row) {
      const int below = PieceAt(row, m.column);
      if (below < 0) continue;
      if (KindOf(below).isDestroyable && !KindOf(below).isBlock) pulls.emplace_back(magnet, below);
      break;
    }
  }
  return pulls;
}

void BoxBoard::Magnify(int magnet, int box, Step& step) {
  Piece& m = pieces_[magnet];
  const int under = PieceAt(m.row + 1, m.column);
  // Checked again because an earlier pull in the same round may have lifted a box off this
  // magnet's switch or filled the cell.
  if (!m.magnetOn || (under >= 0 && under != box)) return;
  ReleaseSwitch(box, step);
  MoveTo(box, m.row + 1, m.column);
  pieces_[box].magnified = true;
  m.held = box;
  step.pulled.push_back(box);
}

void BoxBoard::ReleaseMagnets(Step& step) {
  for (int magnet = 0; magnet < std::ssize(pieces_); ++magnet) {
    Piece& m = pieces_[magnet];
    if (m.held < 0) continue;
    Piece& box = pieces_[m.held];
    // A box dragged aside no longer stands below its magnet, so both sides of the link are cleared
    // and it can fall.
    const bool stillHeld = m.magnetOn && m.alive && box.alive && PieceAt(m.row + 1, m.column) == m.held;
    if (stillHeld) continue;
    box.magnified = false;
    m.held = -1;
    // The -1 names no box, but makes pulled non-empty, which tells Settle to run another pass.
    step.pulled.push_back(-1);
  }
}

// The beam goes through destroyable pieces, collecting them, and stops at the first other piece.
// The end reported is that piece's cell or the last one on the board; either pointer may be null.
std::vector<int> BoxBoard::LaserHits(int laser, int* endRow, int* endColumn) const {
  const Piece& at = pieces_[laser];
  const BoxKind& kind = KindOf(laser);
  const int dr = kind.isUpLaser ? -1 : kind.isDownLaser ? 1 : 0;
  const int dc = kind.isRightLaser ? 1 : kind.isLeftLaser ? -1 : 0;
  std::vector<int> hits;
  int row = at.row, column = at.column;
  // A piece without a laser direction has no step, and the loop would never end without the second
  // test.
  while (Fits(row + dr, column + dc) && (dr != 0 || dc != 0)) {
    row += dr;
    column += dc;
    const int piece = PieceAt(row, column);
    if (piece < 0) continue;
    if (!KindOf(piece).isDestroyable) break;
    hits.push_back(piece);
  }
  if (endRow) *endRow = row;
  if (endColumn) *endColumn = column;
  return hits;
}

BoxBoard::Failure BoxBoard::Settle() {
  // The limit ends a board that keeps changing forever; it then reports no failure.
  for (int guard = 0; guard < 2000; ++guard) {
    Step step = Pass();
    if (step.failure != Failure::kNone) return step.failure;
    if (step.Moved() || !step.destroyed.empty() || !step.made.empty()) continue;
    bool more = false;
    for (int piece = 0; piece < std::ssize(pieces_); ++piece) {
      if (pieces_[piece].dissolving) Dissolve(piece), more = true;
    }
    ReleaseMagnets(step);
    for (const auto& [magnet, box] : MagnetCandidates()) Magnify(magnet, box, step), more = true;
    if (more || !step.pulled.empty()) continue;
    // Tested before the lasers, so a board already won cannot fail by one. Being won and merely
    // resting both return kNone.
    if (IsWon()) return Failure::kNone;
    for (int piece = 0; piece < std::ssize(pieces_); ++piece) {
      const BoxKind& kind = KindOf(piece);
      const bool laser = kind.isRightLaser || kind.isLeftLaser || kind.isUpLaser || kind.isDownLaser;
      if (laser && pieces_[piece].alive && !LaserHits(piece).empty()) return Failure::kLaser;
    }
    return Failure::kNone;
  }
  return Failure::kNone;
}

std::string BoxBoard::Key() const {
  std::string key;
  for (int cell = 0; cell < kSize * kSize; ++cell) {
    const int piece = grid_[cell];
    // A draggable piece of code 7 becomes '7', and a trapped one 'w', 64 places on. The dot for an
    // empty cell lies below '0', so no piece can produce it.
    key += piece < 0 ? '.' : static_cast<char>('0' + (pieces_[piece].code & 63) + (pieces_[piece].canClick ? 0 : 64));
  }
  key += std::to_string(destroyed_);
  return key;
}

}  // namespace tolv::minigames
