#pragma once

#include <algorithm>
#include <vector>

namespace tolv::puzzles {

// Gauges that each press moves a step along a cycle of ten presses: up for the first four presses after the start of
// the cycle and the fifth that closes it, down for the five between, stopping at empty and full. Levels are whole
// steps, from 0 (empty) to `top` (full). Solved when every gauge stands at its target. The component CycleGauges plays
// it.
struct CycleGaugeRules {
  static constexpr int kCycle = 10;

  struct Gauge {
    int level = 0;
    int target = 0;
    // 1 to kCycle: the press last made, counted round the cycle.
    int index = 1;
  };

  // The level that the press brings.
  int Press(size_t gauge) {
    Gauge& each = gauges.at(gauge);
    each.index = each.index % kCycle + 1;
    each.level = std::clamp(each.level + (each.index < 6 ? 1 : -1), 0, top);
    return each.level;
  }
  // Whether the gauge's next press is one of the cycle's ups (it may still be held at full).
  bool NextGoesUp(size_t gauge) const { return gauges.at(gauge).index % kCycle + 1 < 6; }
  // The presses left before the way turns, the next one among them.
  int PressesThisWay(size_t gauge) const {
    const int next = gauges.at(gauge).index % kCycle + 1;
    return next < 6 ? 6 - next : kCycle + 1 - next;
  }
  bool IsSolved() const {
    return std::ranges::all_of(gauges, [](const Gauge& each) { return each.level == each.target; });
  }

  std::vector<Gauge> gauges;
  int top = 5;
};

}  // namespace tolv::puzzles
