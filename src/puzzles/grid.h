#pragma once

// Boards of square cells, numbered row by row from the top left, and the four ways across them.

#include "engine/core/geometry.h"

namespace tolv::puzzles {

enum class Way { kLeft, kRight, kUp, kDown };
inline constexpr Way kWays[] = {Way::kLeft, Way::kRight, Way::kUp, Way::kDown};

struct CellStep {
  int column = 0;
  int row = 0;  // grows downward, as the cells are numbered
};

constexpr CellStep StepOf(Way way) {
  switch (way) {
    case Way::kLeft: return {-1, 0};
    case Way::kRight: return {1, 0};
    case Way::kUp: return {0, -1};
    case Way::kDown: return {0, 1};
  }
  return {};
}

constexpr Way Opposite(Way way) {
  switch (way) {
    case Way::kLeft: return Way::kRight;
    case Way::kRight: return Way::kLeft;
    case Way::kUp: return Way::kDown;
    case Way::kDown: return Way::kUp;
  }
  return way;
}

constexpr bool IsAcross(Way way) { return way == Way::kLeft || way == Way::kRight; }

// The cell next to `cell` that way on a board `width` cells wide and `height` high, or -1 past its edge.
constexpr int NextCell(int cell, Way way, int width, int height) {
  if (cell < 0 || width <= 0 || cell >= width * height) return -1;
  const CellStep step = StepOf(way);
  const int column = cell % width + step.column;
  const int row = cell / width + step.row;
  if (column < 0 || column >= width || row < 0 || row >= height) return -1;
  return row * width + column;
}

// The way a swipe on the screen mostly goes (y grows upward there); one as steep as it is wide goes up or down.
constexpr Way WayOfSwipe(engine::Vec2 swipe) {
  const float across = swipe.x < 0 ? -swipe.x : swipe.x;
  const float along = swipe.y < 0 ? -swipe.y : swipe.y;
  if (across > along) return swipe.x > 0 ? Way::kRight : Way::kLeft;
  return swipe.y > 0 ? Way::kUp : Way::kDown;
}

}  // namespace tolv::puzzles
