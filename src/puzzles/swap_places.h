#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tolv::puzzles {

// Pieces in slots, exchanged two at a time: the first pick is marked, a second piece swaps with it, and picking the
// first again lets it go. Solved when each piece is in its own slot. The component SwapPlaces plays it.
struct PairSwapRules {
  enum class Pick { kFirst, kSwapped, kLetGo };

  explicit PairSwapRules(std::vector<int> wanted = {}) : wanted(std::move(wanted)) {
    for (int i = 0; i < std::ssize(this->wanted); ++i) slots.push_back(i);
  }

  Pick Select(int piece) {
    if (first < 0) {
      first = piece;
      return Pick::kFirst;
    }
    if (piece == first) {
      first = -1;
      return Pick::kLetGo;
    }
    std::swap(slots.at(static_cast<size_t>(first)), slots.at(static_cast<size_t>(piece)));
    first = -1;
    return Pick::kSwapped;
  }
  bool IsSolved() const { return slots == wanted; }

  // The slot that each piece must reach; a piece starts in the slot of its own number.
  std::vector<int> wanted;
  std::vector<int> slots;
  int first = -1;
};

}  // namespace tolv::puzzles
