#pragma once

#include <algorithm>

namespace tolv::puzzles {

// Two mechanisms that hold a drawer shut, a button each: a press winds its own a step further, and the drawer opens
// once both stand at `opensAt` of their `steps` or more. Filling one alone never opens it. The component TwinBars
// shows it.
struct TwinBarsRules {
  // False once open.
  bool Press(bool right) {
    if (open) return false;
    int& count = right ? rightCount : leftCount;
    count = std::min(count + 1, steps);
    open = Fill(false) >= opensAt && Fill(true) >= opensAt;
    return true;
  }
  float Fill(bool right) const {
    return static_cast<float>(right ? rightCount : leftCount) / static_cast<float>(std::max(steps, 1));
  }

  int steps = 10;
  float opensAt = 0.9f;
  int leftCount = 0;
  int rightCount = 0;
  bool open = false;
};

}  // namespace tolv::puzzles
