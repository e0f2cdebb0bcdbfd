#include "puzzles/swap_slots.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/tween.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

constexpr float kRefusedSeconds = 0.3f;

// Lays out a SwapRules board: a `slot` under the child `cells` for every slot, a `check` for every check cell, and
// the pieces (which have PointerEvents), in the order of the board's pieces. A swipe from a piece towards an empty
// neighbour moves it there in a short slide; a tap, or a swipe towards a full slot or none, clicks and shakes it.
//
// Where the pieces have slots of their own (`wins`), `marks` (one for each piece, optional) are laid on them. A
// turntable is the object `disc`, set in the middle of its two seat cells and drawn with its seat at rest; the scene
// wires its button to Turn(), which turns it a quarter clockwise and back again, the piece in its seat riding along.
class SwapSlots : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(rows, checks, pieces, slot, check, pitch, slideSeconds, swipeThreshold, wins, marks, turntable, disc,
                turnSeconds, turnSound);
    TOLV_OPERATIONS(Set, Turn);
  }

  std::vector<std::string> rows;
  std::vector<int> checks;
  std::vector<Ref<Object>> pieces;
  Blueprint slot, check;
  float pitch = 150;
  float slideSeconds = 0.5f;
  float swipeThreshold = 40;
  std::vector<int> wins;
  std::vector<Ref<Object>> marks;
  // The seat's cell at rest, then turned.
  std::vector<int> turntable;
  Ref<Object> disc;
  float turnSeconds = 1;
  SoundName turnSound = "wheel_tick";

  // Puts every piece into its slot, and the turntable at rest, as the board starts.
  void Set() {
    rules_ = {.rows = rows, .checks = checks, .wins = wins, .turntable = turntable};
    rules_.Count();
    for (size_t i = 0; i < pieces.size(); ++i) pieces[i]->position = PlaceOf(rules_.at[i]);
    if (disc) disc->angle = 0;
  }

  void Turn() {
    if (!CanPlay() || turntable.size() != 2) return;
    Play(turnSound);
    const int from = rules_.Seat();
    const int to = rules_.Turn();
    // Clockwise from rest, anticlockwise back to it.
    const float degrees = rules_.isRotated ? -90.0f : 90.0f;
    if (disc) {
      tween::Rotate(this, &*disc, rules_.isRotated ? -90.0f : 0.0f, turnSeconds).SetEase(Ease::kInOutSine);
    }
    if (to >= 0) {
      Object& carried = *pieces[std::ranges::find(rules_.at, to) - rules_.at.begin()];
      const Vec2 middle = Middle();
      const Vec2 arm = PlaceOf(from) - middle;
      tween::Run(this, turnSeconds, [&carried, middle, arm, degrees](float done) {
        carried.position = middle + arm.Rotated(degrees * done);
      }).SetEase(Ease::kInOutSine);
    }
    Busy(turnSeconds, [this, to] {
      if (to >= 0) pieces[std::ranges::find(rules_.at, to) - rules_.at.begin()]->position = PlaceOf(to);
      EndMove();
    });
  }

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    if (!IsSound()) {
      return problems.Add(Self().where,
                          "needs even rows of '#', '.' and 'o', check cells on slots, and a piece for each 'o'; own "
                          "slots, one for each piece, on distinct slots; a turntable's seat on a slot at rest and "
                          "on no slot turned");
    }
    const SwapRules board{.rows = rows, .checks = checks, .turntable = turntable};
    Object& parent = Self().At("cells");
    for (int cell = 0; cell < board.Cells(); ++cell) {
      if (board.At(cell) != SwapRules::kNoSlot && !IsSeat(cell)) slot.Make(parent).position = PlaceOf(cell);
    }
    for (const int cell : checks) check.Make(parent).position = PlaceOf(cell);
    for (size_t i = 0; i < marks.size() && i < wins.size(); ++i) {
      if (marks[i]) marks[i]->position = PlaceOf(wins[i]);
    }
    if (disc) disc->position = Middle();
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
    const SwapRules board{.rows = rows, .checks = checks};
    const auto inside = [&board](int cell) { return cell >= 0 && cell < board.Cells(); };
    const auto onSlot = [&](int cell) { return inside(cell) && board.At(cell) != SwapRules::kNoSlot; };
    const auto onOwnSlot = [&](int cell) {
      return onSlot(cell) && !IsSeat(cell) && std::ranges::count(wins, cell) == 1;
    };
    const auto takesSwipes = [](const Ref<Object>& piece) { return piece && piece->Get<PointerEvents>(); };
    const bool seatSound = turntable.empty() || (turntable.size() == 2 && onSlot(turntable[0]) &&
                                                 inside(turntable[1]) && !onSlot(turntable[1]));
    return seatSound && std::ranges::all_of(checks, onSlot) && std::ranges::all_of(pieces, takesSwipes) &&
           (wins.empty() || (wins.size() == pieces.size() && std::ranges::all_of(wins, onOwnSlot))) &&
           std::ssize(pieces) == std::ranges::count(Join(rows, ""), SwapRules::kPiece);
  }

  bool IsSeat(int cell) const { return std::ranges::find(turntable, cell) != turntable.end(); }

  void ResetBoard() override { Set(); }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    if (wins.empty()) return;
    for (size_t i = 0; i < pieces.size(); ++i) {
      rules_.at[i] = wins[i];
      pieces[i]->position = PlaceOf(wins[i]);
    }
  }

  Vec2 PlaceOf(int cell) const {
    const int width = static_cast<int>(rows[0].size());
    return Vec2(cell % width - (width - 1) / 2.0f, (rows.size() - 1) / 2.0f - cell / width) * pitch;
  }

  // The point about which a quarter turn clockwise takes the seat from rest to its turned cell.
  Vec2 Middle() const {
    if (turntable.size() != 2) return {};
    const Vec2 rest = PlaceOf(turntable[0]);
    const Vec2 turned = PlaceOf(turntable[1]);
    return Vec2(turned.x - rest.y + turned.y + rest.x, turned.y + rest.x - turned.x + rest.y) / 2;
  }

  void Swipe(size_t piece, Vec2 swipe) {
    if (!CanPlay()) return;
    Play("tap");
    const int to = swipe.Length() < swipeThreshold ? -1 : rules_.Move(rules_.at[piece], WayOfSwipe(swipe));
    if (to < 0) {
      // It stays, and shakes in its slot to say so; no swipe starts before it is still again.
      const Tween shake = tween::Shake(this, &*pieces[piece], {10, 0}, kRefusedSeconds);
      return Busy(kRefusedSeconds, [this, piece, shake] {
        shake.Kill();
        pieces[piece]->position = PlaceOf(rules_.at[piece]);
      });
    }
    Play("slide");
    MovePiece(*pieces[piece], PlaceOf(to), slideSeconds, [this] { EndMove(); });
  }

  SwapRules rules_;
};

TOLV_COMPONENT(SwapSlots);

}  // namespace

char SwapRules::At(int cell) const {
  if (cell < 0 || cell >= Cells()) return kNoSlot;
  return rows[cell / Width()][cell % Width()];
}

void SwapRules::Count() {
  at.clear();
  for (int cell = 0; cell < Cells(); ++cell) {
    if (HasPiece(cell)) at.push_back(cell);
  }
}

int SwapRules::Move(int cell, Way way) {
  if (!HasPiece(cell)) return -1;
  const int next = NextCell(cell, way, Width(), static_cast<int>(rows.size()));
  if (next < 0 || At(next) != kEmpty) return -1;
  std::swap(rows[next / Width()][next % Width()], rows[cell / Width()][cell % Width()]);
  std::ranges::replace(at, cell, next);
  return next;
}

int SwapRules::Seat() const {
  if (turntable.size() != 2) return -1;
  return turntable[isRotated ? 1 : 0];
}

int SwapRules::Turn() {
  if (turntable.size() != 2) return -1;
  const int from = Seat();
  isRotated = !isRotated;
  const int to = Seat();
  const bool carries = HasPiece(from);
  std::swap(rows[to / Width()][to % Width()], rows[from / Width()][from % Width()]);
  if (!carries) return -1;
  std::ranges::replace(at, from, to);
  return to;
}

bool SwapRules::IsSolved() const {
  if (!wins.empty()) return at == wins;
  return std::ranges::all_of(checks, [this](int cell) { return HasPiece(cell); });
}

}  // namespace tolv::puzzles
