#pragma once

#include <algorithm>

namespace tolv::puzzles {

// A series of faces climbed by taps: each tap shows the next, and a pause in the tapping lets them fall back one by
// one to the first. Solved once the count stands one short of `total`: the tap that gets there is the winning one,
// and after it taps count no more. The component FaceClimb shows it.
struct FaceClimbRules {
  enum class Tap { kIgnored, kClimbed, kSolved };

  Tap Tapped() {
    if (solved || count >= total) return Tap::kIgnored;
    count = std::min(count + 1, faces - 1);
    if (count + 1 < total) return Tap::kClimbed;
    solved = true;
    return Tap::kSolved;
  }
  // One face back; false at the first.
  bool FallBack() {
    if (solved || count < 1) return false;
    --count;
    return true;
  }
  float Fill() const { return std::min(1.0f, static_cast<float>(count + 1) / static_cast<float>(std::max(total, 1))); }

  int faces = 19;
  int total = 19;
  int count = 0;
  bool solved = false;
};

}  // namespace tolv::puzzles
