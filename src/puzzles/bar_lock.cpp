/*
 * Decides which moves of a lock of bars and pins are allowed, and plays them on screen. BarRules
 * holds the whole state and tests each move against the cells that other pieces hold; BarLock
 * builds it from its parallel lists, turns swipes and clicks into Slide and Flip, and then places
 * every object from the rules again. The objects' positions are output only and are never read
 * back. OnLoad checks the list sizes that the later indexing relies on.
 */
#include "puzzles/bar_lock.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/pointer_events.h"
#include "puzzles/puzzle.h"

namespace tolv::puzzles {

// The bar or pin with the excepted index is left out, so that a moving piece does not block
// itself; -1 matches no index and leaves nothing out. A bar with left 2 and length 3 holds columns
// 2, 3 and 4, while a pin holds just the cell it is in now.
bool BarRules::IsTaken(Cell cell, int exceptBar, int exceptPin) const {
  for (size_t i = 0; i < bars.size(); ++i) {
    const Bar& bar = bars[i];
    if (static_cast<int>(i) != exceptBar && bar.row == cell.row && cell.column >= bar.left &&
        cell.column < bar.left + bar.length) {
      return true;
    }
  }
  for (size_t i = 0; i < pins.size(); ++i) {
    if (static_cast<int>(i) != exceptPin && pins[i].column == cell.column && pins[i].Row() == cell.row) return true;
  }
  return false;
}

bool BarRules::IsCovered(Cell cell) const { return IsTaken(cell, -1, -1); }

// Moves a bar by one cell, or changes nothing and returns false for an unknown bar, another step
// size, a limit or a taken cell.
bool BarRules::Slide(size_t bar, int way) {
  if (bar >= bars.size() || (way != -1 && way != 1)) return false;
  Bar& moving = bars[bar];
  const int left = moving.left + way;
  if (left < moving.least || left > moving.most) return false;
  // The cell that the bar moves into.
  const int entering = way < 0 ? left : left + moving.length - 1;
  // One cell is enough to test, since the bar already holds the others. With length 3 and left 2,
  // a step right makes left 3 and enters column 5; a step left makes left 1 and enters column 1.
  if (IsTaken({entering, moving.row}, static_cast<int>(bar), -1)) return false;
  moving.left = left;
  return true;
}

bool BarRules::Flip(size_t pin) {
  if (pin >= pins.size()) return false;
  Pin& moving = pins[pin];
  const int row = moving.up ? moving.lower : moving.upper;
  // Tests the landing cell alone; cells between the two rows are not looked at.
  if (IsTaken({moving.column, row}, -1, static_cast<int>(pin))) return false;
  moving.up = !moving.up;
  return true;
}

bool BarRules::IsOpen() const {
  // all_of is true for an empty list, so a lock without buttons has to be ruled out first.
  return !buttons.empty() && std::ranges::all_of(buttons, [this](Cell cell) { return IsCovered(cell); });
}

namespace {

// The bars (each with PointerEvents: a swipe moves it a cell that way, a tap a cell to the right), pins (buttons) and
// lamps of the buttons, laid on a grid of `cell` units with column 0 and row 0 at `origin`, rows going down.
class BarLock : public Puzzle {
 public:
  void Describe(Description& d) override {
    Puzzle::Describe(d);
    TOLV_FIELDS(bars, barRows, barLengths, barStarts, barLeast, barMost, pins, pinColumns, pinUpper, pinLower, pinUp,
                lamps, buttonCells, solution, cell, origin, swipeThreshold);
  }

  std::vector<Ref<Object>> bars;
  std::vector<int> barRows;
  std::vector<int> barLengths;
  std::vector<int> barStarts;
  std::vector<int> barLeast;
  std::vector<int> barMost;
  std::vector<Ref<Object>> pins;
  std::vector<int> pinColumns;
  std::vector<int> pinUpper;
  std::vector<int> pinLower;
  std::vector<bool> pinUp;
  // One for each button, shown while it is lit.
  std::vector<Ref<Object>> lamps;
  // Column and row of each button.
  std::vector<std::vector<int>> buttonCells;
  // The skip's layout: each bar's leftmost cell, then each pin, 1 up and 0 down.
  std::vector<int> solution;
  float cell = 120;
  Vec2 origin{-300, 180};
  float swipeThreshold = 30;

 private:
  void OnLoad(Problems& problems) override {
    Puzzle::OnLoad(problems);
    const size_t barCount = bars.size();
    const size_t pinCount = pins.size();
    // Start, Show and ShowSolution index these lists without checking, so each must match its
    // bars, pins or buttons in length, and each button must have exactly a column and a row.
    const bool sound = barRows.size() == barCount && barLengths.size() == barCount && barStarts.size() == barCount &&
                       barLeast.size() == barCount && barMost.size() == barCount && pinColumns.size() == pinCount &&
                       pinUpper.size() == pinCount && pinLower.size() == pinCount && pinUp.size() == pinCount &&
                       lamps.size() == buttonCells.size() && !buttonCells.empty() &&
                       solution.size() == barCount + pinCount &&
                       std::ranges::all_of(buttonCells, [](const std::vector<int>& at) { return at.size() == 2; });
    if (!sound)
      return problems.Add(Self().where,
                          "a bar lock needs a row, length, start and limits for each bar, a "
                          "column and two rows for each pin, and a cell for each button");
    for (size_t i = 0; i < barCount; ++i) {
      auto* events = bars[i] ? bars[i]->Get<PointerEvents>() : nullptr;
      if (!events) return problems.Add(Self().where, "a bar lock's bars take swipes: give them PointerEvents");
      events->onUp.Add(this, [this, i](const PointerEvent& event) {
        if (!event.cancelled) Swipe(i, event.position - event.pressPosition);
      });
    }
    for (size_t i = 0; i < pinCount; ++i) {
      auto* button = pins[i] ? pins[i]->Get<Button>() : nullptr;
      if (!button) return problems.Add(Self().where, "a bar lock's pins are buttons");
      button->onClick.Add(this, [this, i] { Flip(i); });
    }
    for (const Ref<Object>& lamp : lamps) {
      if (!lamp) return problems.Add(Self().where, "a bar lock's lamps must be there");
    }
  }
  void OnEnable() override { ResetLevel(); }

  BarRules Start() const {
    BarRules rules;
    for (size_t i = 0; i < bars.size(); ++i) {
      rules.bars.push_back({barRows[i], barLengths[i], barStarts[i], barLeast[i], barMost[i]});
    }
    for (size_t i = 0; i < pins.size(); ++i) rules.pins.push_back({pinColumns[i], pinUpper[i], pinLower[i], pinUp[i]});
    for (const std::vector<int>& at : buttonCells) rules.buttons.push_back({at[0], at[1]});
    return rules;
  }

  void ResetBoard() override {
    rules_ = Start();
    Show();
  }
  bool IsSolved() const override { return rules_.IsOpen(); }
  void ShowSolution() override {
    // Writes the layout straight into the rules, past the limits and the test for taken cells.
    // With two bars and one pin, {3, 0, 1} puts the bars' left ends at columns 3 and 0 and the pin
    // up.
    for (size_t i = 0; i < rules_.bars.size(); ++i) rules_.bars[i].left = solution[i];
    for (size_t i = 0; i < rules_.pins.size(); ++i) rules_.pins[i].up = solution[rules_.bars.size() + i] != 0;
    Show();
  }

  Vec2 PlaceOf(float column, float row) const { return origin + Vec2{column * cell, -row * cell}; }

  void Show() {
    for (size_t i = 0; i < bars.size(); ++i) {
      const BarRules::Bar& bar = rules_.bars[i];
      // A bar is placed by its middle: left 2 and length 3 give column 3, left 2 and length 2 give
      // 2.5. With the default cell and origin, column 3 lies at x = -300 + 3 * 120 = 60.
      bars[i]->position = PlaceOf(bar.left + (bar.length - 1) / 2.0f, static_cast<float>(bar.row));
    }
    for (size_t i = 0; i < pins.size(); ++i) {
      pins[i]->position = PlaceOf(static_cast<float>(pinColumns[i]), static_cast<float>(rules_.pins[i].Row()));
    }
    for (size_t i = 0; i < lamps.size(); ++i) lamps[i]->SetActive(rules_.IsLit(i));
  }

  void Swipe(size_t bar, Vec2 swipe) {
    // The length counts both axes but the direction only x: at a threshold of 30, a swipe of (-5,
    // 40) goes left, while (-20, 0) is too short and goes right.
    if (!CanPlay()) return;
    // A swipe to the left goes left; anything else, a tap too, goes right.
    const int way = swipe.Length() >= swipeThreshold && swipe.x < 0 ? -1 : 1;
    // Slide makes the move as it reports it, so the board is shown afterwards. A refused move
    // still reaches EndMove.
    Play(rules_.Slide(bar, way) ? "slide" : "locked");
    Show();
    EndMove();
  }

  void Flip(size_t pin) {
    if (!CanPlay()) return;
    Play(rules_.Flip(pin) ? "latch" : "locked");
    Show();
    EndMove();
  }

  BarRules rules_;
};

TOLV_COMPONENT(BarLock);

}  // namespace
}  // namespace tolv::puzzles
