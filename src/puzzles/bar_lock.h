#pragma once

#include <cstddef>
#include <vector>

namespace tolv::puzzles {

// A lock of cells: bars that slide along their rows a cell at a time between two limits, pins that jump between an
// upper and a lower cell of their column, and buttons that light while a bar or a pin covers their cell. Nothing passes
// through anything else. Open when every button is lit, whatever the last move was. The component BarLock plays it.
struct BarRules {
  struct Bar {
    int row = 0;
    int length = 1;
    int left = 0;   // Its leftmost cell,
    int least = 0;  // which stays within these.
    int most = 0;
  };
  struct Pin {
    int column = 0;
    int upper = 0;  // Rows.
    int lower = 1;
    bool up = true;
    int Row() const { return up ? upper : lower; }
  };
  struct Cell {
    int column = 0;
    int row = 0;
    friend bool operator==(Cell, Cell) = default;
  };

  // One cell left (-1) or right (1); whether it moved.
  bool Slide(size_t bar, int way);
  // To its other cell; whether it moved.
  bool Flip(size_t pin);
  bool IsCovered(Cell cell) const;
  bool IsLit(size_t button) const { return IsCovered(buttons.at(button)); }
  bool IsOpen() const;

  std::vector<Bar> bars;
  std::vector<Pin> pins;
  std::vector<Cell> buttons;

 private:
  // Covered by anything but the bar or pin that is moving.
  bool IsTaken(Cell cell, int exceptBar, int exceptPin) const;
};

}  // namespace tolv::puzzles
