#include "puzzles/swap_places.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/anim/tween.h"
#include "engine/render/graphic.h"
#include "engine/ui/pointer.h"
#include "engine/ui/pointer_events.h"
#include "level/core/base_level_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {
namespace {

// The scene wires piece i's button to Press(i). A piece's starting place is its slot's place; the picked piece is
// tinted `picked` until the swap has been judged, or, where a piece's own colour matters, shows its child named
// `pickMark` instead. Pieces are tapped: where `dragSwaps` is set, a piece with PointerEvents dragged onto another
// picks the two in turn, as two taps would; otherwise, where `dragText` is given, a piece dragged off itself shakes,
// and the text says so.
class SwapPlaces : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(pieces, wanted, links, turns, fits, keepsPick, countsMoves, picked, pickMark, swapSeconds,
                resetsWhenShown, dragText, dragSwaps, marksSolved);
    TOLV_OPERATIONS(Press);
  }

  void Press(int piece) {
    if (piece < 0 || piece >= std::ssize(pieces)) return;
    if (!CanPlay()) {
      // Taps while pieces move are kept and played in their order once they stand, so that a quick player's picks
      // and turns are not lost. What counts is the square under the finger: a piece passing over it on its way
      // elsewhere is not the one meant.
      if (IsRunning() && !IsGameWin() && held_.size() < kHeldTaps) held_.push_back(SlotUnderFinger(piece));
      return;
    }
    const int first = rules_.first;
    switch (rules_.Select(piece)) {
      case PairSwapRules::Pick::kFirst: Play("tap"); return Mark(piece, true);
      case PairSwapRules::Pick::kLetGo: Play("tap"); return Mark(first, false);
      case PairSwapRules::Pick::kPassedOver: return;
      case PairSwapRules::Pick::kTurned:
        Play("wheel_tick");
        Mark(piece, false);
        tween::Rotate(this, &*pieces[piece], AngleOf(piece), swapSeconds);
        // The board takes the next tap as soon as the turn is over: a player turning a piece round taps in quick pairs.
        return Busy(swapSeconds, [this] {
          if (WinCheck()) return MarkSolved();
          PlayHeld();
        });
      case PairSwapRules::Pick::kSwapped:
        Play("slide");
        Mark(piece, true);
        for (const int moved : {first, piece}) {
          pieces[moved]->BringToFront();
          MovePiece(*pieces[moved], places_[rules_.slots[moved]], swapSeconds);
        }
        // A little longer than the move, so that the pieces are seen to arrive.
        Busy(swapSeconds + 0.1f, [this, first, piece] {
          if (countsMoves) {
            EndMove();
            if (IsGameWin()) return MarkSolved();
          } else if (WinCheck()) {
            return MarkSolved();
          }
          Mark(first, false);
          Mark(piece, false);
          PlayHeld();
        });
    }
  }

  std::vector<Ref<Object>> pieces;
  std::vector<int> wanted;
  // Pairs of slots whose pieces may swap; by default any two.
  std::vector<std::vector<int>> links;
  // The quarter turns clockwise that each piece starts with; leave it out for pieces that do not turn.
  std::vector<int> turns;
  // For each piece, the slots where it counts as in place, if that may be more than its own.
  std::vector<std::vector<int>> fits;
  // A pick that cannot swap with the picked piece is passed over, in silence.
  bool keepsPick = false;
  // Each swap is a move of the frame's budget.
  bool countsMoves = false;
  Color picked{0.45f, 1, 0.45f, 1};
  std::string pickMark;
  float swapSeconds = 0.3f;
  bool resetsWhenShown = true;
  TextKey dragText;
  // A piece dragged onto another is swapped with it, where the two may swap.
  bool dragSwaps = false;
  // The solved board shows every piece marked, not just the last two swapped.
  bool marksSolved = false;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    std::vector<int> sorted = wanted;
    std::ranges::sort(sorted);
    const bool turnsFit = turns.empty() || (turns.size() == pieces.size() &&
                                            std::ranges::all_of(turns, [](int turn) { return turn >= 0 && turn < 4; }));
    bool fitsFit = fits.empty() || fits.size() == pieces.size();
    for (size_t piece = 0; fitsFit && piece < fits.size(); ++piece) {
      fitsFit = std::ranges::find(fits[piece], wanted[piece]) != fits[piece].end();
    }
    if (wanted.size() != pieces.size() || sorted != PairSwapRules(wanted).slots || !turnsFit || !fitsFit) {
      problems.Add(Self().where, "a swap board needs a different slot for each of its pieces");
    }
    for (const Ref<Object>& piece : pieces) places_.push_back(piece->position);
    if (dragText.empty() && !dragSwaps) return;
    for (size_t i = 0; i < pieces.size(); ++i) {
      PointerEvents* events = pieces[i]->Get<PointerEvents>();
      if (!events) continue;
      // Let go over the piece itself, it is a tap as any other.
      events->onEndDrag.Add(this, [this, i](const PointerEvent& event) {
        if (event.cancelled || pieces[i]->Contains(event.position)) return;
        if (dragSwaps) return DragOnto(static_cast<int>(i), event.position);
        RefuseDrag(i);
      });
    }
  }

  // The piece let go over another is picked, whatever was picked before, and then the other.
  void DragOnto(int piece, Vec2 at) {
    const auto onto = std::ranges::find_if(
        pieces, [&](const Ref<Object>& other) { return &*other != &*pieces[piece] && other->Contains(at); });
    if (onto == pieces.end()) return;
    if (CanPlay() && rules_.first >= 0 && rules_.first != piece) {
      Mark(rules_.first, false);
      rules_.first = -1;
    }
    if (rules_.first != piece) Press(piece);
    Press(static_cast<int>(onto - pieces.begin()));
  }

  void RefuseDrag(size_t piece) {
    if (!CanPlay()) return;
    Play("wrong");
    tween::Shake(this, &*pieces[piece], Vec2(14, 0), 0.3f);
    Hub().ShowAlphaText(dragText);
  }
  void OnEnable() override {
    if (resetsWhenShown) ResetLevel();
  }

  void ResetBoard() override {
    held_.clear();
    rules_ = PairSwapRules(wanted);
    rules_.links = links;
    rules_.turns = turns;
    rules_.fits = fits;
    rules_.keepsPick = keepsPick;
    Place();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    // The solution that `wanted` gives fits too.
    rules_.slots = wanted;
    std::ranges::fill(rules_.turns, 0);
    Place();
    MarkSolved();
  }
  void MarkSolved() {
    if (!marksSolved) return;
    for (int piece = 0; piece < std::ssize(pieces); ++piece) Mark(piece, true);
  }

  void Place() {
    for (size_t i = 0; i < pieces.size(); ++i) {
      pieces[i]->position = places_[rules_.slots[i]];
      if (!rules_.turns.empty()) pieces[i]->angle = AngleOf(static_cast<int>(i));
      Mark(static_cast<int>(i), false);
    }
  }
  float AngleOf(int piece) const { return rules_.turns.empty() ? 0 : -90.0f * rules_.turns[piece]; }
  void Mark(int piece, bool on) {
    if (!pickMark.empty()) {
      if (Object* mark = pieces[piece]->Find(pickMark)) mark->SetActive(on);
    } else if (Graphic* graphic = pieces[piece]->Get<Graphic>()) {
      graphic->color = on ? picked : kWhite;
    }
  }

  // The slot whose square the finger is on, if it lies on one; else the one that the tapped piece is bound for.
  int SlotUnderFinger(int piece) const {
    const Object* board = pieces[piece]->Parent();
    const Vec2 half = pieces[piece]->Size() * 0.5f;
    if (board) {
      const Vec2 at = board->WorldToLocal(Pointer::Get().Position());
      for (int slot = 0; slot < std::ssize(places_); ++slot) {
        const Vec2 off = at - places_[slot];
        if (std::abs(off.x) <= half.x && std::abs(off.y) <= half.y) return slot;
      }
    }
    return rules_.slots[piece];
  }

  void PlayHeld() {
    // A pick plays at once; a turn or a swap makes the board wait, and its end plays the rest, each on the piece that
    // stands in the tapped square by then.
    while (!held_.empty() && CanPlay()) {
      const int slot = held_.front();
      held_.pop_front();
      const auto in = std::ranges::find(rules_.slots, slot);
      if (in != rules_.slots.end()) Press(static_cast<int>(in - rules_.slots.begin()));
    }
  }

  PairSwapRules rules_;
  std::vector<Vec2> places_;
  // The slots tapped while pieces moved, oldest first.
  static constexpr size_t kHeldTaps = 8;
  std::deque<int> held_;
};

TOLV_COMPONENT(SwapPlaces);

}  // namespace
}  // namespace tolv::puzzles
