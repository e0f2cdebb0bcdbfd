#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/geometry.h"

namespace tolv::puzzles {

// Gears on pins. The start gear turns by itself; two gears mesh when the distance between their centres is the sum of
// their radii, give or take less than `tolerance`, and a gear that meshes with a turning one turns the other way.
// Solved when the end gear turns. A gear is moved from pin to pin; the start and end gears stay where they are. The
// component GearTrain plays it.
struct GearRules {
  static constexpr int kNoPin = -1;

  struct Gear {
    float radius = 0;
    int pin = kNoPin;
  };

  // Puts the gear on the free pin nearest to `at` within `reach`; otherwise it stays where it was. Whether it moved.
  bool Drop(size_t gear, engine::Vec2 at, float reach);
  // Which way each gear turns: 1, -1, or 0 for still. The start gear turns -1.
  std::vector<int> Turning() const;
  bool IsSolved() const { return Turning()[end] != 0; }
  bool Meshes(size_t a, size_t b) const;
  bool CanMove(size_t gear) const { return gear < gears.size() && gear != start && gear != end; }
  int HolderOf(int pin) const;

  std::vector<engine::Vec2> pins;
  std::vector<Gear> gears;
  size_t start = 0;
  size_t end = 1;
  float tolerance = 0.1f;
};

}  // namespace tolv::puzzles
