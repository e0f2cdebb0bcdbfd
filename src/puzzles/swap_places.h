#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tolv::puzzles {

// Pieces in slots, exchanged two at a time: the first pick is marked, a second piece swaps with it, and picking the
// first again lets it go, or, on a board whose pieces turn, turns it a quarter. Where `links` are given, only pieces
// in linked slots swap, and a second pick elsewhere lets the first go. Solved when each piece is in its own slot, and
// upright. Where `fits` are given, a piece counts as in place in any of its slots. On a board that `keepsPick`, a pick
// that could not swap with the first is passed over, and the first stays picked. The component SwapPlaces plays it.
struct PairSwapRules {
  enum class Pick { kFirst, kSwapped, kLetGo, kTurned, kPassedOver };

  explicit PairSwapRules(std::vector<int> wanted = {}) : wanted(std::move(wanted)) {
    for (int i = 0; i < std::ssize(this->wanted); ++i) slots.push_back(i);
  }

  Pick Select(int piece) {
    if (first < 0) {
      first = piece;
      return Pick::kFirst;
    }
    if (piece == first && !turns.empty()) {
      first = -1;
      turns.at(static_cast<size_t>(piece)) = (turns[piece] + 1) % 4;
      return Pick::kTurned;
    }
    if (piece == first || !AreLinked(slots.at(static_cast<size_t>(first)), slots.at(static_cast<size_t>(piece)))) {
      if (keepsPick) return Pick::kPassedOver;
      first = -1;
      return Pick::kLetGo;
    }
    std::swap(slots.at(static_cast<size_t>(first)), slots.at(static_cast<size_t>(piece)));
    first = -1;
    return Pick::kSwapped;
  }
  bool IsSolved() const {
    return std::ranges::all_of(turns, [](int turn) { return turn == 0; }) && IsInPlace();
  }
  bool IsInPlace() const {
    if (fits.empty()) return slots == wanted;
    for (size_t piece = 0; piece < slots.size(); ++piece) {
      if (piece >= fits.size() || std::ranges::find(fits[piece], slots[piece]) == fits[piece].end()) return false;
    }
    return true;
  }
  bool AreLinked(int slot, int other) const {
    return links.empty() || std::ranges::any_of(links, [=](const std::vector<int>& link) {
             return link.size() == 2 &&
                    ((link[0] == slot && link[1] == other) || (link[0] == other && link[1] == slot));
           });
  }

  // The slot that each piece must reach; a piece starts in the slot of its own number.
  std::vector<int> wanted;
  std::vector<int> slots;
  // Pairs of slots; none means that any two may swap.
  std::vector<std::vector<int>> links;
  // Each piece's quarter turns clockwise from upright; empty on a board whose pieces do not turn.
  std::vector<int> turns;
  // For each piece, the slots where it counts as in place; none means its slot in `wanted` only.
  std::vector<std::vector<int>> fits;
  bool keepsPick = false;
  int first = -1;
};

}  // namespace tolv::puzzles
