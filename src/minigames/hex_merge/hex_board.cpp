/*
 * Keeps the field as two parallel lists, cells_ and pieces_, with 0 for an empty cell, and finds
 * groups by a flood fill over neighbours. A move is Place followed by MergeAt on the same cell;
 * MergeAt can be called again while it returns a merge, since each result may complete another
 * group.
 */
#include "minigames/hex_merge/hex_board.h"

#include <algorithm>
#include <deque>

namespace tolv::minigames {

// pieces_ takes its size from the member cells_, since the parameter has been moved from by then;
// this relies on cells_ being declared first.
HexBoard::HexBoard(std::vector<Cell> cells, int values)
    : cells_(std::move(cells)), pieces_(cells_.size()), values_(values) {}

bool HexBoard::IsFull() const {
  return std::ranges::none_of(pieces_, [](int value) { return value == 0; });
}

// Coordinates off the field give nullopt, which is how Neighbours leaves out the missing sides of
// an edge cell.
std::optional<int> HexBoard::Find(int q, int r) const {
  const auto found = std::ranges::find_if(cells_, [&](const Cell& cell) { return cell.q == q && cell.r == r; });
  if (found == cells_.end()) return std::nullopt;
  return static_cast<int>(found - cells_.begin());
}

std::vector<int> HexBoard::Neighbours(int cell) const {
  constexpr int kSteps[][2] = {{0, -1}, {1, -1}, {-1, 1}, {0, 1}, {-1, 0}, {1, 0}};
  std::vector<int> found;
  for (const auto& [dq, dr] : kSteps) {
    if (const auto next = Find(cells_[cell].q + dq, cells_[cell].r + dr)) found.push_back(*next);
  }
  return found;
}

bool HexBoard::Place(int cell, int value) {
  if (cell < 0 || cell >= CellCount() || pieces_[cell] != 0 || value < 1 || value > values_) return false;
  pieces_[cell] = value;
  return true;
}

// Breadth first, through occupied cells of the same value only.
std::vector<int> HexBoard::GroupAt(int cell) const {
  const int value = pieces_[cell];
  if (value == 0) return {};
  std::vector<int> group{cell};
  std::deque<int> waiting{cell};
  while (!waiting.empty()) {
    const int at = waiting.front();
    waiting.pop_front();
    for (const int next : Neighbours(at)) {
      // The group doubles as the visited list, so a cell reached by two ways is queued once and
      // the search ends.
      if (pieces_[next] != value || std::ranges::find(group, next) != group.end()) continue;
      group.push_back(next);
      waiting.push_back(next);
    }
  }
  return group;
}

std::optional<HexBoard::Merge> HexBoard::MergeAt(int cell) {
  std::vector<int> group = GroupAt(cell);
  if (group.size() < 3) return std::nullopt;
  const int value = pieces_[cell];
  for (const int member : group) pieces_[member] = 0;
  // With five values, three 2s leave a 3, while three 5s leave 0, an empty cell.
  const int next = value < values_ ? value + 1 : 0;
  pieces_[cell] = next;
  return Merge{std::move(group), cell, next};
}

void HexBoard::Clear() { std::ranges::fill(pieces_, 0); }

}  // namespace tolv::minigames
