/*
 * Turns drags into moves of pieces on a grid and redraws the board from the result. The rules keep
 * one cell number for each piece, -1 while it is off the grid, and work out counts and the
 * solution from those numbers. The pointer handlers added in OnLoad mark the dragged piece, move
 * its picture and hand the drop to Release, which changes the rules only for a real move. Place
 * puts the pictures back in step with the rules.
 */
#include "puzzles/line_placement.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/ui/pointer_events.h"

namespace tolv::puzzles {

LinePlacementRules::LinePlacementRules(int width, int height, std::vector<Piece> pieces)
    : width_(width), height_(height), pieces_(std::move(pieces)), cells_(pieces_.size(), -1) {}

int LinePlacementRules::PieceAt(int cell) const {
  const auto found = std::ranges::find(cells_, cell);
  // Pieces off the grid all hold -1, so without the test for a negative cell a search for -1 would
  // name one of them.
  return cell < 0 || found == cells_.end() ? -1 : static_cast<int>(found - cells_.begin());
}

bool LinePlacementRules::Put(size_t piece, int cell) {
  if (piece >= pieces_.size()) return false;
  if (cell >= width_ * height_ || cell < -1) return false;
  // A piece's own cell counts as taken too, so putting it where it already stands is refused.
  // Taking it off with -1 skips this test, as many pieces may be off at once.
  if (cell >= 0 && PieceAt(cell) >= 0) return false;
  cells_[piece] = cell;
  return true;
}

std::pair<int, int> LinePlacementRules::Counts(size_t piece) const {
  const int cell = cells_.at(piece);
  if (cell < 0) return {0, 0};
  const Piece& self = pieces_[piece];
  int row = 0;
  int column = 0;
  // Right, left, up, down: a piece of neither group in any of them spoils what was counted before it as well.
  static constexpr int kWays[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
  for (const auto& [dx, dy] : kWays) {
    // Starts one step away from the piece. On a grid 3 wide, cell 5 is x 2, y 1, so the way left
    // visits cells 4 and 3. Empty cells are passed over, and pieces beyond a gap still count.
    for (int x = cell % width_ + dx, y = cell / width_ + dy; x >= 0 && x < width_ && y >= 0 && y < height_;
         x += dx, y += dy) {
      const int other = PieceAt(y * width_ + x);
      if (other < 0) continue;
      const Piece& them = pieces_[other];
      if (them.kind != self.kind && them.set != self.set) {
        row = column = 0;
        break;
      }
      ++(dy == 0 ? row : column);
    }
  }
  return {row, column};
}

bool LinePlacementRules::Passes(size_t piece) const {
  if (cells_.at(piece) < 0) return false;
  const auto [row, column] = Counts(piece);
  const Piece& wanted = pieces_[piece];
  return (row == wanted.first && column == wanted.second) || (row == wanted.second && column == wanted.first);
}

bool LinePlacementRules::IsSolved() const {
  for (size_t piece = 0; piece < pieces_.size(); ++piece) {
    if (!Passes(piece)) return false;
  }
  // With no pieces the loop finds nothing to fail, so an empty board has to be turned down here.
  return !pieces_.empty();
}

void LinePlacement::Describe(Description& d) {
  Puzzle::Describe(d);
  TOLV_FIELDS(width, height, pieces, kinds, sets, firsts, seconds, grid, pitch);
}

void LinePlacement::OnLoad(Problems& problems) {
  Puzzle::OnLoad(problems);
  const size_t count = pieces.size();
  if (count == 0 || kinds.size() != count || sets.size() != count || firsts.size() != count ||
      seconds.size() != count || width < 1 || height < 1 ||
      std::ranges::any_of(pieces, [](const Ref<Object>& piece) { return !piece || !piece->Get<PointerEvents>(); })) {
    return problems.Add(Self().where, "needs pieces that take drags, each with a kind, a set and two numbers");
  }
  std::vector<LinePlacementRules::Piece> made;
  for (size_t i = 0; i < count; ++i) made.push_back({kinds[i], sets[i], firsts[i], seconds[i]});
  rules_ = LinePlacementRules(width, height, made);
  for (size_t i = 0; i < count; ++i) {
    // The handlers and Place use this as the piece's spot off the grid, so it is read before a
    // drag can move the piece.
    homes_.push_back(pieces[i]->position);
    auto* events = pieces[i]->Get<PointerEvents>();
    events->onDown.Add(this, [this, i](const PointerEvent&) {
      if (!CanPlay()) return;
      Play("tap");
      dragged_ = static_cast<int>(i);
      Animate(i, "lift");
    });
    events->onDrag.Add(this, [this, i](const PointerEvent& event) {
      if (dragged_ != static_cast<int>(i) || !CanPlay()) return;
      // The event gives the whole shift since the press, so the piece is first put back where the
      // drag began; otherwise the shifts would pile up from one event to the next.
      Place();
      pieces[i]->position += event.position - event.pressPosition;
    });
    events->onUp.Add(this, [this, i](const PointerEvent& event) {
      if (dragged_ != static_cast<int>(i)) return;
      dragged_ = -1;
      if (!CanPlay()) return Place();
      Release(i, event.cancelled ? Vec2() : event.position - event.pressPosition);
    });
  }
}

Vec2 LinePlacement::PlaceOf(int cell) const {
  const Vec2 middle = grid ? grid->position : Vec2();
  // The grid is centred and y grows upward. With width and height 3 and pitch 150, cell 0 lies at
  // (-150, 150) from the middle. The row needs the whole-number division.
  return middle + Vec2(cell % width - (width - 1) / 2.0f, (height - 1) / 2.0f - cell / width) * pitch;
}

void LinePlacement::ResetBoard() {
  for (size_t i = 0; i < rules_.Pieces(); ++i) rules_.Put(i, -1);
  dragged_ = -1;
  Place();
}

void LinePlacement::Place() {
  for (size_t i = 0; i < pieces.size(); ++i) {
    const int cell = rules_.CellOf(i);
    pieces[i]->position = cell < 0 ? homes_[i] : PlaceOf(cell);
    if (Object* met = pieces[i]->Find("met")) met->SetActive(rules_.Passes(i));
  }
}

void LinePlacement::Animate(size_t piece, const std::string& clip) {
  if (auto* animator = pieces[piece]->Get<engine::Animator>(); animator && animator->HasClip(clip))
    animator->Play(clip);
}

void LinePlacement::Release(size_t piece, Vec2 shift) {
  const int from = rules_.CellOf(piece);
  const Vec2 at = (from < 0 ? homes_[piece] : PlaceOf(from)) + shift;
  int nearest = -1;
  for (int cell = 0; cell < width * height; ++cell) {
    // Under half a pitch from a centre, so at most one cell can match. At pitch 150, a drop 75 or
    // more from the centres is off the grid, even in the corner between four cells.
    if ((PlaceOf(cell) - at).Length() < pitch / 2) nearest = cell;
  }
  // Let go where it was (a tap only lifts it), nothing has moved.
  if (nearest == from) return Place();
  // Let go off the grid, it goes back to the pile; over a taken place, it is seen to go back where it was.
  if (nearest >= 0 && nearest != from && rules_.PieceAt(nearest) >= 0) {
    Play("wrong");
    Animate(piece, "refuse");
    Animate(static_cast<size_t>(rules_.PieceAt(nearest)), "refuse");
    return MovePiece(*pieces[piece], from < 0 ? homes_[piece] : PlaceOf(from), 0.25f);
  }
  rules_.Put(piece, nearest);
  Play("slide");
  Place();
  EndMove();
}

TOLV_COMPONENT(LinePlacement);

}  // namespace tolv::puzzles
