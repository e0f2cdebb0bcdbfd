#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tolv::puzzles {

// Sliders on tracks, each to be left on its mark. Judged in order: the sliders before the first one off its mark are
// right, that one is wrong, and those after it are not judged. The component SliderMarks plays it.
struct SliderRules {
  enum class Verdict { kUnjudged, kRight, kWrong };

  // Within `radius` of its mark.
  static bool OnMark(float at, float mark, float radius) { return at >= mark - radius && at <= mark + radius; }

  std::vector<Verdict> Judge(const std::vector<float>& at) const {
    std::vector<Verdict> verdicts(at.size(), Verdict::kUnjudged);
    for (size_t i = 0; i < at.size(); ++i) {
      const bool right = OnMark(at[i], marks.at(i), radius);
      verdicts[i] = right ? Verdict::kRight : Verdict::kWrong;
      if (!right) break;
    }
    return verdicts;
  }
  bool IsSolved(const std::vector<float>& at) const {
    const std::vector<Verdict> verdicts = Judge(at);
    return std::ranges::all_of(verdicts, [](Verdict v) { return v == Verdict::kRight; });
  }
  // The share of the track, from `left` to `right`, at which x lies: 0 to 1, and 0 on a track of no length.
  static float Share(float x, float left, float right) {
    if (left == right) return 0;
    const float share = (x - left) / (right - left);
    return share < 0 ? 0 : share > 1 ? 1 : share;
  }

  std::vector<float> marks;
  float radius = 10;
};

}  // namespace tolv::puzzles
