#pragma once

#include <cstddef>
#include <vector>

namespace tolv::puzzles {

// A thing that is tapped until it discharges: each tap counts, sparks show on the taps listed for them, and the tap
// that reaches `taps` discharges it, once. The count is not kept: it starts again whenever the thing comes back into
// view. The electric fish that is teased until it lights the tank. The component TapCharge plays it.
struct TapChargeRules {
  enum class Tap { kCounted, kDischarged, kSpent };

  Tap Tapped() {
    ++count;
    if (count < taps) return Tap::kCounted;
    if (discharged) return Tap::kSpent;
    discharged = true;
    return Tap::kDischarged;
  }
  // Whether spark `spark` shows after the taps so far.
  bool Shows(std::size_t spark) const;

  int taps = 28;
  // For each spark, the counts at which it shows.
  std::vector<std::vector<int>> sparks;
  int count = 0;
  bool discharged = false;
};

}  // namespace tolv::puzzles
