#include "puzzles/line_push.h"

#include <algorithm>
#include <map>

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// Lays out a LinePushRules board: a `cell` of each colour under the child `cells`, and the scene's `pieces` (which
// have PointerEvents), one for each piece of the board, in the order of the cells. A swipe on a piece pushes its line;
// every swipe clicks, and the pieces that move slide.
class LinePush : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, board, pieces, cells, pitch, slideSeconds);
  }

  std::vector<std::string> rows;
  std::vector<std::string> board;
  std::vector<Ref<Object>> pieces;
  // A cell's picture for each letter of `rows`.
  std::map<std::string, Blueprint> cells;
  float pitch = 80;
  float slideSeconds = 0.25f;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const LinePushRules start{rows, board};
    const auto pieceCount = std::ranges::count_if(Join(board, ""), [](char c) { return c != LinePushRules::kFree; });
    const bool takesSwipes =
        std::ranges::all_of(pieces, [](const Ref<Object>& piece) { return piece && piece->Get<PointerEvents>(); });
    if (!start.IsSound() || pieceCount != std::ssize(pieces) || !takesSwipes) {
      return problems.Add(Self().where,
                          "needs rows and pieces of the same size, and a piece with PointerEvents for "
                          "each piece of the board");
    }
    Object& parent = Self().At("cells");
    for (int cell = 0; cell < start.Cells(); ++cell) {
      const auto blueprint = cells.find(std::string(1, rows[cell / start.Width()][cell % start.Width()]));
      if (blueprint == cells.end()) return problems.Add(Self().where, "has no cell picture for a letter of its rows");
      blueprint->second.Make(parent).position = PlaceOf(cell);
    }
    for (size_t i = 0; i < pieces.size(); ++i) {
      pieces[i]->Get<PointerEvents>()->onUp.Add(this, [this, i](const PointerEvent& event) {
        if (!event.cancelled) Swipe(i, event.position - event.pressPosition);
      });
    }
  }

  // The board starts again whenever it is shown.
  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    rules_ = {rows, board};
    cellOf_.clear();
    for (int cell = 0; cell < rules_.Cells(); ++cell) {
      if (rules_.HasPiece(cell)) cellOf_.push_back(cell);
    }
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->position = PlaceOf(cellOf_[i]);
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {}

  Vec2 PlaceOf(int cell) const {
    const int width = rules_.Width() > 0 ? rules_.Width() : static_cast<int>(rows[0].size());
    const int height = static_cast<int>(rows.size());
    return Vec2(cell % width - (width - 1) / 2.0f, (height - 1) / 2.0f - cell / width) * pitch;
  }

  // A release without movement counts as a push upward.
  void Swipe(size_t piece, Vec2 swipe) {
    if (!CanPlay()) return;
    Play("tap");
    const auto moved = rules_.Push(cellOf_[piece], WayOfSwipe(swipe));
    if (moved.empty()) return EndMove();
    Play("slide");
    for (const auto& [from, to] : moved) {
      const auto it = std::ranges::find(cellOf_, from);
      const size_t which = static_cast<size_t>(it - cellOf_.begin());
      *it = to;
      MovePiece(*pieces[which], PlaceOf(to), slideSeconds);
    }
    Busy(slideSeconds + 0.05f, [this] { EndMove(); });
  }

  LinePushRules rules_;
  std::vector<int> cellOf_;  // Where each piece is.
};

TOLV_COMPONENT(LinePush);

}  // namespace

std::vector<std::pair<int, int>> LinePushRules::Push(int cell, Way way) {
  std::vector<std::pair<int, int>> moved;
  if (cell < 0 || cell >= Cells() || !HasPiece(cell)) return moved;
  const int height = static_cast<int>(rows.size());
  // From the far side of the line, back against the push.
  int front = cell;
  for (int next = NextCell(front, way, Width(), height); next >= 0; next = NextCell(front, way, Width(), height)) {
    front = next;
  }
  for (int ahead = front, at = NextCell(front, Opposite(way), Width(), height); at >= 0;
       ahead = at, at = NextCell(at, Opposite(way), Width(), height)) {
    if (HasPiece(at) && !HasPiece(ahead)) {
      std::swap(At(pieces, at), At(pieces, ahead));
      moved.emplace_back(at, ahead);
    }
  }
  return moved;
}

bool LinePushRules::IsSolved() const {
  for (int cell = 0; cell < Cells(); ++cell) {
    if (HasPiece(cell) && At(pieces, cell) != At(rows, cell)) return false;
  }
  return true;
}

bool LinePushRules::IsSound() const {
  if (rows.empty() || rows.size() != pieces.size() || Width() == 0) return false;
  for (size_t row = 0; row < rows.size(); ++row) {
    if (std::ssize(rows[row]) != Width() || std::ssize(pieces[row]) != Width()) return false;
  }
  return true;
}

}  // namespace tolv::puzzles
