#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tolv::puzzles {

// Groups of pictures, one button each: a press shows the group's next picture, the last wrapping to the one the group
// starts on (the first, unless `starts` says otherwise), so that those before it are never seen. Solved when every
// group shows its answer. The component ImageCycler plays it.
struct CyclerRules {
  CyclerRules() = default;
  CyclerRules(std::vector<int> counts, std::vector<int> answers, std::vector<int> starts = {})
      : counts(std::move(counts)), answers(std::move(answers)), starts(std::move(starts)) {
    shown = this->starts.empty() ? std::vector<int>(this->counts.size(), 0) : this->starts;
  }

  // A group without pictures stays as it is.
  void Step(size_t group) {
    if (counts.at(group) <= 0) return;
    shown[group] = shown[group] + 1 < counts[group] ? shown[group] + 1 : Start(group);
  }
  int Start(size_t group) const { return group < starts.size() ? starts[group] : 0; }
  bool IsSolved() const { return shown == answers; }
  // Each answer is one of its group's pictures that it shows, from its start on; a group without any shows its first
  // and only state.
  bool IsSound() const {
    if (answers.size() != counts.size() || (!starts.empty() && starts.size() != counts.size())) return false;
    for (size_t i = 0; i < counts.size(); ++i) {
      const int pictures = std::max(counts[i], 1);
      if (answers[i] < Start(i) || answers[i] >= pictures || Start(i) < 0 || Start(i) >= pictures) return false;
    }
    return true;
  }

  std::vector<int> counts;
  std::vector<int> answers;
  std::vector<int> starts;
  std::vector<int> shown;
};

}  // namespace tolv::puzzles
