#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace tolv::puzzles {

// Places that each point an arrow at the next. A token dropped on a free place uses it, then walks along the arrows,
// using each free place it enters, and stops on the first that is used already. Solved when every place is used. With
// a budget of runs, only a run started where no arrow leads in gets the most from it. The component ArrowPath plays
// it.
struct ArrowPathRules {
  explicit ArrowPathRules(std::vector<int> next = {}) : next(std::move(next)), used(this->next.size(), false) {}

  bool IsFree(int place) const { return place >= 0 && place < std::ssize(used) && !used[place]; }
  // Uses a free place; false if there is none such.
  bool Take(int place) {
    if (!IsFree(place)) return false;
    used[place] = true;
    return true;
  }
  // Where a token that has just used `place` goes next, and whether it stops there (the place is used already, or
  // there is none).
  int Next(int place) const { return place >= 0 && place < std::ssize(next) ? next[place] : -1; }
  // Every place a run from `place` would enter, the one it stops on included.
  std::vector<int> Run(int place) const;
  bool IsSolved() const;

  std::vector<int> next;
  std::vector<bool> used;
};

}  // namespace tolv::puzzles
