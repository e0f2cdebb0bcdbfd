#pragma once

#include <array>
#include <vector>

namespace tolv::puzzles {

// Numbered tiles joined by bridges. A bridge may be laid between two tiles that the board lets meet, and lowers both
// numbers by one; a tile at 0 takes no more. Two tiles may have several bridges side by side. Solved when every
// number is 0. The component Bridges plays it.
struct BridgeRules {
  // Starts afresh: every tile at its number, no bridge laid.
  void Reset();
  bool CanLay(int a, int b) const;
  // Lays one between a and b if it can.
  bool Lay(int a, int b);
  // How many lie between a and b, either way round.
  int Between(int a, int b) const;
  bool IsSolved() const;

  std::vector<int> numbers;
  // The pairs that may be joined.
  std::vector<std::array<int, 2>> pairs;

  std::vector<int> left;
  // In the order they were laid.
  std::vector<std::array<int, 2>> laid;
};

}  // namespace tolv::puzzles
