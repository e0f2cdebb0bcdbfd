#pragma once

#include <algorithm>
#include <vector>

namespace tolv::puzzles {

// Two mechanisms that hold a drawer shut, a button each: a press winds its own a step further, and the drawer opens
// once both stand at `opensAt` of their `steps` or more. Filling one alone never opens it. With `targets`, each is a
// dial of `steps` places instead, turning round past the last: its catch is free (full) only while it stands at its
// target, and the drawer opens when both do. The component TwinBars shows it.
struct TwinBarsRules {
  // False once open.
  bool Press(bool right) {
    if (open) return false;
    int& count = right ? rightCount : leftCount;
    count = IsDial() ? (count + 1) % std::max(steps, 1) : std::min(count + 1, steps);
    open = Fill(false) >= opensAt && Fill(true) >= opensAt;
    return true;
  }
  float Fill(bool right) const {
    const int count = right ? rightCount : leftCount;
    if (IsDial()) return count == targets[right ? 1 : 0] ? 1.0f : 0.0f;
    return static_cast<float>(count) / static_cast<float>(std::max(steps, 1));
  }
  bool IsDial() const { return targets.size() == 2; }

  int steps = 10;
  float opensAt = 0.9f;
  // Where the left and the right dial free their catches, counted in presses from the start.
  std::vector<int> targets;
  int leftCount = 0;
  int rightCount = 0;
  bool open = false;
};

}  // namespace tolv::puzzles
