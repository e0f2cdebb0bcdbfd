#pragma once

#include <vector>

namespace tolv::puzzles {

// Symbols in the slots of turning wheels round a centre slot. A tapped symbol goes to the free slot inward of it, else
// to the free slot outward; the centre's symbol goes to the first free slot round it. A wheel turns by its step, and
// its slots and their symbols with it. Solved when every symbol stands in one of its goal slots.
//
// Directions count clockwise from the top, `directions` to the circle. Slot 0 is the centre; then come the slots of
// the innermost wheel, clockwise from its top, then those of the next. A wheel's slots are evenly spaced, and the
// slots of two neighbouring wheels meet where they point the same way. The component WheelSymbols plays it.
struct WheelSymbolRules {
  int directions = 8;
  std::vector<int> wheelSlots;          // For each wheel, inmost first.
  std::vector<int> steps;               // For each wheel, the directions of one turn.
  std::vector<int> turns;               // For each wheel, how far it has turned.
  std::vector<int> at;                  // The slot of each symbol.
  std::vector<std::vector<int>> goals;  // For each symbol, the slots that count.
  std::vector<int> centreOut;           // The directions tried from the centre, in order; all, clockwise, if empty.

  int SlotCount() const;
  // -1 for the centre.
  int WheelOf(int slot) const;
  int Direction(int slot) const;
  // The slot of the wheel that points that way, or -1.
  int SlotAt(int wheel, int direction) const;
  // The symbol in the slot, or -1.
  int Occupant(int slot) const;
  // Where a tap on the slot sends its symbol, or -1.
  int Destination(int slot) const;
  // Moves the slot's symbol and returns where to, or -1.
  int Move(int slot);
  void Turn(int wheel);
  bool IsSolved() const;
  bool IsSound() const;
};

}  // namespace tolv::puzzles
