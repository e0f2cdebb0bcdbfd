/*
 * Models symbols on concentric wheels as slot numbers plus one turn count per wheel, and shows
 * them on the board. A turn changes only the wheel's count, so the symbols' slot numbers stay and
 * their directions follow from the count. The component changes the rules at once and lets the
 * animation catch up, while each update puts the symbols back on their slots as the wheels are
 * drawn at that moment. A symbol that slides or shakes is left out of this until its animation is
 * done. The rules divide and index without checks of their own, so a board has to pass IsSound
 * first.
 */
#include "puzzles/wheel_symbols.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/anim/tween.h"
#include "level/core/base_level_manager.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

int WheelSymbolRules::SlotCount() const { return 1 + std::accumulate(wheelSlots.begin(), wheelSlots.end(), 0); }

// With wheelSlots {4, 8}, slots 1 to 4 give wheel 0 and 5 to 12 wheel 1; slot 0 and anything past
// 12 give -1.
int WheelSymbolRules::WheelOf(int slot) const {
  int first = 1;
  for (int wheel = 0; wheel < std::ssize(wheelSlots); ++wheel) {
    if (slot >= first && slot < first + wheelSlots[wheel]) return wheel;
    first += wheelSlots[wheel];
  }
  return -1;
}

int WheelSymbolRules::Direction(int slot) const {
  const int wheel = WheelOf(slot);
  if (wheel < 0) return -1;
  int first = 1;
  for (int inner = 0; inner < wheel; ++inner) first += wheelSlots[inner];
  // With 8 directions and 4 slots the spacing is 2, so slot 3 on a wheel turned by 1 points to (3
  // - 1) * 2 + 1 = 5. IsSound makes sure that the division leaves no remainder.
  const int spacing = directions / wheelSlots[wheel];
  return ((slot - first) * spacing + turns[wheel]) % directions;
}

int WheelSymbolRules::SlotAt(int wheel, int direction) const {
  if (wheel < 0 || wheel >= std::ssize(wheelSlots)) return -1;
  int first = 1;
  for (int inner = 0; inner < wheel; ++inner) first += wheelSlots[inner];
  // A wheel with fewer slots than there are directions has gaps: 4 slots among 8 directions,
  // unturned, point only to 0, 2, 4 and 6, and the others give -1.
  for (int slot = first; slot < first + wheelSlots[wheel]; ++slot) {
    if (Direction(slot) == direction) return slot;
  }
  return -1;
}

int WheelSymbolRules::Occupant(int slot) const {
  const auto found = std::ranges::find(at, slot);
  return found == at.end() ? -1 : static_cast<int>(found - at.begin());
}

int WheelSymbolRules::Destination(int slot) const {
  if (Occupant(slot) < 0) return -1;
  // SlotAt answers -1 for a gap or for a wheel that does not exist, so this one test also covers
  // the rim of the board.
  const auto free = [this](int place) { return place >= 0 && Occupant(place) < 0; };
  const int wheel = WheelOf(slot);
  if (wheel < 0) {
    std::vector<int> ways = centreOut;
    if (ways.empty()) {
      ways.resize(static_cast<size_t>(directions));
      std::iota(ways.begin(), ways.end(), 0);
    }
    for (const int way : ways) {
      if (free(SlotAt(0, way))) return SlotAt(0, way);
    }
    return -1;
  }
  // The innermost wheel borders on the centre whichever way a slot points. Elsewhere the slots
  // must line up: with wheels of 4 and 8 slots, unturned, slot 7 points to 2 and leads to slot 2,
  // but after one step of the outer wheel it points to 3 and finds no slot inward.
  const int inward = wheel == 0 ? 0 : SlotAt(wheel - 1, Direction(slot));
  if (free(inward)) return inward;
  const int outward = SlotAt(wheel + 1, Direction(slot));
  return free(outward) ? outward : -1;
}

int WheelSymbolRules::Move(int slot) {
  const int to = Destination(slot);
  // A destination is found only for a slot that holds a symbol, so the index is valid here.
  if (to >= 0) at[static_cast<size_t>(Occupant(slot))] = to;
  return to;
}

void WheelSymbolRules::Turn(int wheel) {
  turns.at(static_cast<size_t>(wheel)) = (turns[wheel] + steps.at(static_cast<size_t>(wheel))) % directions;
}

bool WheelSymbolRules::IsSolved() const {
  for (size_t symbol = 0; symbol < at.size(); ++symbol) {
    if (std::ranges::find(goals[symbol], at[symbol]) == goals[symbol].end()) return false;
  }
  return true;
}

bool WheelSymbolRules::IsSound() const {
  if (directions <= 0 || steps.size() != wheelSlots.size() || turns.size() != wheelSlots.size() ||
      goals.size() != at.size()) {
    return false;
  }
  for (const int slots : wheelSlots) {
    // The test for zero has to come first, as the remainder would divide by it.
    if (slots <= 0 || directions % slots != 0) return false;
  }
  // Sorts a copy to bring duplicates together; at itself must keep its order, since a position in
  // it is the symbol's number.
  std::vector<int> sorted = at;
  std::ranges::sort(sorted);
  if (std::ranges::adjacent_find(sorted) != sorted.end()) return false;
  const auto inside = [this](int slot) { return slot >= 0 && slot < SlotCount(); };
  if (!std::ranges::all_of(at, inside)) return false;
  return std::ranges::all_of(
      goals, [&](const std::vector<int>& each) { return !each.empty() && std::ranges::all_of(each, inside); });
}

namespace {

// The wheels are objects round one middle, inmost first, and each slot of a wheel a child of it, laid out at its
// radius; the scene wires slot i's button to Press(i) (the centre is slot 0, on no wheel) and each wheel's to Turn(w).
// The symbols lie on the board beside the wheels and are kept on their slots as the wheels turn. A symbol that has
// nowhere to go shakes where it stands, and says `stuckText` if it is given.
class WheelSymbols : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(directions, wheelSlots, steps, start, goals, centreOut, wheels, radii, slots, symbols, turnSeconds,
                moveSeconds, stuckText);
    TOLV_OPERATIONS(Press, Turn);
  }

  void Press(int slot) {
    if (!CanPlay() || slot < 0 || slot >= rules_.SlotCount()) return;
    // Must be read before the move, after which the slot no longer holds the symbol.
    const int symbol = rules_.Occupant(slot);
    if (symbol < 0) return;
    const int to = rules_.Move(slot);
    // Ends an earlier shake before Refuse can start another, as shaking_ has room for one symbol
    // only.
    StopShaking();
    if (to < 0) return Refuse(symbol);
    Play("slide");
    // Marks the symbol so that Place does not snap it to its new slot while it slides there.
    moving_ = symbol;
    symbols[symbol]->BringToFront();
    // A move out of the centre costs nothing.
    MovePiece(*symbols[symbol], PlaceOf(to), moveSeconds, [this, slot] {
      moving_ = -1;
      if (slot == 0) {
        WinCheck();
      } else {
        EndMove();
      }
    });
  }

  void Turn(int wheel) {
    // A turn asked for at a bad moment is handed to WhenStill to be tried again, whereas Press
    // drops its tap.
    if (!CanPlay()) return WhenStill([this, wheel] { Turn(wheel); });
    if (!CanPlay() || wheel < 0 || wheel >= std::ssize(wheels)) return;
    rules_.Turn(wheel);
    Play("wheel_tick");
    StopShaking();
    // At an even pace to the last, so that a wheel that still turns looks it.
    tween::RotateBy(this, &*wheels[wheel], -360.0f * rules_.steps[wheel] / rules_.directions, turnSeconds)
        .SetEase(Ease::kLinear);
    Busy(turnSeconds, [this, wheel] {
      // Sets the exact angle from the count, so that rounding in the animation does not add up
      // over many turns. When the count wraps from 7 to 0 of 8, the angle goes from -360 to 0,
      // which looks the same.
      wheels[wheel]->angle = AngleOf(wheel);
      EndMove();
    });
  }

  int directions = 8;
  std::vector<int> wheelSlots;
  std::vector<int> steps;
  std::vector<int> start;
  std::vector<std::vector<int>> goals;
  std::vector<int> centreOut;
  std::vector<Ref<Object>> wheels;
  std::vector<float> radii;
  // Every slot's object, the centre first.
  std::vector<Ref<Object>> slots;
  std::vector<Ref<Object>> symbols;
  float turnSeconds = 1;
  float moveSeconds = 0.3f;
  TextKey stuckText;

 private:
  // Builds the starting state from the scene's fields; OnLoad uses it to check them without
  // touching rules_.
  WheelSymbolRules Fresh() const {
    return {.directions = directions,
            .wheelSlots = wheelSlots,
            .steps = steps,
            .turns = std::vector<int>(wheelSlots.size(), 0),
            .at = start,
            .goals = goals,
            .centreOut = centreOut};
  }

  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const WheelSymbolRules rules = Fresh();
    const auto missing = [](const std::vector<Ref<Object>>& objects) {
      return std::ranges::any_of(objects, [](const Ref<Object>& each) { return !each; });
    };
    if (!rules.IsSound() || wheels.size() != wheelSlots.size() || radii.size() != wheelSlots.size() ||
        std::ssize(slots) != rules.SlotCount() || symbols.size() != start.size() || missing(wheels) || missing(slots) ||
        missing(symbols)) {
      return problems.Add(Self().where,
                          "a wheel board needs, for each wheel, its slots, step and radius, an object for every slot "
                          "and symbol, and for each symbol a free starting slot and goals among the slots");
    }
    for (int slot = 1; slot < rules.SlotCount(); ++slot) slots[slot]->position = LocalPlaceOf(rules, slot);
    slots[0]->position = wheels[0]->position;
  }

  void OnEnable() override { ResetLevel(); }

  void ResetBoard() override {
    StopShaking();
    rules_ = Fresh();
    moving_ = -1;
    // The angles have to be set before Place, which reads them to find the slots.
    for (size_t wheel = 0; wheel < wheels.size(); ++wheel) wheels[wheel]->angle = 0;
    Place();
  }
  bool IsSolved() const override { return rules_.IsSolved(); }
  void ShowSolution() override {
    for (size_t symbol = 0; symbol < goals.size(); ++symbol) {
      for (const int goal : goals[symbol]) {
        if (rules_.Occupant(goal) < 0 || rules_.Occupant(goal) == static_cast<int>(symbol)) {
          rules_.at[symbol] = goal;
          break;
        }
      }
    }
    // With both marks cleared, Place leaves no symbol out and puts each on the slot now recorded
    // for it.
    StopShaking();
    moving_ = -1;
    Place();
  }

  void OnUpdate() override { Place(); }

  // Nothing moves and no move is counted.
  void Refuse(int symbol) {
    Play("wrong");
    // While this is set Place leaves the symbol alone; otherwise it would undo the shake in each
    // frame.
    shaking_ = symbol;
    tween::Shake(this, &*symbols[symbol], Vec2(10, 0), 0.35f).Then([this] { shaking_ = -1; });
    if (!stuckText.empty()) Hub().ShowAlphaText(stuckText);
  }

  void StopShaking() {
    if (shaking_ < 0) return;
    tween::Kill(&*symbols[shaking_]);
    // The next Place then puts the symbol back on its slot, wherever the shake left it.
    shaking_ = -1;
  }

  // Negative because directions count clockwise and angles the other way: 3 turns of 8 give -135
  // degrees.
  float AngleOf(int wheel) const { return -360.0f * rules_.turns[wheel] / rules_.directions; }

  // Within its wheel, before any turn.
  Vec2 LocalPlaceOf(const WheelSymbolRules& rules, int slot) const {
    const int wheel = rules.WheelOf(slot);
    WheelSymbolRules still = rules;
    std::ranges::fill(still.turns, 0);
    const float radians = 2 * 3.14159265f * still.Direction(slot) / rules.directions;
    // Sine for x and cosine for y put direction 0 at the top and, of 8, direction 2 at the right.
    // The slot must be on a wheel, as the centre has no radius.
    return Vec2(std::sin(radians), std::cos(radians)) * radii[wheel];
  }

  // On the board, as the wheel now stands.
  Vec2 PlaceOf(int slot) const {
    const int wheel = rules_.WheelOf(slot);
    if (wheel < 0) return wheels[0]->position;
    const Vec2 local = slots[slot]->position;
    // Uses the angle as drawn and not the turn count, which is already ahead while a wheel turns.
    // A slot at (0, 100) on a wheel at -90 degrees comes out at (100, 0).
    const float radians = wheels[wheel]->angle * 3.14159265f / 180;
    const Vec2 turned(local.x * std::cos(radians) - local.y * std::sin(radians),
                      local.x * std::sin(radians) + local.y * std::cos(radians));
    return wheels[wheel]->position + turned;
  }

  void Place() {
    // Until ResetBoard has filled the rules, they hold no symbols to place.
    if (symbols.size() != rules_.at.size()) return;
    for (size_t symbol = 0; symbol < symbols.size(); ++symbol) {
      if (static_cast<int>(symbol) != moving_ && static_cast<int>(symbol) != shaking_) {
        symbols[symbol]->position = PlaceOf(rules_.at[symbol]);
      }
    }
  }

  WheelSymbolRules rules_;
  int moving_ = -1;
  int shaking_ = -1;
};

TOLV_COMPONENT(WheelSymbols);

}  // namespace
}  // namespace tolv::puzzles
