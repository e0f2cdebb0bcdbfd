#pragma once

#include <vector>

namespace tolv::puzzles {

// A pointer over a dial ringed with coloured symbols, turned by a chosen number of steps to the left or right. Each
// stop on the next colour of `order` lights one more lamp; a stop on any other colour puts them all out and starts the
// order again. Solved once every colour of the order has been hit in a row. The component SymbolDial plays it.
struct SymbolDialRules {
  enum class Stop { kNone, kRight, kWrong, kSolved };

  // The symbol under the pointer after `steps` steps in `direction` (+1 or -1).
  void Turn(int direction, int steps) {
    const int count = static_cast<int>(colours.size());
    if (count == 0) return;
    at = ((at + direction * steps) % count + count) % count;
  }
  Stop Check() {
    if (colours.empty() || order.empty()) return Stop::kNone;
    if (lit < static_cast<int>(order.size()) && colours[at] == order[lit]) {
      ++lit;
      return lit == static_cast<int>(order.size()) ? Stop::kSolved : Stop::kRight;
    }
    lit = 0;
    return Stop::kWrong;
  }
  bool IsSolved() const { return !order.empty() && lit == static_cast<int>(order.size()); }

  // The colour of each symbol, clockwise from the one under the pointer at the start.
  std::vector<int> colours;
  std::vector<int> order;
  int at = 0;
  int lit = 0;
};

}  // namespace tolv::puzzles
