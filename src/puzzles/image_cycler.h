#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tolv::puzzles {

// Groups of pictures, one button each: a press shows the group's next picture, the last wrapping to the first. Solved
// when every group shows its answer. The component ImageCycler plays it.
struct CyclerRules {
  CyclerRules() = default;
  CyclerRules(std::vector<int> counts, std::vector<int> answers)
      : counts(std::move(counts)), answers(std::move(answers)), shown(this->counts.size(), 0) {}

  // A group without pictures stays as it is.
  void Step(size_t group) {
    if (counts.at(group) > 0) shown[group] = (shown[group] + 1) % counts[group];
  }
  bool IsSolved() const { return shown == answers; }
  // Each answer is one of its group's pictures; a group without any shows its first and only state.
  bool IsSound() const {
    if (answers.size() != counts.size()) return false;
    for (size_t i = 0; i < counts.size(); ++i) {
      if (answers[i] < 0 || answers[i] >= std::max(counts[i], 1)) return false;
    }
    return true;
  }

  std::vector<int> counts;
  std::vector<int> answers;
  std::vector<int> shown;
};

}  // namespace tolv::puzzles
