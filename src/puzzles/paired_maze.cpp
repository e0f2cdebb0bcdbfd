/*
 * Runs a maze where figures walk in pairs, keys open locked cells and guards pace between two
 * ends. A cell is one number, row * width_ + column. Move steps a figure and its partner and then
 * takes keys, while Advance spends time on the guards' waits and steps. Advance reports a meeting
 * made by a guard's step; Move does not, so after a Move its caller has to ask Caught.
 */
#include "puzzles/paired_maze.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/pointer_events.h"

namespace tolv::puzzles {

PairedMazeRules::PairedMazeRules(std::vector<std::string> rows, std::vector<Figure> figures, std::vector<Key> keys,
                                 std::vector<Guard> guards)
    : rows_(std::move(rows)), width_(rows_.empty() ? 0 : static_cast<int>(rows_.front().size())) {
  for (const Figure& figure : figures) figures_.push_back({figure});
  for (const Key& key : keys) keys_.push_back({key});
  for (const Guard& guard : guards) guards_.push_back({guard});
  Restart();
}

void PairedMazeRules::Restart() {
  for (FigureState& figure : figures_) figure.at = figure.start;
  for (KeyState& key : keys_) key.taken = false;
  for (GuardState& guard : guards_) {
    guard.at = guard.from;
    guard.heading = guard.to;
    guard.clock = 0;
  }
}

bool PairedMazeRules::IsPlace(int cell) const {
  if (cell < 0 || width_ == 0 || cell >= width_ * Height()) return false;
  return rows_[cell / width_][cell % width_] != kWall;
}

int PairedMazeRules::Neighbour(int cell, Way way) const {
  if (!IsPlace(cell)) return -1;
  const int next = NextCell(cell, way, width_, Height());
  return IsPlace(next) ? next : -1;
}

bool PairedMazeRules::IsLocked(int cell) const {
  // Several keys may name the same lock; it opens once all of them are taken.
  return std::ranges::any_of(keys_, [cell](const KeyState& key) { return key.lock == cell && !key.taken; });
}

bool PairedMazeRules::HasWay(size_t figure, Way way) const {
  const FigureState& state = figures_.at(figure);
  // A locked neighbour still counts as a way here; Step is what refuses it.
  return !HasArrived(figure) && Neighbour(state.at, way) >= 0;
}

bool PairedMazeRules::Step(FigureState& figure, Way way) {
  if (figure.at == figure.goal) return false;
  const int next = Neighbour(figure.at, way);
  if (next < 0 || IsLocked(next)) return false;
  figure.at = next;
  return true;
}

bool PairedMazeRules::Move(size_t figure, Way way) {
  FigureState& led = figures_.at(figure);
  // If the led figure cannot step, or stands on its goal, the partner does not move either.
  if (!Step(led, way)) return false;
  if (led.partner >= 0 && led.partner < std::ssize(figures_) && led.partner != static_cast<int>(figure)) {
    // The partner's result is ignored: blocked, it stays behind and the move still counts.
    Step(figures_[led.partner], way);
  }
  // Taken after both steps, so a key reached by the led figure does not yet open a lock for its
  // partner in the same move.
  TakeKeys();
  return true;
}

void PairedMazeRules::TakeKeys() {
  for (KeyState& key : keys_) {
    if (std::ranges::any_of(figures_, [&key](const FigureState& figure) { return figure.at == key.cell; })) {
      key.taken = true;
    }
  }
}

// Goes one cell nearer in row and in column, diagonally if both differ. With a width of 7, from 8
// towards 12 gives 9. Walls and locks are not consulted.
int PairedMazeRules::NextFrom(int at, int heading) const {
  const int row = at / width_;
  const int column = at % width_;
  const int toRow = heading / width_;
  const int toColumn = heading % width_;
  return (row + (toRow > row) - (toRow < row)) * width_ + column + (toColumn > column) - (toColumn < column);
}

void PairedMazeRules::WalkOn(GuardState& guard) { guard.at = NextFrom(guard.at, guard.heading); }

int PairedMazeRules::GuardNext(size_t index) const {
  const GuardState& guard = guards_.at(index);
  if (guard.from == guard.to || width_ == 0) return -1;
  if (guard.at != guard.heading) return NextFrom(guard.at, guard.heading);
  // At an end the guard will turn, so this looks towards the other end without changing the guard.
  return NextFrom(guard.at, guard.heading == guard.to ? guard.from : guard.to);
}

float PairedMazeRules::GuardReadiness(size_t index) const {
  const GuardState& guard = guards_.at(index);
  const float length = guard.at == guard.heading ? guard.waitSeconds : guard.stepSeconds;
  return length > 0 ? std::clamp(guard.clock / length, 0.f, 1.f) : 1;
}

bool PairedMazeRules::Advance(float seconds) {
  bool met = false;
  for (GuardState& guard : guards_) {
    if (guard.from == guard.to || width_ == 0) continue;
    guard.clock += seconds;
    // A long frame may hold several steps. With steps of 0.5, a wait of 1 and the end two cells
    // off, 2.25 seconds cover both steps and the wait, and 0.25 stays on the clock.
    while (true) {
      if (guard.at == guard.heading) {
        if (guard.clock < guard.waitSeconds) break;
        guard.clock -= guard.waitSeconds;
        guard.heading = guard.heading == guard.to ? guard.from : guard.to;
        continue;
      }
      // A step time of 0 would never use up the clock and the loop would not end, so such a guard
      // stands still.
      if (guard.clock < guard.stepSeconds || guard.stepSeconds <= 0) break;
      guard.clock -= guard.stepSeconds;
      WalkOn(guard);
      // Asked after each step, so that a figure passed over within one long frame is still met.
      met = met || Caught();
    }
  }
  return met;
}

bool PairedMazeRules::Caught() const {
  return std::ranges::any_of(guards_, [this](const GuardState& guard) {
    return std::ranges::any_of(figures_, [&guard](const FigureState& figure) { return figure.at == guard.at; });
  });
}

bool PairedMazeRules::IsSolved() const {
  return !figures_.empty() &&
         std::ranges::all_of(figures_, [](const FigureState& figure) { return figure.at == figure.goal; });
}

TOLV_COMPONENT(PairedMaze);

}  // namespace tolv::puzzles
