#include "puzzles/swap_slots.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// Columns and rows, in the order of Way.

// Lays out a SwapRules board: a `slot` under the child `cells` for every slot, a `check` for every check cell, and
// the pieces (which have PointerEvents), in the order of the board's pieces. A swipe from a piece towards an empty
// neighbour moves it there in a short slide; a tap, or a swipe towards a full slot or none, only clicks.
class SwapSlots : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, checks, pieces, slot, check, pitch, slideSeconds, swipeThreshold);
    TOLV_OPERATIONS(Set);
  }

  std::vector<std::string> rows;
  std::vector<int> checks;
  std::vector<Ref<Object>> pieces;
  Blueprint slot, check;
  float pitch = 150;
  float slideSeconds = 0.5f;
  float swipeThreshold = 40;

  // Puts every piece into its slot, as the board starts.
  void Set() {
    rules_ = {rows, checks};
    cells_.clear();
    for (int cell = 0; cell < rules_.Cells(); ++cell) {
      if (rules_.HasPiece(cell)) cells_.push_back(cell);
    }
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->position = PlaceOf(cells_[i]);
  }

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (!IsSound()) {
      return problems.Add(Self().where,
                          "needs even rows of '#', '.' and 'o', check cells on slots, and a piece for "
                          "each 'o'");
    }
    const SwapRules board{rows, checks};
    Object& parent = Self().At("cells");
    for (int cell = 0; cell < board.Cells(); ++cell) {
      if (board.At(cell) != SwapRules::kNoSlot) slot.Make(parent).position = PlaceOf(cell);
    }
    for (const int cell : checks) check.Make(parent).position = PlaceOf(cell);
    for (size_t i = 0; i < pieces.size(); ++i) {
      pieces[i]->Get<PointerEvents>()->onUp.Add(this, [this, i](const PointerEvent& event) {
        if (!event.cancelled) Swipe(i, event.position - event.pressPosition);
      });
    }
  }

  bool IsSound() const {
    if (rows.empty() || rows[0].empty()) return false;
    const auto isEven = [this](const std::string& row) {
      return row.size() == rows[0].size() && row.find_first_not_of("#.o") == std::string::npos;
    };
    if (!std::ranges::all_of(rows, isEven)) return false;
    const SwapRules board{rows, checks};
    const auto onSlot = [&board](int cell) {
      return cell >= 0 && cell < board.Cells() && board.At(cell) != SwapRules::kNoSlot;
    };
    const auto takesSwipes = [](const Ref<Object>& piece) { return piece && piece->Get<PointerEvents>(); };
    return std::ranges::all_of(checks, onSlot) && std::ranges::all_of(pieces, takesSwipes) &&
           std::ssize(pieces) == std::ranges::count(Join(rows, ""), SwapRules::kPiece);
  }

  void ResetBoard() override { Set(); }
  bool IsSolved() const override { return rules_.IsSolved(); }

  Vec2 PlaceOf(int cell) const {
    const int width = static_cast<int>(rows[0].size());
    return Vec2(cell % width - (width - 1) / 2.0f, (rows.size() - 1) / 2.0f - cell / width) * pitch;
  }

  void Swipe(size_t piece, Vec2 swipe) {
    if (!CanPlay()) return;
    Play("tap");
    if (swipe.Length() < swipeThreshold) return;
    const int to = rules_.Move(cells_[piece], WayOfSwipe(swipe));
    if (to < 0) return;
    cells_[piece] = to;
    Play("slide");
    MovePiece(*pieces[piece], PlaceOf(to), slideSeconds, [this] { EndMove(); });
  }

  SwapRules rules_;
  std::vector<int> cells_;  // Where each piece is.
};

TOLV_COMPONENT(SwapSlots);

}  // namespace

char SwapRules::At(int cell) const {
  if (cell < 0 || cell >= Cells()) return kNoSlot;
  return rows[cell / Width()][cell % Width()];
}

int SwapRules::Move(int cell, Way way) {
  if (!HasPiece(cell)) return -1;
  const auto [columnStep, rowStep] = StepOf(way);
  const int column = cell % Width() + columnStep;
  const int row = cell / Width() + rowStep;
  if (column < 0 || column >= Width() || row < 0 || row >= std::ssize(rows)) return -1;
  const int next = row * Width() + column;
  if (At(next) != kEmpty) return -1;
  std::swap(rows[row][column], rows[cell / Width()][cell % Width()]);
  return next;
}

bool SwapRules::IsSolved() const {
  return std::ranges::all_of(checks, [this](int cell) { return HasPiece(cell); });
}

}  // namespace tolv::puzzles
