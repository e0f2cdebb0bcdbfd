#pragma once

#include <algorithm>
#include <cmath>

namespace tolv::puzzles {

// A gauge raised and lowered a step at a time, such as a lift's. It fills once; lowering it all the way after that
// needs leave, and before that the gauge only sinks. Counted in whole steps, so that ten steps of 0.1 make 1 exactly.
// The component StepGauge shows it.
struct GaugeRules {
  enum class Outcome { kNone, kMoved, kFull, kEmptied };

  explicit GaugeRules(float step = 0.1f) : steps(std::max(1, static_cast<int>(std::lround(1 / step)))) {}

  Outcome Up() {
    if (done) return Outcome::kNone;
    if (++level < steps) return Outcome::kMoved;
    level = steps;
    done = true;
    return Outcome::kFull;
  }
  Outcome Down() {
    if (done && !canLower) return Outcome::kNone;
    if (!canLower) {
      if (level == 0) return Outcome::kNone;
      --level;
      return Outcome::kMoved;
    }
    if (level == 0) return Outcome::kNone;
    return --level == 0 ? Outcome::kEmptied : Outcome::kMoved;
  }
  float Fill() const { return static_cast<float>(level) / static_cast<float>(steps); }

  int steps;
  int level = 0;
  // It has been full, and cannot be raised again.
  bool done = false;
  bool canLower = false;
};

}  // namespace tolv::puzzles
